import { describe, expect, it } from "vitest";
import type { Style } from "../../stores/types";
import { applyBg, borderWidth, indentationShift, innerLayout, ringColor, type RingInput } from "./borderStyle";

const rest: RingInput = { isSelected: false, isEditing: false, hovered: false, insertMode: false, mapFocused: true, defaultColor: "#abcdef" };

describe("the ring", () => {
  it.each<[string, Partial<RingInput>, string | null]>([
    ["selected and dragged over outside insert mode: the theme colour", { isSelected: true, hovered: true, mapFocused: false, isEditing: true }, "#abcdef"],
    ["selected and dragged over without a theme colour", { isSelected: true, hovered: true, defaultColor: "" }, "#FCE9D7"],
    ["selected in a page whose map never had focus", { isSelected: true, mapFocused: false, isEditing: true }, "#FFB6B6"],
    ["selected and dragged over in insert mode, unfocused", { isSelected: true, hovered: true, insertMode: true, mapFocused: false }, "#FFB6B6"],
    ["selected and edited", { isSelected: true, isEditing: true }, "#e37f8c"],
    ["selected", { isSelected: true }, "#f54646"],
    ["selected and dragged over in insert mode", { isSelected: true, hovered: true, insertMode: true }, "#f54646"],
    ["edited", { isEditing: true, hovered: true }, "#e37f8c"],
    ["dragged over", { hovered: true }, "#abcdef"],
    ["dragged over in insert mode: the placeholder shows instead", { hovered: true, insertMode: true }, null],
    ["nothing", {}, null],
  ])("%s", (_case, state, colour) => {
    expect(ringColor({ ...rest, ...state })).toBe(colour);
  });
});

describe("the border", () => {
  it.each<[Style["border"], number, string, string]>([
    [undefined, 0, "0.9em", "0 7px"],
    [{ thickness: "_0", color: "#fff" }, 0, "0.9em", "0 7px"],
    [{ thickness: "_1" }, 2, "0.8em", "0 5px"],
    [{ thickness: "_2" }, 3, "0.7em", "0 5px"],
    [{ thickness: "_3" }, 4, "0.6em", "0 4px"],
    [{ thickness: "_4" }, 6, "0.5em", "0 2px"],
    [{ thickness: "_5" }, 8, "0.4em", "0 2px 0 0"],
    // A colour alone draws as the second weight, the inner layer keeps the look of none.
    [{ color: "#f00" }, 3, "0.9em", "0 7px"],
    [{ thickness: "_9" as never }, 0, "0.9em", "0 7px"],
    [{ thickness: "_3", isSquared: true }, 4, "0", "0 4px"],
  ])("%j: %i px, inner corner %s, padding %s", (border, width, radius, padding) => {
    expect(borderWidth({ border })).toBe(width);
    expect(innerLayout({ border })).toEqual({ radius, padding });
  });

  it.each<[string, Parameters<typeof applyBg>[0], { background: string; glow: boolean }]>([
    ["the fill", { insertMode: false, height: 20, style: { fillColor: "#123" }, items: 3, canvasColor: "#000" }, { background: "#123", glow: false }],
    ["the canvas colour without fill", { insertMode: false, height: 20, style: {}, items: 3, canvasColor: "#000" }, { background: "#000", glow: false }],
    ["glow for any thickness in insert mode", { insertMode: true, height: 80, style: { border: { thickness: "_0" } }, items: 2, canvasColor: "#000" }, { background: "#000", glow: true }],
    ["no glow in a one-note stack", { insertMode: true, height: 80, style: { border: { thickness: "_2" } }, items: 1, canvasColor: "#000" }, { background: "#000", glow: false }],
    ["a low plain note in insert mode is see-through", { insertMode: true, height: 39, style: {}, items: 1, canvasColor: "#000" }, { background: "transparent", glow: false }],
    ["a 40 px plain note in insert mode is not", { insertMode: true, height: 40, style: {}, items: 1, canvasColor: "#000" }, { background: "#000", glow: false }],
  ])("background: %s", (_case, input, expected) => {
    expect(applyBg(input)).toEqual(expected);
  });

  it.each([
    ["_0", undefined],
    ["_1", "1.12em"],
    ["_3", "3.12em"],
    ["_7", "7.12em"],
    [undefined, undefined],
  ] as const)("indentation %s shifts by %s", (level, shift) => {
    expect(indentationShift(level)).toBe(shift);
  });
});
