/**
 * Creating an area in the plain creation form: over a drawn window rectangle, or with the
 * default size at the pointer, adopting the stacks of the selected notes as one undo step.
 */
import type { AreaData, NoteItemData, Position } from "../../stores/types";
import { getMapContent } from "../../stores/mapDocument";
import { setField, storeEntity } from "../../stores/entityValues";
import { selectedContentsStore } from "../../stores/selectionStore";
import { TessilAction, recordChange, recordOf } from "../CMS/actions";
import { addToStep, inOneStep } from "../CMS/historySteps";
import { getStackData } from "../CMS/lookups";
import { selectedNotesByParent } from "../CMS/selectionReads";
import { transformedMouseCordinates } from "../Canvas/viewport";
import { ItemClass } from "../Item/noteUtils";
import { AreaObj, DEFAULT_AREA_FRAME } from "./areaUtils";
import { removeStaleStackIDs, type AreaAndEncompStacks } from "./areaMembership";
import { mousePosition } from "./CreateArea";

/**
 * Makes an area whose top-left is the window point `windowPosition` (the pointer, as the
 * preview last saw it, by default), `width` × `height` screen pixels or the default size, with
 * the default frame. With `withTitle`, the stored area gets an empty title note, selected alone
 * so that it opens in the editor; the title is not part of the creation's step.
 */
export function createArea(withTitle: boolean, mapId: string, windowPosition: Position = mousePosition, width?: number, height?: number): void {
  const point = transformedMouseCordinates(windowPosition, mapId);
  const area = createNewArea(mapId, AreaObj(point, { width, height }, structuredClone(DEFAULT_AREA_FRAME)));
  if (!area || !withTitle) return;
  const title = new ItemClass({ newNote: true, parenType: "AREA", itemType: "titleNote" }) as NoteItemData;
  setField(area, "titleNote", title);
  selectedContentsStore.select({ contentID: title.itemId, parentID: area.areaId, parentType: "AREA", type: "Note" });
}

/**
 * Adopts the stacks of the selected notes into `newArea`, records the creation (one "New Area"
 * record per adopted stack, then the area's) as one step, and appends the area to the map.
 * A stack that lay in another area leaves that area's list in the same step, so membership
 * stays true on both sides. Returns the stored record, or nothing without the map.
 */
export function createNewArea(mapID: string, newArea: AreaData): AreaData | undefined {
  const map = getMapContent(mapID);
  if (!map) return undefined;
  return inOneStep(() => {
    const adopted: string[] = [];
    const leaving: AreaAndEncompStacks[] = [];
    for (const [parentId, notes] of selectedNotesByParent()) {
      if (notes[0]?.parentType !== "STACK") continue;
      const { stack } = getStackData(parentId);
      if (!stack) continue;
      const previous = stack.isContainedInArea;
      if (previous && previous !== "none" && previous !== newArea.areaId) leaving.push({ areaID: previous, stackID: stack.stackId });
      addToStep([recordChange("STACK", "New Area", stack, () => setField(stack, "isContainedInArea", newArea.areaId))]);
      adopted.push(stack.stackId);
    }
    if (leaving.length) addToStep(removeStaleStackIDs(leaving, "New Area"));
    setField(newArea, "encompassingStacks", adopted);
    storeEntity(newArea);
    addToStep([new TessilAction("AREA", "New Area", null, recordOf(newArea))]);
    map.areas.push(newArea);
    return map.areas[map.areas.length - 1];
  });
}
