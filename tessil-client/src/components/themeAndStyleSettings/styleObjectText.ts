/**
 * The style object of a style shortcut as the row edits it: stored as compact JSON text, shown
 * indented without its bookkeeping keys, and merged back so that hidden and deleted keys survive.
 */
import { parseCappedJson } from "quillo-common-components";

type JsonObject = Record<string, unknown>;

/** Keys the row's `css` text leaves out. */
export const CSS_HIDDEN_KEYS = ["assignedHotkey", "customWidth", "label"] as const;
/** Keys the editor leaves out: those of `css` and the indentation. */
export const EDITOR_HIDDEN_KEYS = [...CSS_HIDDEN_KEYS, "indentation"] as const;

/** Keys an edit never writes: they would reach an object's prototype. */
const UNSAFE_KEYS = new Set(["__proto__", "constructor", "prototype"]);

export const STYLE_OBJECT_ERROR = "Error updating style object";

const isPlainObject = (value: unknown): value is JsonObject => typeof value === "object" && value !== null && !Array.isArray(value);

/** The stored style object; text that is not a JSON object counts as empty. */
export function storedStyleObject(text: string | null | undefined): JsonObject {
  const value = typeof text === "string" ? parseCappedJson(text) : undefined;
  return isPlainObject(value) ? value : {};
}

/** The object as JSON text indented by two spaces, without the given keys. */
export function styleTextWithout(text: string | null | undefined, hidden: readonly string[]): string {
  const shown = Object.fromEntries(Object.entries(storedStyleObject(text)).filter(([key]) => !hidden.includes(key)));
  return JSON.stringify(shown, null, 2);
}

export const editorTextOf = (styleObject: string | null | undefined) => styleTextWithout(styleObject, EDITOR_HIDDEN_KEYS);

/** `edit` over `base`, own keys only, nested objects key by key, unsafe keys skipped. */
function mergeOver(base: JsonObject, edit: JsonObject): JsonObject {
  const merged: JsonObject = { ...base };
  for (const key of Object.keys(edit)) {
    if (UNSAFE_KEYS.has(key)) continue;
    const value = edit[key];
    const current = Object.hasOwn(merged, key) ? merged[key] : undefined;
    merged[key] = isPlainObject(value) && isPlainObject(current) ? mergeOver(current, value) : isPlainObject(value) ? mergeOver({}, value) : value;
  }
  return merged;
}

export type StyleEditResult = { ok: true; styleObject: string } | { ok: false };

/**
 * The stored style object with the editor's text merged over it, as compact JSON text. Keys
 * the text lacks keep their stored values; text that is not a JSON object changes nothing.
 */
export function mergeEditedStyle(stored: string | null | undefined, editedText: string): StyleEditResult {
  const edited = parseCappedJson(editedText);
  if (!isPlainObject(edited)) return { ok: false };
  return { ok: true, styleObject: JSON.stringify(mergeOver(storedStyleObject(stored), edited)) };
}
