/**
 * What a release on the empty canvas does: with Shift, the dragged note's stack is first
 * split below it; then the selection is moved (or, with Alt, copied) by the pointer's travel.
 * Alt and Shift are the tracked flags: the drag framework's drop carries no keyboard state.
 */
import { setDragging } from "../../stores/gestureStore";
import { hotKeyStateStore } from "../../stores/hotKeyStateStore";
import type { Position, StackData, TDraggedProperties } from "../../stores/types";
import { addNewStack, getStackAndItemIndex } from "../../utils/mapStoreFN/mapStoreFN_stacks";
import { TessilAction, recordChange, recordOf } from "../CMS/actions";
import { addToStep, inOneStep } from "../CMS/historySteps";
import { Drop } from "../CMS/drop";
import { removeItemsFromStack } from "../CMS/removal";
import { getScaleFromMatrix, getStoredMatrix } from "../Canvas/viewport";
import { StackObj } from "../stacks/stackUtils";

/**
 * Moves the notes below the dragged one into a new stack (new identifier, in no area) that
 * stands where the first of them was drawn, appended to the map's stacks. The changes go into
 * the history buffer, so that the move that follows closes them into the same step: one undo
 * joins the stack again. Nothing happens when the note is not selected, nothing follows it,
 * or the elements to measure are not in the page.
 */
export function splitStackBelowNote(noteId: string, zoom: number, page: Document = document): StackData | undefined {
  const found = getStackAndItemIndex([noteId]);
  if (!found) return undefined;
  const { currentStack: stack, itemIndex } = found;
  const following = stack.items.slice(itemIndex + 1).map((item) => item.itemId);
  if (!following.length) return undefined;
  const firstFollowing = page.getElementById(following[0]!);
  const stackElement = page.getElementById(stack.stackId);
  if (!firstFollowing || !stackElement) return undefined;

  const offset = (firstFollowing.getBoundingClientRect().top - stackElement.getBoundingClientRect().top) / zoom;
  let newStack: StackData | undefined;
  const shortened = recordChange("STACK", "Multi Note split", stack, () => {
    const moved = removeItemsFromStack(stack, following).reverse();
    newStack = StackObj({ x: stack.position.x, y: stack.position.y + offset }, undefined, moved);
    addNewStack([newStack]);
  });
  addToStep([new TessilAction("STACK", "Multi Note split", null, recordOf(newStack!)), shortened]);
  return newStack;
}

export const storedZoom = (mapId?: string | null): number => getScaleFromMatrix(getStoredMatrix(mapId));

/**
 * The canvas drop of a payload after `posDiff` window pixels of travel (none: nothing
 * happens). `Drop` divides the travel by the zoom itself.
 */
export function dropOnCanvas(mapId: string, payload: TDraggedProperties, posDiff: Position | null | undefined): void {
  if (!posDiff || (posDiff.x === 0 && posDiff.y === 0)) return;
  const zoomlevel = storedZoom(mapId);
  const { isShiftActive, isAltActive } = hotKeyStateStore.current;
  try {
    // One step: a split never waits in the buffer for another operation's step.
    inOneStep(() => {
      if (isShiftActive && payload.type === "Note") splitStackBelowNote(payload.id, zoomlevel);
      Drop({ posDiff: { x: posDiff.x, y: posDiff.y }, zoomlevel }, { dropZone: "canvas" }, isAltActive);
    });
  } finally {
    setDragging(false);
  }
}
