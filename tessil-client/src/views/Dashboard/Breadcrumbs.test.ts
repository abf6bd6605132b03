import { describe, expect, it } from "vitest";
import { crumbName } from "./Breadcrumbs";

describe("a crumb's name", () => {
  it.each([
    ["Projects", "Projects"],
    ["exactly twenty chars", "exactly twenty chars"],
    ["a name well past twenty characters", "a name well past twe"],
    // Whole characters: an emoji is never cut in half.
    ["🎉".repeat(25), "🎉".repeat(20)],
    ["x".repeat(300), "x".repeat(20)],
    ["", ""],
  ])("%j shows as %j", (name, shown) => {
    expect(crumbName(name)).toBe(shown);
  });
});
