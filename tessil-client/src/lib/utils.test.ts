import { describe, expect, it } from "vitest";
import { cn } from "./utils";

describe("cn", () => {
  it.each([
    [["p-2", "p-4"], "p-4"],
    // eslint-disable-next-line no-constant-binary-expression -- a condition as callers write it, here always false
    [["text-sm", false && "hidden", undefined, "font-bold"], "text-sm font-bold"],
    [["bg-red-500", { "bg-blue-500": true, "m-1": false }], "bg-blue-500"],
  ] as const)("%j → %s", (input, expected) => {
    expect(cn(...(input as unknown as string[]))).toBe(expected);
  });
});
