/** The border weights in order and how the arrow keys step through them, wrapping at both ends. */
import { cBorderWeight } from "../../stores/constants";
import { selectedContentRef, type CaptureKind } from "../../stores/selectedContentRef";
import type { BorderWeight } from "../../stores/types";

export const NO_BORDER: BorderWeight = "_0";

export function nextWeight(weight: BorderWeight, key: "ArrowDown" | "ArrowUp"): BorderWeight {
  const count = cBorderWeight.length;
  const index = Math.max(cBorderWeight.indexOf(weight), 0);
  return cBorderWeight[(index + (key === "ArrowDown" ? 1 : count - 1)) % count]!;
}

const KIND_BY_MARK: readonly (readonly [string, CaptureKind])[] = [
  ["area_", "Area"],
  ["item_", "Note"],
  ["preview_", "Preview"],
];

/** An entity's border weight from its selection record; "_0" when it has none or no record. */
export function currentWeightOf(entityId: string | undefined): BorderWeight {
  const kind = entityId ? KIND_BY_MARK.find(([mark]) => entityId.includes(mark))?.[1] : undefined;
  const thickness = kind ? selectedContentRef.getNodeWithID(kind, entityId!)?.style?.border?.thickness : undefined;
  return thickness && cBorderWeight.includes(thickness) ? thickness : NO_BORDER;
}
