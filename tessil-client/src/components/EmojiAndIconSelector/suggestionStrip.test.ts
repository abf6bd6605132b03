import { describe, expect, it } from "vitest";
import { folderSuggestedIcons, mapSuggestedIcons } from "../../utils/constants";
import { drawSuggestions, moveInStrip, type StripMove } from "./suggestionStrip";

/** A repeatable source of numbers in [0, 1). */
const seeded = (seed: number) => () => {
  seed = (seed * 16807) % 2147483647;
  return (seed - 1) / 2147483646;
};

describe("drawSuggestions", () => {
  it.each([
    ["map", mapSuggestedIcons, "1f5fa"],
    ["folder", folderSuggestedIcons, "1f4c2"],
  ])("a %s strip starts with %s and holds seven different emoji", (_, list, first) => {
    for (const seed of [1, 7, 42, 1234]) {
      const drawn = drawSuggestions(list, seeded(seed));
      expect(drawn[0]!.unified.toLowerCase()).toBe(first);
      expect(new Set(drawn.map((entry) => entry.icon)).size).toBe(7);
    }
  });

  it("draws from the whole rest of the list, last entries included", () => {
    expect(drawSuggestions([0, 1, 2, 3, 4, 5, 6, 7, 8, 9], () => 0.999)).toEqual([0, 9, 1, 2, 3, 4, 5]);
    expect(drawSuggestions([0, 1, 2, 3, 4, 5, 6, 7, 8, 9], () => 0)).toEqual([0, 1, 2, 3, 4, 5, 6]);
  });

  it.each([[[]], [["a"]], [["a", "b", "c"]]])("keeps every entry of a short list %j", (list) => {
    expect([...drawSuggestions(list, seeded(3))].sort()).toEqual([...list].sort());
  });
});

describe("moveInStrip over seven entries", () => {
  it.each<[StripMove, number, number]>([
    ["right", 3, 4],
    ["right", 6, 0],
    ["left", 0, 6],
    ["left", 4, 3],
    ["jumpRight", 1, 6],
    ["jumpRight", 2, 0],
    ["jumpLeft", 5, 0],
    ["jumpLeft", 6, 1],
    ["jumpLeft", 1, 0],
  ])("%s from %i lands on %i", (move, from, to) => {
    expect(moveInStrip(move, from, 7)).toBe(to);
  });
});
