import { describe, expect, it } from "vitest";
import { backdropOpacity, overlayWidth } from "./OverlayMenuWrapper";

describe("overlay settings out of range fall back to the defaults", () => {
  it.each([
    [0.65, 0.65],
    [1, 1],
    [0.1, 0.1],
    [1.5, 0.3],
    [0.05, 0.3],
    ["0.5", 0.3],
    [Number.NaN, 0.3],
    [undefined, 0.3],
  ])("width %o gives %o", (width, expected) => {
    expect(overlayWidth(width)).toBe(expected);
  });

  it.each([
    [0, 0],
    [0.95, 0.95],
    [1, 1],
    [-1, 0.5],
    [2, 0.5],
    [undefined, 0.5],
    [null, 0.5],
  ])("darkening %o gives %o", (darkening, expected) => {
    expect(backdropOpacity(darkening)).toBe(expected);
  });
});
