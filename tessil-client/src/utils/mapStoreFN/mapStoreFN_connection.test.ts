import { describe, expect, it } from "vitest";
import {
  connectionIdForPair,
  findConnectionBetween,
  generateConnectionID,
  stringHash,
} from "./mapStoreFN_connection";
import { connectionBetween } from "../../test/mapFixture";

/** Reference hash in exact arithmetic: 31·h + c modulo 2^32, read as signed. */
const referenceHash = (text: string): bigint => {
  let h = 0n;
  for (let i = 0; i < text.length; i++) h = BigInt.asIntN(32, h * 31n + BigInt(text.charCodeAt(i)));
  return h;
};

describe("generateConnectionID", () => {
  it.each([["abc"], [""], ["a"], ["item_00000000-0000-4000-8000-000000000000:STACK-Default"], ["node-1000000"]])(
    "hashes %j as the exact rule does",
    (text) => {
      expect(BigInt(stringHash(text))).toBe(referenceHash(text));
    },
  );

  it.each([
    ["a", "b", "connection_1"],
    ["b", "a", "connection_1"],
    ["abc", "", "connection_96354"],
    ["x", "x", "connection_0"],
    [
      "item_00000000-0000-4000-8000-000000000000:STACK-Default",
      "area_00000000-0000-4000-8000-000000000001",
      "connection_591064827",
    ],
    // hashes 2114398666 and −2139596634: the difference lies above 2^31 and is not wrapped
    ["node-10", "node-1000000", "connection_4253995300"],
  ])("(%j, %j) → %s", (a, b, id) => {
    expect(generateConnectionID(a, b)).toBe(id);
  });
});

const conn = connectionBetween;

describe("connection identifier collisions", () => {
  // ("a", "b") and ("b", "c") both hash to connection_1.
  const ab = conn("connection_1", "a", "b");
  const bcFree = conn("connection_2", "b", "c");

  it.each([
    ["the pair's own connection, either order", [ab], "b", "a", ab],
    ["not another pair's connection under the same identifier", [ab], "b", "c", undefined],
    ["a pair stored under a free identifier", [ab, bcFree], "c", "b", bcFree],
    ["nothing in an empty list", [], "a", "b", undefined],
  ])("findConnectionBetween finds %s", (_, list, a, b, expected) => {
    expect(findConnectionBetween(a, b, list)).toBe(expected);
  });

  it.each([
    ["the hash identifier when free", [], "b", "c", "connection_1"],
    ["the pair's existing identifier", [ab], "a", "b", "connection_1"],
    ["the next unused number on a true collision", [ab], "b", "c", "connection_2"],
    ["skipping numbers already taken", [ab, conn("connection_2", "p", "q")], "c", "b", "connection_3"],
    ["the identifier the pair already has after a collision", [ab, bcFree], "b", "c", "connection_2"],
  ])("connectionIdForPair gives %s", (_, list, a, b, expected) => {
    expect(connectionIdForPair(a, b, list)).toBe(expected);
  });
});
