/** Starting a stack inside an area, below its title note. */
import { selectedContentRef } from "../../stores/selectedContentRef";
import { createNewNoteAndNewStack } from "../../stores/mapStore";
import { getAreaData } from "../CMS/lookups";
import { getScaleFromMatrix, getStoredMatrix } from "../Canvas/viewport";

/**
 * A new stack with one new note, a quarter of the area's width in and just below the title
 * note's element; the note is selected and opens in the editor. Nothing is recorded: the
 * note's first saved text records it. Does nothing without the area or the title's element.
 */
export function createStackInArea(titleNoteID: string, areaID: string, mapId: string | null): void {
  const { area } = getAreaData(areaID);
  const title = selectedContentRef.getNodeWithID("Note", titleNoteID)?.ref;
  if (!area || !title) return;
  const zoom = getScaleFromMatrix(getStoredMatrix(mapId)) || 1;
  const position = {
    x: area.position.x + 0.25 * area.size.width,
    y: area.position.y + title.getBoundingClientRect().height / zoom,
  };
  createNewNoteAndNewStack(position, null, { areaId: areaID });
}
