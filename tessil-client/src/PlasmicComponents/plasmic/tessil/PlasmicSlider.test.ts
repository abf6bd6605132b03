import { describe, expect, it } from "vitest";
import { clampToRange } from "./PlasmicSlider";

describe("a slider's starting value", () => {
  it.each([
    [50, 0, 100, 50],
    [500, 0, 80, 80],
    [-3, 0, 100, 0],
    [Number.NaN, 10, 20, 10],
  ])("%d in %d..%d starts at %d", (value, min, max, expected) => {
    expect(clampToRange(value, min, max)).toBe(expected);
  });
});
