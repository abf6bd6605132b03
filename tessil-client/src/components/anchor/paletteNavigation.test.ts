import { describe, expect, it } from "vitest";
import { anchorBoxStyle } from "./anchorBox";
import { nextWeight } from "./borderWeights";
import { EMPTY_SLOT, nextSlot, paletteKeyAction, paletteSlots, type PaletteArrow } from "./paletteSlots";

describe("palette slots", () => {
  it.each<[number, PaletteArrow, boolean, number]>([
    [3, "ArrowDown", false, 13],
    [13, "ArrowDown", false, 3],
    [3, "ArrowUp", false, 13],
    [13, "ArrowUp", false, 3],
    [19, "ArrowRight", false, 0],
    [0, "ArrowLeft", false, 19],
    [17, "ArrowRight", true, 19],
    [10, "ArrowRight", true, 15],
    [2, "ArrowLeft", true, 0],
    [12, "ArrowLeft", true, 7],
    [9, "ArrowRight", false, 10],
  ])("from %i, %s (shift %s) gives %i", (from, key, shift, to) => {
    expect(nextSlot(from, key, shift)).toBe(to);
  });

  const key = (k: string, mods: Partial<Record<"shiftKey" | "metaKey" | "ctrlKey", boolean>> = {}) => ({ key: k, shiftKey: false, metaKey: false, ctrlKey: false, ...mods });
  it.each([
    ["ArrowDown", key("ArrowDown"), { kind: "select", index: 13 }],
    ["Shift+ArrowRight", key("ArrowRight", { shiftKey: true }), { kind: "select", index: 8 }],
    ["Enter", key("Enter"), { kind: "enter" }],
    ["Meta+Enter", key("Enter", { metaKey: true }), { kind: "openPicker" }],
    ["Control+Enter", key("Enter", { ctrlKey: true }), { kind: "openPicker" }],
    ["Escape", key("Escape"), { kind: "escape" }],
    ["a", key("a"), { kind: "none" }],
  ])("%s from slot 3", (_, event, action) => {
    expect(paletteKeyAction(event, 3)).toEqual(action);
  });

  it("pads a short palette with empty slots and cuts a long one at 20", () => {
    expect(paletteSlots(["#000"])).toEqual(["#000", ...Array(19).fill(EMPTY_SLOT)]);
    expect(paletteSlots(undefined)).toHaveLength(20);
    expect(paletteSlots(Array(25).fill("#fff"))).toHaveLength(20);
  });
});

describe("border weights", () => {
  it.each([
    ["_0", "ArrowDown", "_1"],
    ["_5", "ArrowDown", "_0"],
    ["_0", "ArrowUp", "_5"],
    ["_3", "ArrowUp", "_2"],
  ] as const)("%s, %s gives %s", (from, key, to) => {
    expect(nextWeight(from, key)).toBe(to);
  });
});

describe("the anchor box", () => {
  it.each([
    ["left", { x: 10, y: 20, midY: 30 }, { left: 10, top: 30, transform: "translate(-108%, -50%)" }],
    ["right", { x: 10, y: 20, midY: 30 }, { left: 10, top: 30, transform: "translate(8%, -50%)" }],
    ["right", { x: 10, y: 20 }, { left: 10, top: 20, transform: "translate(8%, -50%)" }],
    ["left", { x: 10, y: 20, midY: 0 }, { left: 10, top: 20, transform: "translate(-108%, -50%)" }],
  ] as const)("side %s at %o", (side, position, expected) => {
    expect(anchorBoxStyle(position, side)).toEqual({ position: "absolute", zIndex: 300, ...expected });
  });
});
