// @vitest-environment happy-dom
import { renderHook } from "@testing-library/react";
import { beforeEach, describe, expect, it } from "vitest";
import { initialThemeState, themeStore } from "../stores/themeStore";
import { useMapTheme } from "./useMapTheme";

const fourFields = () => {
  const { canvasBackgroundColor, defaultColor, defaultItemWidth, fontSize } = themeStore;
  return { canvasBackgroundColor, defaultColor, defaultItemWidth, fontSize };
};
const DEFAULTS = { canvasBackgroundColor: "#1E1D1D", defaultColor: "#ffffff", defaultItemWidth: 250, fontSize: "16" };

beforeEach(() => Object.assign(themeStore, initialThemeState(), { canvasBackgroundColor: "#abcdef", fontSize: "30" }));

describe("useMapTheme", () => {
  it.each([
    ["a copy without a theme gives the start values", { mapId: "m" }, DEFAULTS],
    ["a theme's values, its font size without px", { theme: { canvasBackground: "#222", defaultColor: "#eee", defaultItemWidth: 300, fontSize: "18px" } }, { canvasBackgroundColor: "#222", defaultColor: "#eee", defaultItemWidth: 300, fontSize: "18" }],
    ["a font size without unit as it is", { theme: { canvasBackground: "#222", defaultColor: "#eee", defaultItemWidth: 300, fontSize: "20" } }, { canvasBackgroundColor: "#222", defaultColor: "#eee", defaultItemWidth: 300, fontSize: "20" }],
    ["fields of the wrong type take their start values", { theme: { canvasBackground: 5, defaultColor: null, defaultItemWidth: "wide", fontSize: 18 } }, DEFAULTS],
  ])("%s", (_, copy, expected) => {
    const { result } = renderHook(() => useMapTheme(copy));
    expect(fourFields()).toEqual(expected);
    expect(result.current).toEqual(expected);
  });

  it("no copy yet: the store keeps its values", () => {
    const { result } = renderHook(() => useMapTheme(null));
    expect(result.current).toBeUndefined();
    expect(fourFields()).toEqual({ ...DEFAULTS, canvasBackgroundColor: "#abcdef", fontSize: "30" });
  });

  it("follows each new copy", () => {
    const { rerender } = renderHook(({ copy }) => useMapTheme(copy), { initialProps: { copy: { theme: { fontSize: "18px" } } as unknown } });
    rerender({ copy: { theme: { fontSize: "24px" } } });
    expect(themeStore.fontSize).toBe("24");
  });
});
