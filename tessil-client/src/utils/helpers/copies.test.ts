import { describe, expect, it } from "vitest";
import { proxy } from "valtio";
import { deepClone } from "./deepClone";
import { deepCopy } from "./deepCopy";
import { pick, splitByFirstSpace } from "./pick";
import { filterArrayInPlace, filterArrayWithKey } from "./ValtioUtils";
import { toEpochMs } from "./dates";

const when = new Date("2026-01-02T03:04:05.678Z");

describe("deepClone", () => {
  it("copies lists, records and dates apart from the original", () => {
    const original = { a: [1, { b: when }], c: { d: "x" }, e: null, f: undefined };
    const copy = deepClone(original);
    expect(copy).toEqual(original);
    expect(copy.a).not.toBe(original.a);
    expect(copy.a[1]).not.toBe(original.a[1]);
    const date = (copy.a[1] as { b: Date }).b;
    expect(date).toBeInstanceOf(Date);
    expect(date).not.toBe(when);
    expect(date.getTime()).toBe(when.getTime());
    expect(Object.getPrototypeOf(copy.c)).toBe(Object.prototype);
  });

  it("walks observable store proxies into plain records", () => {
    const store = proxy({ stack: { items: [{ id: 1, at: when }] } });
    const copy = deepClone(store);
    expect(copy).toEqual({ stack: { items: [{ id: 1, at: when }] } });
    copy.stack.items[0]!.id = 2;
    expect(store.stack.items[0]!.id).toBe(1);
  });

  it("never copies prototype keys of outside input", () => {
    const hostile = JSON.parse('{"style":{"__proto__":{"polluted":true},"constructor":{"prototype":{"bad":1}},"prototype":1,"fillColor":"#fff"}}');
    const copy = deepClone(hostile) as { style: Record<string, unknown> };
    expect(copy.style).toEqual({ fillColor: "#fff" });
    expect(Object.getPrototypeOf(copy.style)).toBe(Object.prototype);
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
    expect(Object.prototype.hasOwnProperty.call(Object.prototype, "polluted")).toBe(false);
  });
});

describe("small helpers", () => {
  it("deepCopy turns dates into text and drops fields without a value", () => {
    expect(deepCopy({ at: when, gone: undefined, list: [1] })).toEqual({ at: "2026-01-02T03:04:05.678Z", list: [1] });
  });

  it("pick keeps a missing field as a key without a value", () => {
    const picked = pick({ a: 1, b: 2 } as { a: number; b: number; c?: number }, ["a", "c"]);
    expect(picked).toEqual({ a: 1, c: undefined });
    expect(Object.keys(picked)).toEqual(["a", "c"]);
  });

  it.each([
    ["/todo buy milk", ["/todo", "buy milk"]],
    ["/todo", ["/todo", ""]],
    ["", ["", ""]],
    [" lead", ["", "lead"]],
  ])("splitByFirstSpace(%j)", (text, expected) => {
    expect(splitByFirstSpace(text)).toEqual(expected);
  });

  it.each([
    [["a", "b", "a"], ["a"], ["b"], ["a", "a"]],
    [["a", "b", "c"], ["c", "a"], ["b"], ["c", "a"]],
    [["a"], ["z"], ["a"], []],
  ])("filterArrayInPlace(%j, %j)", (source, values, left, removed) => {
    const list = [...source];
    expect(filterArrayInPlace(list, values)).toEqual(removed);
    expect(list).toEqual(left);
  });

  it("filterArrayInPlace of no list returns [] and changes nothing", () => {
    expect(filterArrayInPlace(undefined, ["a"])).toEqual([]);
  });

  it("filterArrayWithKey removes every record whose field is listed, in place", () => {
    const records = [{ id: "a" }, { id: "b" }, { id: "a" }, { id: "c" }];
    const same = records;
    filterArrayWithKey(["a", "c"], records, "id");
    expect(same).toEqual([{ id: "b" }]);
  });

  it.each([
    [when, when.getTime()],
    ["2026-01-02T03:04:05.678Z", when.getTime()],
    [undefined, Number.NaN],
    ["garbage", Number.NaN],
  ])("toEpochMs(%j)", (value, ms) => {
    expect(toEpochMs(value)).toBe(ms);
  });
});
