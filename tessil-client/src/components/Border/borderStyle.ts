/**
 * The look of the frame around notes, areas and previews, as pure functions of the thing's
 * style and state: border width, inner corner and padding, background, ring colour.
 */
import type { BorderWeight, Indentation, Style } from "../../stores/types";

const BORDER_WIDTH: Record<BorderWeight, number> = { _0: 0, _1: 2, _2: 3, _3: 4, _4: 6, _5: 8 };

/** The page's default border colour, drawn for a thickness without colour. */
export const DEFAULT_BORDER_COLOR = "#e5e7eb";

const known = (thickness: unknown): thickness is BorderWeight =>
  typeof thickness === "string" && thickness in BORDER_WIDTH;

/** Border width in px: a colour without thickness draws as `_2`; an unknown thickness as none. */
export function borderWidth(style: Style | undefined): number {
  const border = style?.border;
  if (known(border?.thickness)) return BORDER_WIDTH[border.thickness];
  return border?.color ? BORDER_WIDTH._2 : 0;
}

const INNER: Record<BorderWeight, { radius: string; padding: string }> = {
  _0: { radius: "0.9em", padding: "0 7px" },
  _1: { radius: "0.8em", padding: "0 5px" },
  _2: { radius: "0.7em", padding: "0 5px" },
  _3: { radius: "0.6em", padding: "0 4px" },
  _4: { radius: "0.5em", padding: "0 2px" },
  _5: { radius: "0.4em", padding: "0 2px 0 0" },
};

/** Corner radius and padding of the innermost layer, by the thickness alone. */
export function innerLayout(style: Style | undefined): { radius: string; padding: string } {
  const thickness = style?.border?.thickness;
  const inner = INNER[known(thickness) ? thickness : "_0"];
  return style?.border?.isSquared ? { ...inner, radius: "0" } : inner;
}

export interface BackgroundInput {
  insertMode: boolean;
  height: number;
  style: Style | undefined;
  items: number;
  canvasColor: string;
}

/** The frame's background and whether the insert glow shows. */
export function applyBg({ insertMode, height, style, items, canvasColor }: BackgroundInput): { background: string; glow: boolean } {
  const hasThickness = style?.border?.thickness !== undefined;
  const glow = insertMode && hasThickness && items > 1;
  if (insertMode && height < 40 && !hasThickness && !style?.fillColor) return { background: "transparent", glow };
  return { background: style?.fillColor ?? canvasColor, glow };
}

export interface RingInput {
  isSelected: boolean;
  isEditing: boolean;
  /** A dragged note is over the thing. */
  hovered: boolean;
  insertMode: boolean;
  mapFocused: boolean;
  defaultColor: string | undefined;
}

/** The ring's colour, or null for none: the first matching rule wins. */
export function ringColor({ isSelected, isEditing, hovered, insertMode, mapFocused, defaultColor }: RingInput): string | null {
  const dragOver = hovered && !insertMode;
  const themed = defaultColor || "#FCE9D7";
  if (isSelected) {
    if (dragOver) return themed;
    if (!mapFocused) return "#FFB6B6";
    return isEditing ? "#e37f8c" : "#f54646";
  }
  if (isEditing) return "#e37f8c";
  return dragOver ? themed : null;
}

/** The shift to the right of an indentation level: n em + 0.12 em, none at `_0`. */
export function indentationShift(indentation: Indentation | undefined): string | undefined {
  const level = Number(indentation?.slice(1));
  return Number.isInteger(level) && level > 0 && level <= 7 ? `${level + 0.12}em` : undefined;
}
