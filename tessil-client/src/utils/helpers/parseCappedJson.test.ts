import { describe, expect, it } from "vitest";
import { parseCappedJson } from "./parseCappedJson";

describe("JSON from outside", () => {
  it.each([
    ['{"a":{"b":[1,2]}}', { a: { b: [1, 2] } }],
    ['"text with { and [ inside"', "text with { and [ inside"],
    ['{"q":"an escaped \\" then ["}', { q: 'an escaped " then [' }],
    ["[".repeat(128) + "]".repeat(128), expect.any(Array)],
  ])("parses %s", (text, value) => {
    expect(parseCappedJson(text)).toEqual(value);
  });

  it.each([
    ["[".repeat(129) + "]".repeat(129), /deeper than 128/],
    ['{"a":', /JSON/],
    ["not json", /JSON/],
  ])("refuses %s", (text, error) => {
    expect(() => parseCappedJson(text)).toThrow(error);
  });
});
