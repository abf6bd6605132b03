import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ItemClass } from "./Item/noteUtils";
import { StackObj, insertAtIndexPosition } from "./stacks/stackUtils";
import { AreaObj, areaSize, withinBox } from "./Areas/areaUtils";
import { MapUtils } from "./maps/mapUtils";
import { ConnectionObj } from "../utils/factoryFunctions/connection/connections";
import { themeStore } from "../stores/themeStore";
import type { IconnectionNode, NoteItemData } from "../stores/types";

const NOW = new Date("2026-03-01T10:00:00.000Z");
beforeEach(() => {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(NOW);
});
afterEach(() => vi.useRealTimers());

describe("ItemClass", () => {
  it("builds a plain note record with the defaults", () => {
    const item = new ItemClass({ style: { fontSize: 14 } });
    expect(Object.getPrototypeOf(item)).toBe(Object.prototype);
    expect(item).toEqual({
      itemId: expect.stringMatching(/^item_.*:STACK-Default$/),
      type: "Note",
      connections: [],
      content: { slateContent: null, textContent: null },
      lastInteraction: NOW,
      position: { x: 0, y: 0 },
      style: { customWidth: 250, fontSize: 14 },
      delete: false,
      newNote: false,
      role: "Default",
    });
    expect(Object.keys(item.style ?? {})[0]).toBe("customWidth");
  });

  it.each([
    [{ type: "Image" as const, text: "ignored" }, { type: "Image", content: { textContent: "_IMAGE" } }],
    [{ style: { customWidth: 120 } }, { style: { customWidth: 120 } }],
    [{ noteID: "item_given", itemType: "headline" as const }, { itemId: "item_given", role: "headline" }],
    [{ parenType: "AREA" as const, itemType: "titleNote" as const }, { itemId: expect.stringMatching(/:AREA-titleNote$/), role: "titleNote" }],
  ])("%j", (args, expected) => {
    expect(new ItemClass(args)).toMatchObject(expected);
  });
});

describe("StackObj", () => {
  it("rounds halves upward and fills the defaults", () => {
    const stack = new StackObj({ x: 10.5, y: -2.5 });
    expect(stack).toMatchObject({
      position: { x: 11, y: -2 },
      isContainedInArea: "none",
      isTitleNote: false,
      delete: false,
      name: "STACK",
      lastInteraction: NOW,
      lastSync: NOW,
    });
    expect(stack.stackId).toMatch(/^stack_/);
    expect(stack.items).toHaveLength(1);
    expect(stack.items[0]).toMatchObject({ newNote: true, type: "Note", content: { slateContent: null } });
  });

  it.each([
    [{ x: 2.5, y: -2.5 }, { x: 3, y: -2 }],
    [{ x: -0.5, y: 0.49 }, { x: 0, y: 0 }],
  ])("position %j → %j", (position, rounded) => {
    expect(new StackObj(position).position).toEqual(rounded);
  });

  it("keeps the passed list itself and the given identifier, area and flag", () => {
    const items = [new ItemClass()];
    const stack = StackObj({ x: 0, y: 0 }, "stack_given", items, true, "area_1");
    expect(stack.items).toBe(items);
    expect(stack).toMatchObject({ stackId: "stack_given", isTitleNote: true, isContainedInArea: "area_1" });
    expect(StackObj({ x: 0, y: 0 }, undefined, undefined, false, "").isContainedInArea).toBe("none");
  });

  it.each([
    [0, ["x", "a", "b", "c"]],
    [2, ["a", "b", "x", "c"]],
    [3, ["a", "b", "c", "x"]],
    [99, ["a", "b", "c", "x"]],
  ])("insertAtIndexPosition at %i", (index, expected) => {
    const list = ["a", "b", "c"];
    insertAtIndexPosition(list, index, ["x"]);
    expect(list).toEqual(expected);
  });
});

describe("AreaObj", () => {
  it.each([
    ["no size", undefined, 1, false, { width: 400, height: 400 }],
    ["a screen size at zoom 2, not rounded", { width: 301, height: 200 }, 2, false, { width: 150.5, height: 100 }],
    ["a zero width", { width: 0, height: 200 }, 2, false, { width: 400, height: 400 }],
    ["the headline form, whatever the size", { width: 900, height: 900 }, 2, true, { width: 250, height: 100 }],
  ])("size with %s", (_, size, zoom, headline, expected) => {
    expect(areaSize(size, zoom, headline)).toEqual(expected);
  });

  it("builds the record with a copied stack list and no title by default", () => {
    const stacks = ["stack_1"];
    const area = new AreaObj({ x: 1.5, y: 2.4 }, undefined, { isGlowing: true }, { encompassingStack: stacks, useAreaID: "area_given" });
    expect(area).toEqual({
      areaId: "area_given",
      name: "AREA",
      position: { x: 2, y: 2 },
      size: { width: 400, height: 400 },
      style: { isGlowing: true },
      titleNote: null,
      encompassingStacks: ["stack_1"],
      isAreaAndStack: false,
      stamps: [],
      connection: [],
      lastInteraction: NOW,
      lastSync: NOW,
      delete: false,
    });
    expect(area.encompassingStacks).not.toBe(stacks);
  });

  it("gives a headline styled as the first preset on the canvas colour", () => {
    const area = new AreaObj({ x: 0, y: 0 }, undefined, {}, { withHeadlineStack: true, isAreaAndTitle: true });
    const title = area.titleNote as NoteItemData;
    expect(area.isAreaAndStack).toBe(true);
    expect(title.itemId).toMatch(/:AREA-headline$/);
    expect(title).toMatchObject({ newNote: true, role: "headline" });
    expect(title.style).toEqual({ ...themeStore.styleObjects[0], fillColor: "#1E1D1D" });
    expect(title.style?.border).not.toBe(themeStore.styleObjects[0]?.border);
  });

  it("gives a title note with isAreaAndTitle", () => {
    const title = new AreaObj({ x: 0, y: 0 }, undefined, {}, { isAreaAndTitle: true }).titleNote;
    expect(title?.itemId).toMatch(/:AREA-titleNote$/);
    expect(title?.style).toEqual({ customWidth: 250 });
  });

  it.each([
    [{ x: 0, y: 0 }, true],
    [{ x: 10, y: 20 }, true],
    [{ x: 10.01, y: 5 }, false],
    [{ x: 5, y: -0.01 }, false],
  ])("withinBox of a 10 × 20 box at the origin and %j", (position, inside) => {
    expect(withinBox({ x: 0, y: 0, width: 10, height: 20 }, { position })).toBe(inside);
  });
});

describe("ConnectionObj", () => {
  const a: IconnectionNode = { nodeId: "a", parentID: "stack_a", nodeType: "STACK", pointing: true };
  const b: IconnectionNode = { nodeId: "b", parentID: "area_b", nodeType: "AREA", pointing: true };

  it.each([
    ["arrow", true],
    ["line", false],
  ] as const)("%s: copies the first end with pointing %s and keeps the second", (type, pointing) => {
    const connection = new ConnectionObj([a, b], { type });
    expect(connection).toEqual({
      connectionId: "connection_1",
      type,
      from: { ...a, pointing },
      to: b,
      lastInteraction: NOW,
      name: "CONNECTION",
    });
    expect(connection.to).toBe(b);
    expect(a.pointing).toBe(true);
  });

  it("stores isDouble when given", () => {
    expect(ConnectionObj([a, b], { type: "arrow", isDouble: false }).isDouble).toBe(false);
  });
});

describe("MapUtils.Map", () => {
  it("makes a new map record without an identifier", () => {
    const icon = { name: "🗺", type: "emoji", color: "" };
    expect(MapUtils.Map("proposed", "Trip", icon)).toEqual({
      name: "Trip",
      icon,
      stacks: [],
      areas: [],
      previews: [],
      connections: [],
      lastInteraction: NOW,
      lastSync: NOW,
      canvas: { CanvasTransform: "matrix(1, 0, 0, 1, 0, 0)" },
    });
  });
});
