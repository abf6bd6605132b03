import { afterEach, describe, expect, inject, it } from "vitest";
import { openBrowser, type Browser } from "./harness/browser";
import { openModulePage, withPageModule } from "./harness/modules";

type MapStore = typeof import("../src/stores/mapStore");

/** Every key and value of one object store, read through the page's own IndexedDB. */
const readRaw = (dbName: string, storeName: string) => `new Promise((resolve, reject) => {
  const open = indexedDB.open(${JSON.stringify(dbName)});
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const db = open.result;
    const store = db.transaction(${JSON.stringify(storeName)}).objectStore(${JSON.stringify(storeName)});
    const keys = store.getAllKeys();
    const values = store.getAll();
    values.onsuccess = () => resolve({ version: db.version, entries: keys.result.map((k, i) => [k, values.result[i]]) });
  };
})`;

describe("map stores in Chromium's IndexedDB", () => {
  let browser: Browser | undefined;
  afterEach(async () => browser?.close());

  it("writes each map as JSON text and restores it after a reload", async () => {
    browser = await openBrowser();
    const { page } = browser;
    await openModulePage(page, `${inject("devUrl")}/splash.html`, "/src/stores/mapStore.ts");
    await withPageModule(page, "/src/stores/mapStore.ts", async (store: MapStore) => {
      await store.mapStoresReady;
      store.updateCmcsAndCmssWithLoadedMapData("map-with-hyphens", {
        mapId: "map-with-hyphens",
        name: "Trip",
        lastSync: "2026-01-01T00:00:00.000Z",
        stacks: [],
      });
      await new Promise((resolve) => setTimeout(resolve, 0));
      await store.flushMapStores();
    });

    await page.reload();
    const restored = await withPageModule(page, "/src/stores/mapStore.ts", async (store: MapStore) => {
      await store.mapStoresReady;
      return {
        name: store.currentMapStateStore["map-with-hyphens"]?.name,
        lastSync: store.currentMapStateStore["map-with-hyphens"]?.lastSync,
        oldest: store.getOldestLastSync("map-with-hyphens")?.toISOString(),
        ready: { ...store.storeStatus },
      };
    });
    expect(restored).toEqual({
      name: "Trip",
      lastSync: "2026-01-01T00:00:00.000Z",
      oldest: "2026-01-01T00:00:00.000Z",
      ready: { mapStateReady: true, mapContentReady: true, dailyNotesAndTaskReady: false, dashboardItemsPendingReady: false },
    });

    const state = (await page.evaluate(readRaw("currentMapStateDB", "currentMapStateStore"))) as {
      version: number;
      entries: [string, unknown][];
    };
    const content = (await page.evaluate(readRaw("currentMapContentDB", "currentMapContentStore"))) as typeof state;
    expect(state.version).toBe(1);
    expect(state.entries.map(([key]) => key).sort()).toEqual([
      "currentMapStateStore-_persist",
      "currentMapStateStore-map-with-hyphens",
    ]);
    expect(Object.fromEntries(content.entries)).toEqual({
      "currentMapContentStore-_persist": '{"version":0}',
      "currentMapContentStore-map-with-hyphens": JSON.stringify({ value: { stacks: [], areas: [], previews: [], connections: [] } }),
    });
    const stateText = state.entries.find(([key]) => key.endsWith("hyphens"))?.[1];
    expect(typeof stateText).toBe("string");
    expect(JSON.parse(stateText as string)).toMatchObject({ mapId: "map-with-hyphens", lastSync: "2026-01-01T00:00:00.000Z" });
  });
});
