import { describe, expect, it } from "vitest";
import { applyCheckMarkSize, checkMarkStyle } from "./checkMarkStyle";

describe("check box of a task note", () => {
  it.each([
    [16, 16, 10],
    [26, 18, 12],
    [8, 16, 10],
    [72, 26, 20],
  ])("base %i px gives a %i px box and a %i px tick", (fontSize, checkboxSize, checkSize) => {
    expect(applyCheckMarkSize({ style: { fontSize } })).toEqual({ checkboxSize, checkSize });
  });

  it("reads the theme's size text when the note has none", () => {
    expect(applyCheckMarkSize({ style: {} }, "36px")).toEqual({ checkboxSize: 20, checkSize: 14 });
  });

  it.each([
    ["ticked on white", { fillColor: "#ffffff", faded: true }, { borderColor: "#000000", backgroundColor: "#000000", color: "#ffffff" }],
    ["ticked without a fill", { faded: true }, { borderColor: "#ffffff", backgroundColor: "#ffffff", color: "#000000" }],
    ["unticked on white", { fillColor: "#ffffff", faded: false }, { borderColor: "#000000", backgroundColor: "transparent", color: "#ffffff" }],
  ])("%s", (_, style, colours) => {
    expect(checkMarkStyle({ style: { fontSize: 28, ...style } })).toMatchObject({ width: 28, height: 28, ...colours });
  });

  it("gives nothing for an item without a style", () => {
    expect(checkMarkStyle({})).toEqual({});
    expect(checkMarkStyle(undefined)).toEqual({});
  });
});
