import { describe, expect, it } from "vitest";
import { getNextSection, getPreviousSection, moveInGrid, type GridMove, type GridPosition, type SectionLengths } from "./gridMoves";

const lengths = (frequentlyUsed: number, results = 0): SectionLengths => ({ frequentlyUsed, cabana: 40, microsoft: 33, results });
const at = (section: GridPosition["section"], index: number): GridPosition => ({ section, index });

describe("section ring", () => {
  it.each([
    ["frequentlyUsed", "cabana", "microsoft"],
    ["cabana", "microsoft", "frequentlyUsed"],
    ["microsoft", "frequentlyUsed", "cabana"],
    ["results", "frequentlyUsed", "frequentlyUsed"],
    ["", "frequentlyUsed", "frequentlyUsed"],
  ])("%s: next %s, previous %s", (section, next, previous) => {
    expect(getNextSection(section)).toBe(next);
    expect(getPreviousSection(section)).toBe(previous);
  });
});

describe("moves over the three sections (11 a row)", () => {
  it.each<[string, GridMove, GridPosition, number, GridPosition | null]>([
    ["right inside", "right", at("cabana", 3), 5, at("cabana", 4)],
    ["right from the last Cabana", "right", at("cabana", 39), 5, at("microsoft", 0)],
    ["right from the last Microsoft", "right", at("microsoft", 32), 5, at("frequentlyUsed", 0)],
    ["right into an empty Frequently Used", "right", at("microsoft", 32), 0, null],
    ["left from the first Cabana", "left", at("cabana", 0), 5, at("frequentlyUsed", 4)],
    ["left from the first Cabana, nothing frequent", "left", at("cabana", 0), 0, null],
    ["left from the first frequent", "left", at("frequentlyUsed", 0), 5, at("microsoft", 32)],
    ["down inside", "down", at("cabana", 3), 5, at("cabana", 14)],
    ["down from Cabana 35 keeps the column", "down", at("cabana", 35), 5, at("microsoft", 2)],
    ["down into a shorter section takes its last", "down", at("microsoft", 30), 5, at("frequentlyUsed", 4)],
    ["up inside", "up", at("cabana", 14), 5, at("cabana", 3)],
    ["up from Microsoft 3", "up", at("microsoft", 3), 5, at("cabana", 32)],
    ["up from Cabana 0 into a short section is kept in it", "up", at("cabana", 0), 5, at("frequentlyUsed", 0)],
    ["up from Cabana 10 into a short section", "up", at("cabana", 10), 5, at("frequentlyUsed", 4)],
    ["shift+right inside", "jumpRight", at("cabana", 35), 5, at("cabana", 39)],
    ["shift+right past the end", "jumpRight", at("cabana", 36), 5, at("microsoft", 0)],
    ["shift+left inside", "jumpLeft", at("microsoft", 4), 5, at("microsoft", 0)],
    ["shift+left past the start", "jumpLeft", at("microsoft", 3), 5, at("cabana", 39)],
  ])("%s", (_, move, from, frequent, expected) => {
    expect(moveInGrid(move, from, lengths(frequent))).toEqual(expected);
  });
});

describe("moves inside the search results wrap within them", () => {
  it.each<[string, GridMove, number, number, number]>([
    ["right from the last", "right", 29, 30, 0],
    ["left from the first", "left", 0, 30, 29],
    ["down inside", "down", 5, 30, 16],
    ["down past the end goes to the top of the column", "down", 25, 30, 3],
    ["up inside", "up", 16, 30, 5],
    ["up from the top goes to the column's last", "up", 3, 30, 25],
    ["up from the top of a column with no third row", "up", 9, 30, 20],
    ["shift+right past the end", "jumpRight", 27, 30, 0],
    ["shift+left past the start", "jumpLeft", 2, 30, 29],
    ["a single result stays", "right", 0, 1, 0],
  ])("%s", (_, move, from, count, expected) => {
    expect(moveInGrid(move, at("results", from), lengths(5, count))).toEqual(at("results", expected));
  });

  it("has nowhere to go without results", () => {
    expect(moveInGrid("right", at("results", 0), lengths(5, 0))).toBeNull();
  });
});
