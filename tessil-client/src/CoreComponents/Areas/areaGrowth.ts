/**
 * An area growing to hold the stack of a note that was just saved. Only the right and bottom
 * edges move: an area never shrinks, and a stack reaching past its left or top edge changes
 * nothing. The elements are measured once per save, never per keystroke.
 */
import type { TSize } from "../../stores/types";
import { setField } from "../../stores/entityValues";
import { generalStore } from "../../stores/generalStore";
import { currentMapStateStore } from "../../stores/mapDocument";
import { TessilAction, recordOf } from "../CMS/actions";
import { getAreaData } from "../CMS/lookups";
import { getNormalizedCoordinates, getScaleFromMatrix, getStoredMatrix } from "../Canvas/viewport";

/** The margin added to every growth, in world units. */
export const offsetPixel = 60;

interface WorldBox {
  right: number;
  bottom: number;
}

/** An element's box in world units, through the open map's stored viewport. */
export function normaliseNode(element: Element, mapId: string | null = generalStore.mapID): WorldBox {
  const rect = element.getBoundingClientRect();
  const zoom = getScaleFromMatrix(getStoredMatrix(mapId)) || 1;
  const transform = mapId ? currentMapStateStore[mapId]?.canvas?.CanvasTransform : undefined;
  const topLeft = getNormalizedCoordinates(transform, rect.left, rect.top);
  return { right: topLeft.x + rect.width / zoom, bottom: topLeft.y + rect.height / zoom };
}

/** How far the stack's edge lies on or past the area's, plus the margin; else 0. */
export const horizontalOverlap = (area: WorldBox, stack: WorldBox): number =>
  area.right <= stack.right ? stack.right - area.right + offsetPixel : 0;
export const verticalOverlap = (area: WorldBox, stack: WorldBox): number =>
  area.bottom <= stack.bottom ? stack.bottom - area.bottom + offsetPixel : 0;

/**
 * Grows the area by `size` and lists `addStackID` among its stacks when it is not yet listed;
 * the area's ("AREA", "Edit Note") record, also when nothing changed, or none without the area.
 */
export function updateAreaDimention(size: TSize, areaId: string, addStackID?: string): { action?: TessilAction } {
  const { area } = getAreaData(areaId);
  if (!area) return {};
  const before = recordOf(area);
  if (size.width || size.height) {
    setField(area, "size", { ...area.size, width: area.size.width + size.width, height: area.size.height + size.height });
  }
  if (addStackID && !area.encompassingStacks.includes(addStackID)) {
    setField(area, "encompassingStacks", [...area.encompassingStacks, addStackID]);
  }
  return { action: new TessilAction("AREA", "Edit Note", before, recordOf(area)) };
}

export interface AreaOnNoteEditOptions {
  addToEncompassingStack?: boolean;
  /**
   * Whether the saved text changed. An unchanged note whose stack needs no growth and no
   * listing leaves the area untouched: merely opening and leaving a note records nothing.
   */
  textChanged?: boolean;
}

/** The growth after a note of `stackID` was saved inside `areaID`: none or one record. */
export function updateAreaOnNoteEdit(
  areaID: string,
  stackID: string,
  { addToEncompassingStack = false, textChanged = true }: AreaOnNoteEditOptions = {},
): { actions: TessilAction[] } {
  const areaElement = document.getElementById(areaID);
  const stackElement = document.getElementById(stackID);
  if (!areaElement || !stackElement) return { actions: [] };
  const areaBox = normaliseNode(areaElement);
  const stackBox = normaliseNode(stackElement);
  const size = { width: horizontalOverlap(areaBox, stackBox), height: verticalOverlap(areaBox, stackBox) };
  if (!textChanged && !size.width && !size.height && !addToEncompassingStack) return { actions: [] };
  const { action } = updateAreaDimention(size, areaID, addToEncompassingStack ? stackID : undefined);
  return { actions: action ? [action] : [] };
}
