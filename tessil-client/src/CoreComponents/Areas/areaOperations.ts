/** What the area's view does to the map: its title button, its double-click and its collapse. */
import { createNewNoteAndNewStack } from "../../stores/mapStore";
import { setField } from "../../stores/entityValues";
import { getMapContent } from "../../stores/mapDocument";
import { selectedContentsStore } from "../../stores/selectionStore";
import type { AreaData, NoteItemData } from "../../stores/types";
import { getAreaData } from "../CMS/lookups";
import { getScaleFromMatrix, getStoredMatrix, transformedMouseCordinates } from "../Canvas/viewport";
import { ItemClass } from "../Item/noteUtils";

/**
 * Gives an area an empty title note (wrapping its text) and selects it alone, which opens it
 * in the editor. Not recorded: the title's first saved text records the area's edit.
 */
export function addAreaTitleNote(areaID: string, _mapId?: string | null): void {
  const { area } = getAreaData(areaID);
  if (!area) return;
  const title = new ItemClass({ newNote: true, parenType: "AREA", itemType: "titleNote", style: { wrap: true } }) as NoteItemData;
  setField(area, "titleNote", title);
  selectedContentsStore.select({ contentID: title.itemId, parentID: areaID, parentType: "AREA", type: "Note" });
}

/** How far up and left of the pointer a note made in an area starts, in world units. */
export const NEW_NOTE_IN_AREA_OFFSET = { x: 8, y: 12 } as const;

/**
 * A new stack with one new note near the pointer, lying in the area; the note opens in the
 * editor. The area lists the stack once the note is first saved with text.
 */
export function handleCreateItemInArea(event: Pick<MouseEvent, "clientX" | "clientY">, mapID: string, areaID: string): void {
  const zoom = getScaleFromMatrix(getStoredMatrix(mapID)) || 1;
  const at = transformedMouseCordinates(
    { x: event.clientX - NEW_NOTE_IN_AREA_OFFSET.x * zoom, y: event.clientY - NEW_NOTE_IN_AREA_OFFSET.y * zoom },
    mapID,
  );
  createNewNoteAndNewStack(at, null, { areaId: areaID });
}

/**
 * Collapses or expands an area and, with it, the stacks it lists (a collapsed stack is hidden).
 * The live record is used when given; else the area is looked up. Not recorded.
 */
export function toggleCollapse(areaID: string, proxyArea?: AreaData): void {
  const area = proxyArea ?? getAreaData(areaID).area;
  if (!area) return;
  if (proxyArea) setField(area, "lastInteraction", new Date());
  const collapsed = !area.isCollapsed;
  setField(area, "isCollapsed", collapsed);
  // Only the stacks change: their notes keep their stamps, so only the stacks are drawn again.
  const listed = new Set(area.encompassingStacks);
  for (const stack of getMapContent()?.stacks ?? []) {
    if (listed.has(stack.stackId)) setField(stack, "isCollapsed", collapsed);
  }
}
