import { describe, expect, it } from "vitest";
import { isDarkCanvas } from "./MapSyncingAnimation";

describe("the synchronisation animation's variant", () => {
  it.each([
    ["#1E1D1D", true],
    ["#ffffff", false],
    ["#000000", true],
    // Mid grey: luminance about 0.22, still dark by the relative-luminance rule.
    ["#808080", true],
    ["#c0c0c0", false],
  ])("%s is dark: %s", (color, dark) => {
    expect(isDarkCanvas(color)).toBe(dark);
  });
});
