import { afterEach, describe, expect, it, vi } from "vitest";
import { presetStyle } from "./PseudoItemPreview";

afterEach(() => vi.restoreAllMocks());

describe("a style preset's style", () => {
  it("is the preset's JSON object", () => {
    expect(presetStyle({ name: "p", styleObject: '{"fontSize":18,"border":{"thickness":"_2"}}' })).toEqual({ fontSize: 18, border: { thickness: "_2" } });
  });

  it.each([
    ["text that does not parse", "{fontSize: 18"],
    ["an array", "[1,2]"],
    ["a number", "18"],
    ["null", "null"],
    ["nesting past 128 levels", '{"a":' + "[".repeat(200) + "]".repeat(200) + "}"],
  ])("is empty, with one log line, for %s", (_case, styleObject) => {
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    expect(presetStyle({ name: "p", styleObject })).toEqual({});
    expect(log).toHaveBeenCalledTimes(1);
  });
});
