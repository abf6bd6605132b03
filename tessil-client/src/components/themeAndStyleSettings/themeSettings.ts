/** The four settings of a theme as the theme section shows, edits and sends them. */
import type { UserThemeChange } from "../../hooks/api/styles";

export type ThemeSettingKey = keyof UserThemeChange;

/** One theme field; its value is shown and edited as text. */
export interface ThemeSettingsProps {
  key: ThemeSettingKey;
  label: string;
  value: string;
  type: "input" | "color-picker";
}

/** The fields in display order. */
export const initialThemeSettingsMap: readonly ThemeSettingsProps[] = [
  { key: "canvasBackground", label: "Canvas Background Color", value: "", type: "color-picker" },
  { key: "defaultItemWidth", label: "Default Item width", value: "", type: "input" },
  { key: "defaultColor", label: "Default Color (Text & Border)", value: "", type: "color-picker" },
  { key: "fontSize", label: "Font Size", value: "", type: "input" },
];

const asText = (value: unknown) => (typeof value === "string" ? value : typeof value === "number" && Number.isFinite(value) ? String(value) : "");

/** The fields filled from a map's theme (missing or odd values as empty text). */
export function themeSettingsOf(theme: Partial<Record<ThemeSettingKey, unknown>> | null | undefined): ThemeSettingsProps[] {
  return initialThemeSettingsMap.map((field) => ({ ...field, value: asText(theme?.[field.key]) }));
}

export const isModified = (loaded: readonly ThemeSettingsProps[], edited: readonly ThemeSettingsProps[]) =>
  edited.some((field, index) => field.value !== loaded[index]?.value);

/** The item width a text gives: a positive finite number, or none. */
export function itemWidthOf(text: string): number | undefined {
  if (text.trim() === "") return undefined;
  const width = Number(text);
  return Number.isFinite(width) && width > 0 ? width : undefined;
}

/**
 * The theme change the edited fields send: the width as a number (the theme keeps it as one,
 * and the canvas adds to it), the font size as typed. None while the width is not usable.
 */
export function themeChangeOf(edited: readonly ThemeSettingsProps[]): UserThemeChange | undefined {
  const value = (key: ThemeSettingKey) => edited.find((field) => field.key === key)?.value ?? "";
  const defaultItemWidth = itemWidthOf(value("defaultItemWidth"));
  if (defaultItemWidth === undefined) return undefined;
  return { canvasBackground: value("canvasBackground"), defaultItemWidth, defaultColor: value("defaultColor"), fontSize: value("fontSize") };
}
