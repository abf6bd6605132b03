// @vitest-environment happy-dom
import { describe, expect, it } from "vitest";
import { getOptimalFontColor } from "./getOptimalFontColor";

describe("getOptimalFontColor", () => {
  it.each([
    ["#ffffff", "#000000"],
    ["#fff", "#000000"],
    ["#000000", "#ffffff"],
    ["#808080", "#ffffff"], // brightness exactly 128 is not above it
    ["#818181", "#000000"],
    ["#ffff00cc", "#000000"], // the opacity pair is ignored
    ["rgb(255, 255, 255)", "#000000"],
    ["rgba(10, 20, 30, 0.5)", "#ffffff"],
    ["not-a-colour", "#ffffff"],
    ["#1E1D1D", "#ffffff"],
    ["rgb(255, 255, 0)", "#000000"],
    ["#abc", "#000000"],
  ])("%s gives %s", (color, expected) => {
    expect(getOptimalFontColor(color)).toBe(expected);
  });

  it.each([[""], [null], [undefined]])("gives nothing for %o", (color) => {
    expect(getOptimalFontColor(color)).toBeUndefined();
  });
});
