/** Copies the theme of a map's service copy into the theme store, on every change of the copy. */
import { useEffect, useMemo } from "react";
import { initialThemeState, themeStore, type ThemeState } from "../stores/themeStore";

export type AppliedTheme = Pick<ThemeState, "canvasBackgroundColor" | "defaultColor" | "defaultItemWidth" | "fontSize">;

const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null && !Array.isArray(value);
const text = (value: unknown, fallback: string): string => (typeof value === "string" ? value : fallback);

/**
 * The theme values a service copy gives: its theme's, each field that is not of its type
 * taking its start value, or all start values when the copy has no theme; none while there is
 * no copy.
 */
export function themeOfMapCopy(map: unknown): AppliedTheme | undefined {
  if (!isRecord(map)) return undefined;
  const initial = initialThemeState();
  const theme = isRecord(map.theme) ? map.theme : {};
  const width = theme.defaultItemWidth;
  return {
    canvasBackgroundColor: text(theme.canvasBackground, initial.canvasBackgroundColor),
    defaultColor: text(theme.defaultColor, initial.defaultColor),
    defaultItemWidth: typeof width === "number" && Number.isFinite(width) ? width : initial.defaultItemWidth,
    fontSize: typeof theme.fontSize === "string" ? theme.fontSize.replace("px", "") : initial.fontSize,
  };
}

export function useMapTheme(map: unknown): AppliedTheme | undefined {
  const applied = useMemo(() => themeOfMapCopy(map), [map]);
  useEffect(() => {
    if (applied) Object.assign(themeStore, applied);
  }, [applied]);
  return applied;
}
