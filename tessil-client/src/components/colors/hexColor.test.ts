// @vitest-environment happy-dom
import { describe, expect, it } from "vitest";
import { opacityPercentOf, typedOpacityPercent, withOpacityPercent } from "./hexColor";

describe("opacity of a colour field", () => {
  it.each([
    ["#1e1d1d", 50, "#1E1D1D80"],
    ["#1e1d1d", 100, "#1E1D1DFF"],
    ["#1E1D1DFF", 0, "#1E1D1D00"],
    ["#fff", 50, "#FFFFFF80"], // #rgb is doubled, not cut to "#fff" + pair
    ["rgb(255, 0, 0)", 100, "#FF0000FF"],
    ["rgba(0, 128, 255, 0.5)", 20, "#0080FF33"],
  ])("%s at %i%% gives %s", (color, percent, expected) => {
    expect(withOpacityPercent(color, percent)).toBe(expected);
  });

  it.each([
    ["#1E1D1D80", 50],
    ["#1e1d1dff", 100],
    ["#1E1D1D00", 0],
    ["#1E1D1D", 100],
    ["#abc", 100],
    ["rgb(1, 2, 3)", 100],
  ])("%s shows %i%%", (color, percent) => {
    expect(opacityPercentOf(color)).toBe(percent);
  });

  it.each([
    ["50", 50],
    ["250", 100],
    ["", 0],
    ["5a0%", 50],
    ["abc", 0],
  ])("typing %o counts as %i", (typed, percent) => {
    expect(typedOpacityPercent(typed)).toBe(percent);
  });
});
