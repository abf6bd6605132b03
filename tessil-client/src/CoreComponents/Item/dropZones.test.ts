import { describe, expect, it } from "vitest";
import { calculateDropZone, calculateIndentationZone } from "./noteUtils";

describe("where a dropped note lands", () => {
  const target = { top: 100, height: 60, left: 200, width: 70 };

  it.each([
    [129, "above"],
    [149, "above"], // 19 px below the middle
    [151, "below"], // 21 px below the middle
    [500, "below"],
  ] as const)("a pointer at y %i inserts %s", (y, zone) => {
    expect(calculateDropZone(target, { y })).toBe(zone);
  });

  it.each([
    ["without Shift anywhere", 260, false, target, "_0"],
    ["in the first 10 px section", 209, true, target, "_0"],
    ["in the second section", 210, true, target, "_1"],
    ["in the fourth section", 235, true, target, "_3"],
    ["at the right edge", 270, true, target, "_7"],
    ["past the right edge", 400, true, target, "_7"],
    ["left of the target", 150, true, target, "_0"],
    ["on a target narrower than 7 px", 205, true, { left: 200, width: 6 }, "_0"],
  ] as const)("indentation %s", (_case, x, shift, rect, level) => {
    expect(calculateIndentationZone(rect, x, shift)).toBe(level);
  });
});
