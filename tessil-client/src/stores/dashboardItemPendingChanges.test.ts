import { IDBFactory } from "fake-indexeddb";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { rawEntries } from "../test/freshStores";
import { IdbTextStore } from "./persistence/idbTextStore";

const DB = "dashboardItemPendingChangesStateDB";
const STORE = "dashboardItemPendingChangesStateStore";

/** One page (window) of the app: a fresh instance of the store module on the shared database. */
async function openPage() {
  vi.resetModules();
  const pending = await import("./dashboardItemPendingChanges");
  const { storeStatus } = await import("./mapDocument");
  await pending.dashboardItemsPendingReady;
  return { ...pending, storeStatus };
}

const stored = async () => {
  const raw = await rawEntries(DB, STORE);
  return Object.fromEntries([...raw].map(([key, text]) => [key, JSON.parse(String(text))]));
};

beforeEach(() => {
  globalThis.indexedDB = new IDBFactory();
  vi.spyOn(console, "error").mockImplementation(() => {});
  vi.spyOn(console, "warn").mockImplementation(() => {});
});

describe("addItemToPendingChangesStore", () => {
  type Edit = Record<string, unknown>;
  it.each<[string, Edit[], Record<string, Edit>]>([
    ["a new identifier adds every field but the identifier", [{ folderId: "f", name: "A", networkStatus: "offline" }], { f: { name: "A", networkStatus: "offline" } }],
    ["an equal value changes nothing", [{ folderId: "f", name: "A", networkStatus: "offline" }, { folderId: "f", name: "A" }], { f: { name: "A", networkStatus: "offline" } }],
    ["renaming twice keeps one entry with the second name", [{ folderId: "f", name: "A", networkStatus: "offline" }, { folderId: "f", name: "B", networkStatus: "offline" }], { f: { name: "B", networkStatus: "offline" } }],
    ["a second quick-access toggle leaves only the network state", [{ folderId: "f", isInQuickAccess: true, networkStatus: "offline" }, { folderId: "f", isInQuickAccess: false, networkStatus: "offline" }], { f: { networkStatus: "offline" } }],
    ["a different boolean that empties the entry removes it", [{ folderId: "f", isInQuickAccess: true }, { folderId: "f", isInQuickAccess: false }], {}],
    ["fields of another edit are added", [{ folderId: "f", name: "A", networkStatus: "online" }, { folderId: "f", isInQuickAccess: true }], { f: { name: "A", networkStatus: "online", isInQuickAccess: true } }],
    ["offline is never replaced by online", [{ folderId: "f", name: "A", networkStatus: "offline" }, { folderId: "f", isInQuickAccess: true, networkStatus: "online" }], { f: { name: "A", networkStatus: "offline", isInQuickAccess: true } }],
    ["online becomes offline", [{ folderId: "f", name: "A", networkStatus: "online" }, { folderId: "f", name: "B", networkStatus: "offline" }], { f: { name: "B", networkStatus: "offline" } }],
    ["an edit without its identifier is ignored", [{ name: "A", networkStatus: "offline" }, { mapId: "m", name: "A" }], {}],
  ])("%s", async (_name, edits, expected) => {
    const page = await openPage();
    for (const edit of edits) await page.addItemToPendingChangesStore("folder", edit);
    expect(page.dashboardItemPendingChangesStateStore.folder).toEqual(expected);
    expect((await stored())[`${STORE}-folder`]).toEqual(expected);
  });
});

describe("the other operations", () => {
  it("remove, look up, resolve and reset; an unknown identifier changes nothing", async () => {
    const page = await openPage();
    await page.addItemToPendingChangesStore("folder", { folderId: "f", name: "Renamed", networkStatus: "offline" });
    await page.addItemToPendingChangesStore("map", { mapId: "m", isInQuickAccess: true, networkStatus: "online" });
    expect(page.itemInPendingChangesStore("map", "m")).toEqual({ isInQuickAccess: true, networkStatus: "online" });
    expect(page.itemInPendingChangesStore("map", "nope")).toBeUndefined();
    expect(page.resolveItemWithPendingChanges({ folderId: "f", name: "Old", isInQuickAccess: false })).toEqual({ folderId: "f", name: "Renamed", isInQuickAccess: false });
    // A map in a folder carries its folder's identifier too.
    expect(page.resolveItemWithPendingChanges({ mapId: "m", folderId: "f", name: "Map", isInQuickAccess: false })).toEqual({ mapId: "m", folderId: "f", name: "Map", isInQuickAccess: true });
    const untouched = { mapId: "other", name: "Map" };
    expect(page.resolveItemWithPendingChanges(untouched)).toBe(untouched);
    await page.removeSingleItemFromStore("folder", "nope");
    await page.removeSingleItemFromStore("map", "m");
    expect(page.dashboardItemPendingChangesStateStore.map).toEqual({});
    await page.resetDashboardItemsPendingChanges();
    expect(page.dashboardItemPendingChangesStateStore).toMatchObject({ folder: {}, map: {} });
    expect(await stored()).toEqual({ [`${STORE}-folder`]: {}, [`${STORE}-map`]: {}, [`${STORE}-_persist`]: { version: 0 } });
  });

  it("a confirmed write drops only the fields it carried, and entries recorded meanwhile stay", async () => {
    const page = await openPage();
    await page.addItemToPendingChangesStore("folder", { folderId: "f", name: "A", networkStatus: "offline" });
    await page.addItemToPendingChangesStore("folder", { folderId: "g", name: "G", networkStatus: "offline" });
    const body = page.offlineEditsBody();
    expect(body).toEqual({ folders: [{ folderId: "f", name: "A" }, { folderId: "g", name: "G" }], maps: [] });
    // While the request is out: f is renamed again, h and an online edit of a map are recorded.
    await page.addItemToPendingChangesStore("folder", { folderId: "f", name: "B", networkStatus: "offline" });
    await page.addItemToPendingChangesStore("folder", { folderId: "h", isInQuickAccess: true, networkStatus: "offline" });
    await page.addItemToPendingChangesStore("map", { mapId: "m", name: "M", networkStatus: "online" });
    await page.confirmOfflineEdits(body);
    expect(page.dashboardItemPendingChangesStateStore.folder).toEqual({ f: { name: "B", networkStatus: "offline" }, h: { isInQuickAccess: true, networkStatus: "offline" } });
    expect(page.dashboardItemPendingChangesStateStore.map).toEqual({ m: { name: "M", networkStatus: "online" } });
    expect((await stored())[`${STORE}-folder`]).toEqual(page.dashboardItemPendingChangesStateStore.folder);
  });

  it("a failed update: without an answer the entry goes offline, refused it drops what was sent", async () => {
    const page = await openPage();
    await page.addItemToPendingChangesStore("folder", { folderId: "f", name: "A", networkStatus: "online" });
    await page.addItemToPendingChangesStore("folder", { folderId: "g", name: "G", networkStatus: "online" });
    await page.failPendingEdit("folder", "f", { name: "A" }, false);
    await page.failPendingEdit("folder", "g", { name: "G" }, true);
    expect(page.dashboardItemPendingChangesStateStore.folder).toEqual({ f: { name: "A", networkStatus: "offline" } });
    expect(page.hasOfflineEdits(page.dashboardItemPendingChangesStateStore)).toBe(true);
  });
});

describe("persistence", () => {
  it("restores what an earlier page stored and reports ready", async () => {
    const first = await openPage();
    await first.addItemToPendingChangesStore("map", { mapId: "m", name: "M", networkStatus: "offline" });
    const second = await openPage();
    expect(second.storeStatus.dashboardItemsPendingReady).toBe(true);
    expect(second.dashboardItemPendingChangesStateStore.map).toEqual({ m: { name: "M", networkStatus: "offline" } });
  });

  it.each([
    ["not JSON", "{oops"],
    ["not an object", "[1,2]"],
    ["an entry that is not an object", JSON.stringify({ f: "renamed" })],
  ])("a record that is %s falls back to empty; the good record loads", async (_name, text) => {
    const db = new IdbTextStore(DB, STORE);
    await db.write(new Map([[`${STORE}-folder`, text], [`${STORE}-map`, JSON.stringify({ m: { name: "M", networkStatus: "offline" } })]]));
    const page = await openPage();
    expect(page.storeStatus.dashboardItemsPendingReady).toBe(true);
    expect(page.dashboardItemPendingChangesStateStore.folder).toEqual({});
    expect(page.dashboardItemPendingChangesStateStore.map).toEqual({ m: { name: "M", networkStatus: "offline" } });
  });

  it("two pages editing offline keep each other's entries, in storage and in memory", async () => {
    const one = await openPage();
    const two = await openPage();
    await one.addItemToPendingChangesStore("folder", { folderId: "f", name: "From one", networkStatus: "offline" });
    await two.addItemToPendingChangesStore("folder", { folderId: "g", name: "From two", networkStatus: "offline" });
    const both = { f: { name: "From one", networkStatus: "offline" }, g: { name: "From two", networkStatus: "offline" } };
    expect((await stored())[`${STORE}-folder`]).toEqual(both);
    // The other page re-reads on the broadcast.
    await vi.waitFor(() => expect(one.dashboardItemPendingChangesStateStore.folder).toEqual(both));
    expect(two.dashboardItemPendingChangesStateStore.folder).toEqual(both);
    // A removal by one page deletes an entry only while it is still what that page removed.
    await one.addItemToPendingChangesStore("folder", { folderId: "g", name: "Changed by one", networkStatus: "offline" });
    await vi.waitFor(() => expect(two.dashboardItemPendingChangesStateStore.folder.g).toEqual({ name: "Changed by one", networkStatus: "offline" }));
  });
});

describe("mergePendingEntries", () => {
  it("drops a removed entry only when the stored one is unchanged", async () => {
    const { mergePendingEntries } = await openPage();
    const before = { a: { name: "A" }, b: { name: "B" } };
    const stored = { a: { name: "A" }, b: { name: "B by another window" }, c: { name: "C" } };
    expect(mergePendingEntries(stored, before, {})).toEqual({ b: { name: "B by another window" }, c: { name: "C" } });
    expect(mergePendingEntries(undefined, {}, { a: { name: "A" } })).toEqual({ a: { name: "A" } });
  });
});
