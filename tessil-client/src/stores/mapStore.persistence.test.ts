import { afterEach, describe, expect, it, vi } from "vitest";
import { createStore, setMany } from "idb-keyval";
import { rawEntries, settle, startPage, place } from "../test/freshStores";
import type { MapData } from "./types";
import { stack } from "../test/mapFixture";

const STATE = ["currentMapStateDB", "currentMapStateStore"] as const;
const CONTENT = ["currentMapContentDB", "currentMapContentStore"] as const;

const map = (mapId: string, extra: Partial<MapData> = {}): MapData => ({
  mapId,
  name: "Trip",
  lastInteraction: "2026-01-01T00:00:00.000Z",
  lastSync: "2026-01-01T00:00:00.000Z",
  stacks: [{ ...stack("stack_1", [], 1, 2), lastInteraction: new Date("2026-01-01T00:00:00.000Z") }],
  ...extra,
});

afterEach(() => vi.useRealTimers());

describe("persistence of the map stores", () => {
  it("first start: creates both databases at version 1 with their meta keys and reports ready", async () => {
    const page = await startPage();
    expect(page.currentMapStateStore._persist).toMatchObject({ status: "loaded", loaded: true, loading: false });
    expect(page.currentMapContentStore._persist.status).toBe("loaded");
    expect(page.storeStatus).toMatchObject({ mapStateReady: true, mapContentReady: true });
    expect(await rawEntries(...STATE)).toEqual(new Map([["currentMapStateStore-_persist", '{"version":0}']]));
    expect(await rawEntries(...CONTENT)).toEqual(new Map([["currentMapContentStore-_persist", '{"version":0}']]));
    const dbs = await indexedDB.databases();
    expect(dbs.filter((db) => db.name?.startsWith("currentMap")).map((db) => db.version)).toEqual([1, 1]);
  });

  it("stores each map as JSON text and restores it whole after a restart, dates as text", async () => {
    const page = await startPage();
    const id = "6650a1b2-map-with-hyphens";
    page.updateCmcsAndCmssWithLoadedMapData(id, map(id));
    await settle();
    await page.flushMapStores();
    const raw = await rawEntries(...CONTENT);
    const text = raw.get(`currentMapContentStore-${id}`);
    expect(typeof text).toBe("string");
    expect(JSON.parse(text as string)).toEqual({ value: expect.objectContaining({ areas: [], previews: [] }) });
    expect(text).not.toContain("_persist");
    expect(typeof (await rawEntries(...STATE)).get(`currentMapStateStore-${id}`)).toBe("string");

    const next = await startPage({ keepStorage: true });
    expect(next.currentMapContentStore[id]).toBeUndefined(); // restored, observable once used
    expect(next.ensureMapContent(id)?.value.stacks[0]?.stackId).toBe("stack_1");
    expect(next.currentMapStateStore[id]?.lastSync).toBe("2026-01-01T00:00:00.000Z");
    expect(next.getOldestLastSync(id)).toEqual(new Date("2026-01-01T00:00:00.000Z"));
  });

  it("writes a burst of content edits once, through the throttle, and the stamps only after it", async () => {
    const page = await startPage();
    page.updateCmcsAndCmssWithLoadedMapData("m", map("m"));
    await settle();
    await page.flushMapStores();
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "Date"] });
    const write = vi.spyOn(page.IdbTextStore.prototype, "write").mockResolvedValue();
    const stack = page.currentMapContentStore.m!.value.stacks[0]!;
    for (let i = 1; i <= 10; i++) {
      place(stack, { x: 100 + i });
      await settle();
      vi.advanceTimersByTime(50);
    }
    const keysWritten = () => write.mock.calls.map(([puts]) => [...puts.keys()]);
    // the stamps wait for the content they describe, which is still queued
    expect(keysWritten().flat()).toEqual([]);
    vi.advanceTimersByTime(500); // 1000 ms after the first edit
    await settle();
    expect(keysWritten()).toEqual([["currentMapContentStore-m"], ["currentMapStateStore-m"]]);
    expect(JSON.parse(write.mock.calls[0]![0].get("currentMapContentStore-m")!).value.stacks[0].position.x).toBe(110);
    place(stack, { x: 111 });
    await settle();
    vi.advanceTimersByTime(1000);
    await settle();
    expect(write.mock.calls.filter(([puts]) => puts.has("currentMapContentStore-m"))).toHaveLength(2);
  });

  it("a state record of a map whose content is not queued is written at once", async () => {
    const page = await startPage();
    page.updateCmcsAndCmssWithLoadedMapData("m", map("m"));
    await settle();
    await page.flushMapStores();
    const write = vi.spyOn(page.IdbTextStore.prototype, "write").mockResolvedValue();
    page.currentMapStateStore.m!.name = "Renamed";
    await settle();
    expect(write.mock.calls.map(([puts]) => [...puts.keys()])).toEqual([["currentMapStateStore-m"]]);
  });

  it("skips unreadable records, logs them and still restores every good map", async () => {
    await startPage();
    await setMany(
      [
        ["currentMapContentStore-good", JSON.stringify({ value: { stacks: [], areas: [], connections: [], previews: [] } })],
        ["currentMapContentStore-broken", "{not json"],
        ["currentMapContentStore-list", "[1,2]"],
        ["otherStore-x", "{}"],
        ["nohyphen", "{}"],
        ["currentMapContentStore-_persist", '{"version":3}'],
      ],
      createStore(...CONTENT),
    );
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const page = await startPage({ keepStorage: true });
    expect(page.ensureMapContent("good")).toBeDefined();
    expect(Object.keys(page.currentMapContentStore).sort()).toEqual(["_persist", "good"]);
    expect(page.storeStatus.mapContentReady).toBe(true);
    expect(warn).toHaveBeenCalledTimes(4);
    expect((await rawEntries(...CONTENT)).get("currentMapContentStore-_persist")).toBe('{"version":0}');
  });

  it("reaches ready and keeps working in memory without IndexedDB", async () => {
    vi.resetModules();
    const saved = globalThis.indexedDB;
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    Reflect.deleteProperty(globalThis, "indexedDB");
    try {
      const mapStore = await import("./mapStore");
      await mapStore.mapStoresReady;
      expect(mapStore.storeStatus).toMatchObject({ mapStateReady: true, mapContentReady: true });
      mapStore.updateCmcsAndCmssWithLoadedMapData("m", map("m"));
      expect(mapStore.getCurrentMapData("m").stacks).toHaveLength(1);
      expect(error).toHaveBeenCalled();
    } finally {
      globalThis.indexedDB = saved;
    }
  });

  it("keeps working in memory when a write fails, and queues the whole record again", async () => {
    const page = await startPage();
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const write = vi.spyOn(page.IdbTextStore.prototype, "write").mockRejectedValueOnce(new Error("QuotaExceededError"));
    page.updateCmcsAndCmssWithLoadedMapData("m", map("m"));
    await settle();
    await page.flushMapStores();
    expect(error).toHaveBeenCalled();
    place(page.currentMapContentStore.m!.value.stacks[0]!, { y: 9 });
    await settle();
    await page.flushMapStores();
    write.mockRestore();
    const stored = JSON.parse((await rawEntries(...CONTENT)).get("currentMapContentStore-m") as string);
    expect(stored.value.stacks[0].position.y).toBe(9);
  });
});
