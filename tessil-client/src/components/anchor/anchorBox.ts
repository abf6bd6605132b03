/** Where the anchor box stands: beside its point, on the given side, centred on it vertically. */
import type { CSSProperties } from "react";
import type { AnchorPosition } from "../../stores/types";

export type AnchorSide = "left" | "right";

/** Above the map content and its selection rings. */
export const ANCHOR_Z_INDEX = 300;

/** A box on the left ends just left of the point; one on the right starts just past it. */
export const SIDE_TRANSLATE: Record<AnchorSide, string> = {
  left: "translate(-108%, -50%)",
  right: "translate(8%, -50%)",
};

/** The box's position style: left at x, top at `midY` (at y when `midY` is missing or 0). */
export function anchorBoxStyle(position: Pick<AnchorPosition, "x" | "y" | "midY">, side: AnchorSide): CSSProperties {
  return {
    position: "absolute",
    left: position.x,
    top: position.midY || position.y,
    zIndex: ANCHOR_Z_INDEX,
    transform: SIDE_TRANSLATE[side],
  };
}
