/** The add-style-shortcut form's values, its validation and the style shortcut it builds from one note. */
import { z } from "zod";
import type { NewStyleShortcut } from "../../hooks/api/styles";
import { isShortcutUsed } from "../../stores/shortcutConfigStore";
import type { Style } from "../../stores/types";

/** The style keys the form can include, in display order. */
export const defaultoverrideOptions = [
  { key: "border", label: "Border Style" },
  { key: "fillColor", label: "Background Color" },
  { key: "fontSize", label: "Font Size" },
  { key: "textColor", label: "Text Color" },
  { key: "faded", label: "Fade" },
  { key: "isTask", label: "Task Item" },
  { key: "formattingOfTheEntireNote", label: "Extra Note Formatting" },
  { key: "textAlignment", label: "Text Alignment" },
] as const satisfies readonly { key: keyof Style; label: string }[];

export type IncludeKey = (typeof defaultoverrideOptions)[number]["key"];
export interface IncludeOption {
  key: IncludeKey;
  label: string;
}

export const REQUIRED = "Required";
export const SHORTCUT_IN_USE = "Shortcut is already in use";

export const addStyleSchema = z.object({
  title: z.string().trim().min(1, REQUIRED),
  shortcut: z.string().min(1, REQUIRED).refine((text) => !isShortcutUsed(text), SHORTCUT_IN_USE),
  alternativeShortcut: z.string().refine((text) => !isShortcutUsed(text), SHORTCUT_IN_USE),
  styleLocation: z.enum(["global", "map"], { error: REQUIRED }),
  overrideOptions: z.record(z.string(), z.boolean()),
  override: z.boolean(),
});

export type FormValues = z.input<typeof addStyleSchema>;

export const initialFormValues = (): FormValues => ({
  title: "",
  shortcut: "",
  alternativeShortcut: "",
  styleLocation: "global",
  overrideOptions: {},
  override: true,
});

/** The options the note's style has (offered, checked at first) and the others (shown disabled). */
export function includeOptionsOf(style: Style | undefined): { available: IncludeOption[]; unavailable: IncludeOption[] } {
  if (!style) return { available: [], unavailable: [] };
  const has = (key: IncludeKey) => Object.hasOwn(style, key) && style[key] !== undefined;
  return {
    available: defaultoverrideOptions.filter((option) => has(option.key)),
    unavailable: defaultoverrideOptions.filter((option) => !has(option.key)),
  };
}

/** The style object: the checked keys the note's style has, and `override` false when overriding is off. */
export function styleObjectOf(values: Pick<FormValues, "overrideOptions" | "override">, style: Style): Record<string, unknown> {
  const object: Record<string, unknown> = {};
  for (const { key } of defaultoverrideOptions) {
    if (values.overrideOptions[key] && Object.hasOwn(style, key) && style[key] !== undefined) object[key] = style[key];
  }
  if (!values.override) object.override = false;
  return object;
}

/** The new style shortcut the form sends. */
export function newStyleShortcutOf(values: FormValues, style: Style): NewStyleShortcut {
  return {
    name: values.title,
    shortcut: values.shortcut,
    alternativeShortcut: values.alternativeShortcut,
    styleObject: JSON.stringify(styleObjectOf(values, style)),
    isActive: true,
  };
}
