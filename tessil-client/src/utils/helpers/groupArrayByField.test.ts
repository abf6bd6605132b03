import { describe, expect, it } from "vitest";
import { groupArrayByField } from "./groupArrayByField";

describe("groupArrayByField", () => {
  it("keeps keys and elements in order of first appearance, integer-like keys too", () => {
    const list = [
      { p: "s2", n: 1 },
      { p: "10", n: 2 },
      { p: "s2", n: 3 },
      { p: "1", n: 4 },
    ];
    expect([...groupArrayByField(list, "p")].map(([key, group]) => [key, group.map((e) => e.n)])).toEqual([
      ["s2", [1, 3]],
      ["10", [2]],
      ["1", [4]],
    ]);
  });
});
