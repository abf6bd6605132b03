/**
 * Copies of dropped content under new identifiers. The copy feature fills this in; until
 * then a copy drop copies nothing and records nothing.
 */
import type { Position } from "../../stores/types";

export interface CopyDropArgs {
  posDiff: Position;
  zoomlevel: number;
}

export interface CopyDropTarget {
  dropZone: "canvas" | "area";
  /** The receiving area of an area drop. */
  areaId?: string;
}

export interface CopyDropResult {
  /** The new stacks that landed inside the receiving area. */
  droppedIntoArea: string[];
  /** Whether anything was copied. */
  copied: boolean;
}

/** Copies the selection for a canvas or area drop made with the copy modifier. */
export function copyDroppedSelection(_args: CopyDropArgs, _target: CopyDropTarget): CopyDropResult {
  return { droppedIntoArea: [], copied: false };
}
