/**
 * Lining up and spacing out whole stacks from the selected notes. Only stack positions
 * change (never a stack's order or content), each operation as one step; stacks inside an
 * area stay where they are.
 */
import { toast } from "sonner";
import { recordChange } from "../../CoreComponents/CMS/actions";
import { updatePosition } from "../../CoreComponents/CMS/drop";
import { addToStep, inOneStep } from "../../CoreComponents/CMS/historySteps";
import { getStackData } from "../../CoreComponents/CMS/lookups";
import { storedZoom } from "../../CoreComponents/DragLayer/canvasDrop";
import { generalStore, setContextMenuForItem } from "../../stores/generalStore";
import { selectedContentRef, type SelectedNodeAndProps } from "../../stores/selectedContentRef";
import { selectedContentsStore } from "../../stores/selectionStore";
import type { Position, StackData } from "../../stores/types";

export type AlignDirection = "left" | "right" | "top" | "bottom";
export type DistributeDirection = "horizontal" | "vertical";

export const ALIGN_NEEDS_TWO = "You need to select at least 2 note items to align them";
export const DISTRIBUTE_NEEDS_TWO = "You need to select at least 2 note items to distribute them";

/** World units between neighbouring stacks after distributing. */
export const DISTRIBUTE_GAP = 100;

/** Whether `candidate` lies strictly further toward `direction` than `kept`. */
const further: Record<AlignDirection, (candidate: SelectedNodeAndProps["dimention"], kept: SelectedNodeAndProps["dimention"]) => boolean> = {
  left: (c, k) => c.left < k.left,
  right: (c, k) => c.right > k.right,
  top: (c, k) => c.top < k.top,
  bottom: (c, k) => c.bottom > k.bottom,
};

/**
 * The registered note furthest toward `direction` (on a tie the earlier one) and the stack
 * of its selection entry; no stack when it has none.
 */
export function findAlignmentReferenceStack(
  direction: AlignDirection,
  nodes: readonly SelectedNodeAndProps[] = selectedContentRef.getAllNodes("Note"),
): { alignmentReferenceStack: StackData | undefined; alignmentReferenceItem: SelectedNodeAndProps | undefined } {
  let reference: SelectedNodeAndProps | undefined;
  for (const node of nodes) if (!reference || further[direction](node.dimention, reference.dimention)) reference = node;
  const entry = reference ? selectedContentsStore.getSelectedContentWithID(reference.id, "Note") : null;
  const alignmentReferenceStack = entry?.parentType === "STACK" ? getStackData(entry.parentID).stack : undefined;
  return { alignmentReferenceStack, alignmentReferenceItem: reference };
}

const insideArea = (stack: StackData) => !!stack.isContainedInArea && stack.isContainedInArea !== "none";

/** Moves a stack to a world position as a buffered "Drop" record (rounded, as every move). */
function moveStackTo(stack: StackData, to: Position, zoom: number): void {
  const { x, y } = stack.position;
  if (to.x === x && to.y === y) return;
  addToStep([recordChange("STACK", "Drop", stack, (s) => updatePosition(s, { x: (to.x - x) * zoom, y: (to.y - y) * zoom }, zoom))]);
}

/** Moves the stacks of the selected notes so that their notes line up with the reference. */
export function alignNoteItems(direction: AlignDirection, mapId: string | null = generalStore.mapID): void {
  setContextMenuForItem();
  const nodes = selectedContentRef.getAllNodes("Note");
  const zoom = storedZoom(mapId);
  if (nodes.length < 2) {
    toast.error(ALIGN_NEEDS_TWO);
    return;
  }
  const { alignmentReferenceStack: reference, alignmentReferenceItem: referenceNode } = findAlignmentReferenceStack(direction, nodes);
  if (!reference || !referenceNode) return;
  const R = reference.position;
  const ref = referenceNode.dimention;
  inOneStep(() => {
    for (const entry of selectedContentsStore.getAllSelected("Note").queriedSelectedContent) {
      if (entry.parentType !== "STACK" || entry.parentID === reference.stackId) continue;
      const { stack } = getStackData(entry.parentID);
      if (!stack || insideArea(stack)) continue;
      const own = selectedContentRef.getNodeWithID("Note", entry.contentID)?.dimention;
      const { x, y } = stack.position;
      switch (direction) {
        case "left":
          moveStackTo(stack, { x: R.x, y }, zoom);
          break;
        case "top":
          moveStackTo(stack, { x, y: R.y }, zoom);
          break;
        case "right":
          if (own) moveStackTo(stack, { x: R.x - (own.width - ref.width), y }, zoom);
          break;
        case "bottom":
          if (own) moveStackTo(stack, { x, y: R.y - (own.height - ref.height) / zoom }, zoom);
          break;
      }
    }
  });
}

/**
 * Sets the selection's stacks in a row right of the reference stack (top-aligned) or a
 * column below it (left-aligned), `DISTRIBUTE_GAP` apart, in the order of their positions.
 */
export function distributeEquidistantly(direction: DistributeDirection, mapId: string | null = generalStore.mapID, page: Document = document): void {
  setContextMenuForItem();
  const nodes = selectedContentRef.getAllNodes("Note");
  const zoom = storedZoom(mapId);
  if (nodes.length < 2) {
    toast.error(DISTRIBUTE_NEEDS_TWO);
    return;
  }
  const horizontal = direction === "horizontal";
  const { alignmentReferenceStack: reference } = findAlignmentReferenceStack(horizontal ? "left" : "top", nodes);
  if (!reference) return;
  const axis = horizontal ? "x" : "y";
  const others = Object.values(selectedContentsStore.extractSelectedObject().STACK.objects).filter((stack) => stack.stackId !== reference.stackId);
  const ordered = others.sort((a, b) => a.position[axis] - b.position[axis]);
  const sizeOf = (stackId: string) => {
    const element = page.getElementById(stackId);
    return { width: element?.offsetWidth ?? 0, height: element?.offsetHeight ?? 0 };
  };
  const R = reference.position;
  const referenceSize = sizeOf(reference.stackId);
  let cursor = (horizontal ? referenceSize.width : referenceSize.height) + DISTRIBUTE_GAP;
  inOneStep(() => {
    for (const { stackId } of ordered) {
      const { stack } = getStackData(stackId);
      if (!stack || insideArea(stack)) continue;
      const size = sizeOf(stackId);
      moveStackTo(stack, horizontal ? { x: R.x + cursor, y: R.y } : { x: R.x, y: R.y + cursor }, zoom);
      cursor += (horizontal ? size.width : size.height) + DISTRIBUTE_GAP;
    }
  });
}

/** The arrangement operations for the open map. */
export function useAlignNoteItems(): {
  alignNoteItems: (direction: AlignDirection) => void;
  distributeEquidistantly: (direction: DistributeDirection) => void;
} {
  const mapId = generalStore.mapID;
  return {
    alignNoteItems: (direction) => alignNoteItems(direction, mapId),
    distributeEquidistantly: (direction) => distributeEquidistantly(direction, mapId),
  };
}
