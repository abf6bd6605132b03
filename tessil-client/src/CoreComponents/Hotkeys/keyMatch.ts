/**
 * The rules that match a key event, each one named function, and where typing goes. No other
 * module compares keys: commands name their keys and the rule that matches them.
 */

/** A key combination such as "mod+shift+KeyA", "Escape" or "ArrowDown". */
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

/**
 * The canvas's fixed keys: the named modifiers must be exactly the ones held, "mod" standing
 * for Ctrl or Meta on every platform. A key written as a code ("KeyA", "Digit1") matches the
 * physical key, any other the key value, in any case.
 */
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

/** A key value as given ("Backspace", "a"), exactly, whatever modifiers are held. */
export function matchesKeyValue(event: Pick<KeyEventLike, "key">, key: string): boolean {
  return event.key === key;
}

/** The space bar, by its physical key or its key value, whatever modifiers are held. */
export function isSpaceBar(event: Pick<KeyEventLike, "key" | "code">): boolean {
  return event.code === "Space" || event.key === " ";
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

const SHORTCUT_MODIFIERS = new Set(["alt", "ctrl", "meta", "mod", "shift"]);

/**
 * The configurable shortcuts' rule, for a text as configured: its first "Key" is dropped
 * ("mod+KeyS" is registered as "mod+S"), then it is lower-cased and split on "+"; "alt", "ctrl",
 * "meta", "mod" and "shift" are modifiers and the first other part is the key, compared with the
 * physical key code less its "Key" ("KeyS" → "s", "Period" → "period"). Alt and Shift must be
 * exactly as written; "mod" asks for Ctrl or Meta (either or both), without it Ctrl and Meta must
 * be exactly as written. A text without a key part never matches.
 */
export function matchesShortcut(event: KeyEventLike, text: string): boolean {
  const parts = text.replace("Key", "").toLowerCase().split("+");
  const key = parts.find((part) => !SHORTCUT_MODIFIERS.has(part));
  if (!key) return false;
  const has = (modifier: string) => parts.includes(modifier);
  if (event.altKey !== has("alt") || event.shiftKey !== has("shift")) return false;
  if (has("mod")) {
    if (!event.ctrlKey && !event.metaKey) return false;
  } else if (event.ctrlKey !== has("ctrl") || event.metaKey !== has("meta")) {
    return false;
  }
  return event.code.replace("Key", "").toLowerCase() === key;
}

const MODIFIER_CODES = new Set(["MetaLeft", "MetaRight", "AltLeft", "AltRight", "ShiftLeft", "ShiftRight", "ControlLeft", "ControlRight"]);

/**
 * A key event as shortcut text in one fixed form: "mod" (Ctrl or Meta), "shift", "alt", then the
 * physical key code ("mod+shift+alt+KeyD"); when the code is missing or names a modifier, the
 * key's own character lower-cased, if it is one character.
 */
export function shortcutTextOf(event: KeyEventLike): string {
  const parts: string[] = [];
  if (event.ctrlKey || event.metaKey) parts.push("mod");
  if (event.shiftKey) parts.push("shift");
  if (event.altKey) parts.push("alt");
  if (event.code && !MODIFIER_CODES.has(event.code)) parts.push(event.code);
  else if (event.key.length === 1) parts.push(event.key.toLowerCase());
  return parts.join("+");
}

/** Shortcut texts compared as texts: lower-cased, without blanks. */
export const normalisedShortcut = (text: string): string => text.toLowerCase().replace(/\s+/g, "");
