import type { KeyboardEvent } from "react";

/** Fields of the dialog take the focus this long after editing starts, once they are drawn. */
export const FOCUS_DELAY_MS = 100;

/** Keeps the named keys from reaching the map's shortcuts behind the dialog. */
export function keepKeyInside(event: KeyboardEvent, keys: readonly string[]): boolean {
  if (!keys.includes(event.key)) return false;
  event.stopPropagation();
  return true;
}

/**
 * The keys of the snippet editor that stay inside it: Backspace, Delete, Enter, and select-all
 * and cut with the platform's command modifier.
 */
export function keepEditorKeyInside(event: KeyboardEvent, modKey: string): boolean {
  if (keepKeyInside(event, ["Backspace", "Delete", "Enter"])) return true;
  const withMod = modKey.toLowerCase() === "meta" ? event.metaKey : event.ctrlKey;
  const key = event.key.toLowerCase();
  if (withMod && (key === "a" || key === "x")) {
    event.stopPropagation();
    return true;
  }
  return false;
}
