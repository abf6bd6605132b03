import { describe, expect, it } from "vitest";
import { columnCount } from "./columnCount";

describe("columns of the card grid", () => {
  it.each([
    [640, 200, 8, 3],
    [150, 200, 8, 1],
    [208 * 4 - 8, 200, 8, 4],
    [208 * 4 - 9, 200, 8, 3],
    [0, 200, 8, 1],
    [640, 0, 8, 1],
    [640, -10, 8, 1],
    [Number.NaN, 200, 8, 1],
  ])("%d px with %d px items and %d px gaps: %d", (width, item, gap, columns) => {
    expect(columnCount(width, item, gap)).toBe(columns);
  });
});
