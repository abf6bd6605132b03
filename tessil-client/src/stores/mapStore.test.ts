import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { proxy, subscribe } from "valtio/vanilla";
import { settle, startPage } from "../test/freshStores";
import type { MapData, StackData } from "./types";
import * as mapFixture from "../test/mapFixture";

type Page = Awaited<ReturnType<typeof startPage>>;
let page: Page;

const stackAt = (id: string): StackData => mapFixture.stack(id, []);

beforeEach(async () => {
  page = await startPage();
});
afterEach(() => vi.restoreAllMocks());

describe("store operations as change tracking reads them", () => {
  it("reports [type, path, value, previous]; a splice as per-index sets, a delete and a length set", async () => {
    const store = proxy({ m: { list: ["a", "b", "c"] } });
    const seen: unknown[] = [];
    subscribe(store, (ops) => seen.push(...ops));
    store.m.list.splice(0, 1);
    await settle();
    expect(seen).toEqual([
      ["set", ["m", "list", "0"], "b", "a"],
      ["set", ["m", "list", "1"], "c", "b"],
      ["delete", ["m", "list", "2"], "c"],
      ["set", ["m", "list", "length"], 2, 3],
    ]);
  });
});

describe("load", () => {
  it("replaces both records, filling absent lists and defaults, with dates parsed", async () => {
    const map: MapData = {
      mapId: "m",
      name: "Trip",
      lastInteraction: "2026-03-01T10:00:00.000Z",
      lastSync: "2026-03-01T09:00:00.000Z",
      stacks: [stackAt("stack_1")],
      canvas: { CanvasTransform: "matrix(2, 0, 0, 2, 10, 20)" },
    };
    page.updateCmcsAndCmssWithLoadedMapData("m", { ...map, mapPreview: { url: "u", lastUpdated: "x" } } as MapData);
    await settle();
    expect(page.currentMapContentStore.m).toEqual({ value: { stacks: [stackAt("stack_1")], areas: [], previews: [], connections: [] } });
    expect(page.currentMapStateStore.m).toEqual({
      mapId: "m",
      name: "Trip",
      canvas: map.canvas,
      lastInteraction: new Date("2026-03-01T10:00:00.000Z"),
      lastSync: new Date("2026-03-01T09:00:00.000Z"),
      version: 1,
      needToSync: false,
      isNew: false,
      selected: [],
      outerBoundsOfContent: {
        centerPosition: { x: 0, y: 0 },
        topLeftPosition: { x: 0, y: 0 },
        bottomRightPosition: { x: 0, y: 0 },
      },
      isCalculatingDistance: false,
      initialPosition: { x: 0, y: 0 },
      isEmptyMap: false,
    });
    expect(page.mapEmptyStateStore.m).toBe(false);
    expect(page.isPendingChangesEmpty(page.getPendingChanges("m"))).toBe(true);
  });

  it("logs and changes nothing without map data", () => {
    const log = vi.spyOn(console, "log").mockImplementation(() => {});
    page.updateCmcsAndCmssWithLoadedMapData("m", undefined);
    expect(log).toHaveBeenCalledWith("No map data available for mapId m");
    expect(page.getCmss("m")).toBeNull();
  });
});

describe("reading maps and stamps", () => {
  it("getCurrentMapData gives the state fields present and the live lists", () => {
    page.setCurrentMapStateStoreWithMapData("s", { mapId: "s", name: "Only state" });
    expect(page.getCurrentMapData("s")).toEqual({
      mapId: "s",
      name: "Only state",
      version: 1,
      needToSync: false,
      isNew: false,
      stacks: [],
      areas: [],
      previews: [],
      connections: [],
    });
    page.updateCmcsAndCmssWithLoadedMapData("m", { mapId: "m", name: "M", stacks: [stackAt("stack_1")] });
    expect(page.getCurrentMapData("m").stacks).toBe(page.currentMapContentStore.m!.value.stacks);
    expect(() => page.getCurrentMapData("nope")).toThrow("Map with ID nope does not exist.");
  });

  it("stamps known maps only; a successful sync stamps both with one instant", () => {
    page.setCurrentMapStateStoreWithMapData("m", { mapId: "m", name: "M" });
    const at = new Date("2026-05-05T05:05:05.000Z");
    page.updateLastInteraction("m", at);
    page.updateLastSync("unknown", at);
    expect(page.currentMapStateStore.m!.lastInteraction).toBe(at);
    expect(page.getCmss("unknown")).toBeNull();
    page.updateAfterSuccessfulSync("m");
    const state = page.currentMapStateStore.m!;
    expect(state.lastSync).toEqual(state.lastInteraction);
    expect(state.lastSync).not.toEqual(at);
  });

  it("getUnsyncedMaps lists maps marked new or to sync", () => {
    page.setCurrentMapStateStoreWithMapData("a", { mapId: "a", name: "A", isNew: true });
    page.setCurrentMapStateStoreWithMapData("b", { mapId: "b", name: "B", needToSync: true });
    page.setCurrentMapStateStoreWithMapData("c", { mapId: "c", name: "C" });
    expect(page.getUnsyncedMaps().map((m) => m.mapId)).toEqual(["a", "b"]);
  });
});

describe("syncNewMaps", () => {
  const reply = (name: string): { data: MapData } => ({ data: { mapId: "n", name, stacks: [stackAt("stack_s")] } });

  beforeEach(async () => {
    page.updateCmcsAndCmssWithLoadedMapData("n", { mapId: "n", name: "New", isNew: true, lastInteraction: "2026-01-01T00:00:00.000Z" });
    page.setCurrentMapStateStoreWithMapData("old", { mapId: "old", name: "Old" });
    await settle();
  });

  it("posts each new map and loads the reply, no longer new", async () => {
    const post = vi.fn(async () => reply("From service"));
    await page.syncNewMaps(post);
    expect(post).toHaveBeenCalledTimes(1);
    expect(post).toHaveBeenCalledWith("/api/map", expect.objectContaining({ mapId: "n", name: "New", isNew: true }));
    expect(page.currentMapStateStore.n).toMatchObject({ name: "From service", isNew: false, needToSync: false });
    expect(page.currentMapContentStore.n!.value.stacks[0]!.stackId).toBe("stack_s");
  });

  it.each([
    ["a failed request", () => Promise.reject(new Error("502"))],
    ["a request refused offline", () => Promise.resolve(undefined)],
  ])("keeps the map new after %s", async (_, post) => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    await page.syncNewMaps(post);
    expect(error).toHaveBeenCalledWith("Failed to sync new map:", expect.any(Error));
    expect(page.currentMapStateStore.n!.isNew).toBe(true);
  });

  it("keeps the local content when the map changed while the request was in flight", async () => {
    const post = vi.fn(async () => {
      page.currentMapContentStore.n!.value.stacks.push(stackAt("stack_local"));
      await settle();
      return reply("From service");
    });
    await page.syncNewMaps(post);
    expect(page.currentMapContentStore.n!.value.stacks.map((s) => s.stackId)).toEqual(["stack_local"]);
    expect(page.currentMapStateStore.n).toMatchObject({ name: "New", isNew: false, needToSync: false });
  });
});

describe("content operations", () => {
  beforeEach(async () => {
    page.updateCmcsAndCmssWithLoadedMapData("m", { mapId: "m", name: "M" });
    page.generalStore.mapID = "m";
    await settle();
  });

  it("addNewStack appends to the open map", async () => {
    const { addNewStack } = await import("../utils/mapStoreFN/mapStoreFN_stacks");
    addNewStack([stackAt("stack_a"), stackAt("stack_b")]);
    expect(page.currentMapContentStore.m!.value.stacks.map((s) => s.stackId)).toEqual(["stack_a", "stack_b"]);
  });

  it("createNewImageAndNewStack builds an image stack and adds it only when asked", () => {
    const stack = page.createNewImageAndNewStack({ x: 10.5, y: 3 }, "data:image/png;base64,AA", { width: 120, height: 80 }, { areaId: "area_1" });
    expect(stack).toMatchObject({ position: { x: 11, y: 3 }, isContainedInArea: "area_1", isTitleNote: false });
    expect(stack.items[0]).toMatchObject({
      type: "Image",
      newNote: true,
      style: { customWidth: 120, height: 80 },
      content: {
        textContent: "_IMAGE",
        slateContent: [{ type: "Image", url: "data:image/png;base64,AA", alt: "image data", children: [{ text: "images" }] }],
      },
    });
    expect(page.currentMapContentStore.m!.value.stacks).toEqual([]);
    page.createNewImageAndNewStack({ x: 0, y: 0 }, "data:,", { width: 1, height: 1 }, { addToMap: true });
    expect(page.currentMapContentStore.m!.value.stacks).toHaveLength(1);
  });

  it("createPreview centres a preview on the point, and makes the list when the map has none", async () => {
    const { createPreview } = await import("../utils/mapStoreFN/mapStoreFN_previews");
    delete (page.currentMapContentStore.m!.value as Partial<MapData>).previews;
    createPreview({ x: 300, y: 200 }, { type: "Web Page", link: "https://example.org", title: "Example" }, "m");
    createPreview({ x: 0, y: 0 }, { type: "Map", title: "Other", mapId: "m2" }, "m", { width: 100, height: 51 });
    const [first, second] = page.currentMapContentStore.m!.value.previews;
    expect(first).toMatchObject({
      previewId: expect.stringMatching(/^preview_/),
      type: "Web Page",
      name: "PREVIEW",
      size: { width: 514, height: 321 },
      position: { x: 43, y: 40 },
      style: { border: { thickness: "_0" } },
      scrollPosition: { x: 0, y: 0 },
      connections: [],
      delete: false,
    });
    expect(second).toMatchObject({ type: "Map", position: { x: -50, y: -25 } });
  });
});

describe("setProperty", () => {
  const style = { border: { thickness: "_2" as const }, fillColor: "#000" };

  it("sets a dotted path on a copy, copying only the levels on the path", () => {
    const result = page.setProperty(style, "border.color", "#fff");
    expect(result).toEqual({ border: { thickness: "_2", color: "#fff" }, fillColor: "#000" });
    expect(style).toEqual({ border: { thickness: "_2" }, fillColor: "#000" });
    expect(page.setProperty(style, "formattingOfTheEntireNote.isBold", true)).toMatchObject({ formattingOfTheEntireNote: { isBold: true } });
  });

  it.each(["", "__proto__.polluted", "border.constructor.prototype", "a..b"])("leaves %j unapplied", (path) => {
    const result = page.setProperty(style, path, "x");
    expect(result).toEqual(style);
    expect(result).not.toBe(style);
    expect(Object.getPrototypeOf(result)).toBe(Object.prototype);
    expect(Object.getPrototypeOf(result.border)).toBe(Object.prototype);
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
  });
});
