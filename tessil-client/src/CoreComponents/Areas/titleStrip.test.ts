import { describe, expect, it } from "vitest";
import { showsHint } from "./areaHelper";
import { titleStripOffset } from "./IconAndStamps";

describe("the title strip", () => {
  it.each([
    [undefined, -15.5],
    ["_0", -15.5],
    ["_1", -15.5],
    ["_2", -14.5],
    ["_3", -13.5],
    ["_4", -14.5],
    ["_5", -12.5],
  ] as const)("stands %s px above the top for border thickness %s", (thickness, top) => {
    expect(titleStripOffset(thickness)).toBe(top);
  });
});

describe("the empty-area hint", () => {
  it.each([
    [[], false, true],
    [["s1"], false, false],
    [[], true, false],
  ])("for stacks %j and headline stack %s shows: %s", (encompassingStacks, isAreaAndStack, shown) => {
    expect(showsHint({ encompassingStacks, isAreaAndStack })).toBe(shown);
  });
});
