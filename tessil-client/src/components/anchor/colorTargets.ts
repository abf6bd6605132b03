/**
 * A palette colour given to the selection, by target: the border colour (which also gives a
 * border without thickness the thinnest one), the fill or the text colour.
 */
import { handleStyleAction } from "../../CoreComponents/CMS/styleActions";
import { anchorMode, type AnchorTargets } from "../../stores/modeStore";
import { selectedContentRef } from "../../stores/selectedContentRef";
import type { Style } from "../../stores/types";
import { commitPendingPalette } from "./pendingPalette";

export type ColorTarget = "BORDER" | "FILL" | "TEXT";

export const isColorTarget = (target: AnchorTargets | string): target is ColorTarget => target === "BORDER" || target === "FILL" || target === "TEXT";

/** The colour a slot or picker gives when it shows none. */
export const NO_COLOR = "inherit";

const readColor: Record<ColorTarget, (style: Style | undefined) => string | undefined> = {
  BORDER: (style) => style?.border?.color,
  FILL: (style) => style?.fillColor,
  TEXT: (style) => style?.textColor,
};

/** The target's colour on an entity, from its selection record (an area or a note); "inherit" when absent. */
export function currentColorOf(target: AnchorTargets, entityId: string | undefined): string {
  if (!entityId || !isColorTarget(target)) return NO_COLOR;
  const node = selectedContentRef.getNodeWithID(entityId.includes("area_") ? "Area" : "Note", entityId);
  return readColor[target](node?.style) || NO_COLOR;
}

export interface ApplyOptions {
  /** The caller keeps the anchored pop-up open. */
  keepOpen?: boolean;
}

/**
 * Gives the selection the colour, as one step, then closes the anchored pop-up unless asked
 * not to and saves a pending palette edit. Any other target applies nothing and does nothing more.
 */
export function applyColorToTarget(target: AnchorTargets, color: string, { keepOpen = false }: ApplyOptions = {}): void {
  if (!isColorTarget(target)) return;
  if (target === "BORDER") handleStyleAction({ style: {}, ops: { path: { objectpath: "border.color", value: color } } });
  else handleStyleAction({ style: target === "FILL" ? { fillColor: color } : { textColor: color } });
  if (!keepOpen) anchorMode.reset();
  commitPendingPalette();
}
