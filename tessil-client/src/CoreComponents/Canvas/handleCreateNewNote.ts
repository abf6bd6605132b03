/** The background double-click: a new note in a new stack, or with Shift a new area with a headline stack. */
import { creatingAreaMode } from "../../stores/modeStore";
import { createNewNoteAndNewStack, getCmss } from "../../stores/mapStore";
import { addNewArea } from "../CMS/areaActions";
import type { Matrix2D } from "./matrix";
import { getScaleFromMatrix, transformedMouseCordinates } from "./viewport";

/** A new stack's padding, in world pixels: the note lands under the pointer. */
export const STACK_PADDING = { x: 12, y: 18 } as const;
/** How far left of the pointer a new area with a headline starts, in world pixels. */
export const AREA_OFFSET_X = 28;

export function handleCreateNewNote(
  event: Pick<MouseEvent, "clientX" | "clientY">,
  matrix: Matrix2D,
  mapId: string,
  areaId?: string,
  isShiftActive = false,
  _selectoRef?: unknown,
): void {
  const zoom = getScaleFromMatrix(matrix);
  const state = getCmss(mapId);
  if (state) state.isEmptyMap = false;
  if (isShiftActive) {
    creatingAreaMode.activateAreaAndStack();
    addNewArea({ x: event.clientX - AREA_OFFSET_X * zoom, y: event.clientY }, undefined, { isStackAndArea: true });
    return;
  }
  const at = transformedMouseCordinates({ x: event.clientX - STACK_PADDING.x * zoom, y: event.clientY - STACK_PADDING.y * zoom }, mapId);
  createNewNoteAndNewStack(at, null, { areaId, withConnection: true, shouldEnterEditModeAfterCreation: true });
}
