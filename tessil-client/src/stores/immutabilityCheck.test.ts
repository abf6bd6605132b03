import { beforeEach, describe, expect, it, vi } from "vitest";
import { settle, startPage } from "../test/freshStores";
import { takeImmutabilityViolations } from "./immutabilityCheck";
import { stack as stackFixture } from "../test/mapFixture";
import type { StackData } from "./types";

let page: Awaited<ReturnType<typeof startPage>>;
const stack = () => page.currentMapContentStore.m!.value.stacks[0]! as StackData & Record<string, unknown>;

beforeEach(async () => {
  page = await startPage();
  page.updateCmcsAndCmssWithLoadedMapData("m", { mapId: "m", name: "m", stacks: [stackFixture("s", [])] });
  await settle();
});

describe("the change-tracking subscription in tests", () => {
  it.each([
    ["a field replaced with setField", () => page.setField(stack(), "position", { x: 1, y: 2 }), []],
    ["a date or a primitive assigned", () => Object.assign(stack(), { lastInteraction: new Date(), isContainedInArea: null }), []],
    ["a plain object assigned to a field", () => void (stack().position = { x: 1, y: 2 }), ["a field set to an object that is not frozen: m.value.stacks.0.position"]],
    [
      "a write into a value assigned unfrozen",
      () => {
        stack().extra = { x: 1 };
        (stack().extra as { x: number }).x = 2;
      },
      ["a field set to an object that is not frozen: m.value.stacks.0.extra", "a write below an entity field: m.value.stacks.0.extra.x"],
    ],
  ])("%s", async (_, write, expected) => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    write();
    await settle();
    expect(takeImmutabilityViolations()).toEqual(expected);
    expect(error.mock.calls.filter(([text]) => text === "Immutable entity values broken:").length).toBe(expected.length);
    error.mockRestore();
  });

  it("throws on a write into a stored value rather than changing it", () => {
    expect(() => {
      (stack().position as { x: number }).x = 5;
    }).toThrow(TypeError);
    expect(stack().position).toEqual({ x: 0, y: 0 });
  });
});
