import type { CSSProperties } from "react";
import { getOptimalFontColor } from "../colors/getOptimalFontColor";

/** The parts of an item that decide its check box. */
export interface CheckMarkItem {
  style?: { fontSize?: number | string; fillColor?: string; faded?: boolean } | null;
}

export const DEFAULT_FONT_SIZE = 16;

/** A note's font size in px: its own, else the theme's (text such as "16" or "16px"). */
export function applyItemFontSize(item: CheckMarkItem, themeFontSize: number | string = DEFAULT_FONT_SIZE): number {
  const own = item.style?.fontSize;
  const size = own !== undefined && own !== null && own !== "" ? own : themeFontSize;
  const parsed = typeof size === "number" ? size : Number(String(size).replace(/px$/, ""));
  return Number.isFinite(parsed) ? parsed : DEFAULT_FONT_SIZE;
}

/** Box and tick sizes that grow with the note's font size. */
export function applyCheckMarkSize(item: CheckMarkItem, themeFontSize?: number | string): { checkboxSize: number; checkSize: number } {
  const increase = Math.floor((applyItemFontSize(item, themeFontSize) - 16) / 10) * 2;
  return { checkboxSize: Math.max(16, 16 + increase), checkSize: Math.max(10, 10 + increase) };
}

/**
 * The task check box of a note: a square as large as the note's text, black on light fills
 * and white otherwise, filled when the note is done. The tick takes the opposite colour.
 */
export function checkMarkStyle(item?: CheckMarkItem | null, themeFontSize?: number | string): (CSSProperties & { "--check-color"?: string }) | Record<string, never> {
  if (!item?.style) return {};
  const color = getOptimalFontColor(item.style.fillColor) === "#000000" ? "#000000" : "#ffffff";
  const tick = color === "#000000" ? "#ffffff" : "#000000";
  const side = applyItemFontSize(item, themeFontSize);
  return {
    width: side,
    height: side,
    borderColor: color,
    borderWidth: 1,
    borderStyle: "solid",
    backgroundColor: item.style.faded ? color : "transparent",
    color: tick,
  };
}
