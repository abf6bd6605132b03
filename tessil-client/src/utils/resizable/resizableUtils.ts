/**
 * The other selected notes following a resize handle. During the gesture they change on the
 * page only (their elements' widths); the store changes once, at the stop, as one step.
 */
import { HandleRisizeAction, getResizableNode } from "../../CoreComponents/CMS/resizeActions";
import { getSelectedIDs } from "../../stores/selectionShims";

export type ResizableKind = "Image" | "Note";

/** A following note's element and what it measured when the gesture started. */
export interface ResizeNodes {
  node: HTMLElement;
  ID: string;
  minWidth: number;
  type: ResizableKind;
  initialDimention: { width: number; height: number };
}

export interface SizeChange {
  width: number;
  height: number;
}

/** Filled at a gesture's first move, emptied at its stop; the followers are looked up once. */
const cacheNodes: { nodes: ResizeNodes[] | null } = { nodes: null };

function collectFollowers(resizedId: string): ResizeNodes[] {
  const followers: ResizeNodes[] = [];
  for (const ID of getSelectedIDs(resizedId)) {
    const node = getResizableNode(ID);
    if (!node) continue;
    node.style.height = "100%";
    followers.push({
      node,
      ID,
      minWidth: Number(node.dataset.minwidth) || 0,
      type: node.dataset.elementType === "Image" ? "Image" : "Note",
      initialDimention: { width: node.clientWidth, height: node.clientHeight },
    });
  }
  return followers;
}

/**
 * One move of the followers by the resized item's width change since the gesture started
 * (`delta`, world pixels), each held at its own minimum width; with `clearCache`, the commit
 * of every selected note's new size and the end of the gesture. A stop after no move that
 * changed the size commits nothing.
 */
export function resizeAllSelected(
  clearCache: boolean,
  ID: string,
  _mapID: string | null | undefined,
  _zoomLevel: number,
  _type: ResizableKind,
  _event: unknown,
  _direction: unknown,
  _element: HTMLElement | null,
  delta: SizeChange,
): void {
  if (clearCache) {
    const moved = cacheNodes.nodes !== null;
    cacheNodes.nodes = null;
    if (moved) HandleRisizeAction(delta, { targetElement: "STACK" });
    return;
  }
  if (!Number.isFinite(delta?.width)) return;
  if (cacheNodes.nodes === null) {
    if (delta.width === 0 && delta.height === 0) return;
    cacheNodes.nodes = collectFollowers(ID);
  }
  for (const follower of cacheNodes.nodes) {
    const width = follower.initialDimention.width + delta.width;
    follower.node.style.width = `${width > follower.minWidth ? width : follower.minWidth}px`;
  }
}

resizeAllSelected.cacheNodes = cacheNodes;
