import { describe, expect, it } from "vitest";
import { MAX_JSON_DEPTH, parseCappedJson } from "./json";

describe("JSON from outside", () => {
  it.each([
    ['{"a":{"b":[1,2]}}', { a: { b: [1, 2] } }],
    ['"text with { and [ inside"', "text with { and [ inside"],
    ['{"q":"an escaped \\" then ["}', { q: 'an escaped " then [' }],
    ["[".repeat(MAX_JSON_DEPTH) + "]".repeat(MAX_JSON_DEPTH), expect.any(Array)],
  ])("parses %s", (text, value) => {
    expect(parseCappedJson(text)).toEqual(value);
  });

  it.each([
    ["[".repeat(MAX_JSON_DEPTH + 1) + "]".repeat(MAX_JSON_DEPTH + 1)],
    ['{"a":'],
    ["not json"],
  ])("refuses %s", (text) => {
    expect(parseCappedJson(text)).toBeUndefined();
  });
});
