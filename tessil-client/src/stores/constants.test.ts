import { describe, expect, it } from "vitest";
import { cSLATE_PLACEHOLDER, cBorderWeight, cIndentation, cMODKEYS, cSelectedContentType } from "./constants";

describe("model constants", () => {
  it("keeps the texts other parts match on exactly", () => {
    expect(cSLATE_PLACEHOLDER.stamp).toBe("New Stamp ");
    expect(cBorderWeight).toEqual(["_0", "_1", "_2", "_3", "_4", "_5"]);
    expect(cIndentation.at(-1)).toBe("_7");
    expect(cMODKEYS).toEqual({ MacOS: "meta", Windows: "Control", Linux: "Control", UNIX: "Control" });
    expect(Object.keys(cSelectedContentType)).toEqual(["item", "area", "connection", "preview"]);
  });
});
