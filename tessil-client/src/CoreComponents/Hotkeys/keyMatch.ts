/**
 * Matching keys to combinations such as "mod+shift+KeyA", "Escape" or "ArrowDown": the named
 * modifiers must be exactly the ones held, "mod" standing for Ctrl or Meta on every platform.
 * A key written as a code ("KeyA", "Digit1") matches the physical key, any other the key value.
 */
import { useEffect, useRef } from "react";

export type KeyCombo = string;

export interface KeyEventLike {
  key: string;
  code: string;
  ctrlKey: boolean;
  metaKey: boolean;
  altKey: boolean;
  shiftKey: boolean;
}

const CODE = /^(Key[A-Z]|Digit\d)$/;

export function matchesCombo(event: KeyEventLike, combo: KeyCombo): boolean {
  const parts = combo.split("+");
  const key = parts.pop() ?? "";
  const mods = new Set(parts.map((part) => part.toLowerCase()));
  if (event.altKey !== mods.has("alt") || event.shiftKey !== mods.has("shift")) return false;
  if (mods.has("mod")) {
    if (event.ctrlKey === event.metaKey) return false;
  } else if (event.ctrlKey !== mods.has("ctrl") || event.metaKey !== mods.has("meta")) {
    return false;
  }
  return CODE.test(key) ? event.code === key : event.key.toLowerCase() === key.toLowerCase();
}

/** Where typing goes: the element kinds a key binding can be told to ignore. */
export type FieldKind = "INPUT" | "TEXTAREA" | "SELECT" | "EDITABLE";
export const ALL_FIELDS: readonly FieldKind[] = ["INPUT", "TEXTAREA", "SELECT", "EDITABLE"];
export const TEXT_FIELDS: readonly FieldKind[] = ["INPUT", "TEXTAREA", "EDITABLE"];

export function isInField(target: EventTarget | null, kinds: readonly FieldKind[] = ALL_FIELDS): boolean {
  if (!(target instanceof Element)) return false;
  if (kinds.includes(target.tagName as FieldKind)) return true;
  return kinds.includes("EDITABLE") && ((target as HTMLElement).isContentEditable || target.closest("[contenteditable]:not([contenteditable='false'])") !== null);
}

export interface KeyBindingOptions {
  /** Suppress the key's default action on a match (default true). */
  preventDefault?: boolean;
  /** Element kinds in which the binding stays silent (default: all of them). */
  ignoreIn?: readonly FieldKind[];
  enabled?: boolean;
}

/**
 * Calls `handler` for document keydowns that match one of `combos`. Listening on the document
 * in the bubbling phase, it never sees keys that a handler nearer the focus has stopped.
 */
export function useKeys(combos: KeyCombo | readonly KeyCombo[], handler: (event: KeyboardEvent) => void, options: KeyBindingOptions = {}): void {
  const { preventDefault = true, ignoreIn = ALL_FIELDS, enabled = true } = options;
  const latest = useRef(handler);
  latest.current = handler;
  const list = typeof combos === "string" ? [combos] : combos;
  const key = list.join(" ");
  const ignoreKey = ignoreIn.join(" ");
  useEffect(() => {
    if (!enabled) return;
    const combosNow = key.split(" ");
    const ignored = (ignoreKey ? ignoreKey.split(" ") : []) as FieldKind[];
    const listener = (event: KeyboardEvent) => {
      if (!combosNow.some((combo) => matchesCombo(event, combo))) return;
      if (isInField(event.target, ignored)) return;
      if (preventDefault) event.preventDefault();
      latest.current(event);
    };
    document.addEventListener("keydown", listener);
    return () => document.removeEventListener("keydown", listener);
  }, [key, ignoreKey, preventDefault, enabled]);
}
