/**
 * The palette edited but not yet saved: kept for the page (not per pop-up) in memory until
 * the next colour applied to the selection writes it to the theme.
 */
import { themeStore } from "../../stores/themeStore";

let pending: string[] | undefined;

export function setPendingPalette(slots: readonly string[]): void {
  pending = [...slots];
}

export function pendingPalette(): readonly string[] | undefined {
  return pending;
}

/** Writes the pending edit, when there is one, to the theme's palette and drops it. */
export function commitPendingPalette(): void {
  if (!pending) return;
  themeStore.colorPalette = pending;
  pending = undefined;
}
