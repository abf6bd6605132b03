import { afterEach, describe, expect, inject, it } from "vitest";
import type { Page } from "playwright-core";
import { openBrowser, type Browser } from "./harness/browser";
import { openModulePage, withPageModule } from "./harness/modules";
import { HELPERS_PATH } from "./support/helpersPage";

type Pending = typeof import("../src/stores/dashboardItemPendingChanges");
type Daily = typeof import("../src/stores/dailyNotesAndTaskStateStore");
const PENDING = "/src/stores/dashboardItemPendingChanges.ts";
const DAILY = "/src/stores/dailyNotesAndTaskStateStore.ts";

/** Every key and its stored text in one object store, read through the page's own IndexedDB. */
const readRaw = (page: Page, dbName: string, storeName: string) =>
  page.evaluate(`new Promise((resolve, reject) => {
    const open = indexedDB.open(${JSON.stringify(dbName)});
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const store = open.result.transaction(${JSON.stringify(storeName)}).objectStore(${JSON.stringify(storeName)});
      const keys = store.getAllKeys();
      const values = store.getAll();
      values.onsuccess = () => resolve(Object.fromEntries(keys.result.map((k, i) => [k, values.result[i]])));
    };
  })`) as Promise<Record<string, string>>;

describe("dashboard stores in Chromium's IndexedDB", () => {
  let browser: Browser | undefined;
  afterEach(async () => browser?.close());

  it("writes each field as JSON text at once and restores it after a reload", async () => {
    browser = await openBrowser();
    const { page } = browser;
    // A test page without the app, whose quick access brings the monthly record to this month.
    await openModulePage(page, `${inject("devUrl")}${HELPERS_PATH}`, PENDING);
    await withPageModule(page, PENDING, async (pending: Pending) => {
      await pending.dashboardItemsPendingReady;
      await pending.addItemToPendingChangesStore("folder", { folderId: "f1", name: "Renamed", networkStatus: "offline" });
    });
    await withPageModule(page, DAILY, async (daily: Daily) => {
      await daily.dailyNotesAndTaskReady;
      await daily.setCurrentMonth(4);
    });
    expect(await readRaw(page, "dashboardItemPendingChangesStateDB", "dashboardItemPendingChangesStateStore")).toEqual({
      "dashboardItemPendingChangesStateStore-_persist": '{"version":0}',
      "dashboardItemPendingChangesStateStore-folder": '{"f1":{"name":"Renamed","networkStatus":"offline"}}',
      "dashboardItemPendingChangesStateStore-map": "{}",
    });
    const empty = { month: "", emoji: null, isCreated: false };
    expect(await readRaw(page, "dailyNotesAndTaskStateDB", "dailyNotesAndTaskStateStore")).toEqual({
      "dailyNotesAndTaskStateStore-_persist": '{"version":0}',
      "dailyNotesAndTaskStateStore-currentMonth": "4",
      "dailyNotesAndTaskStateStore-items": JSON.stringify({ currentDailyNotes: empty, currentTasks: empty }),
    });

    await page.reload();
    const folder = await withPageModule(page, PENDING, async (pending: Pending) => {
      await pending.dashboardItemsPendingReady;
      return pending.dashboardItemPendingChangesStateStore.folder;
    });
    const month = await withPageModule(page, DAILY, async (daily: Daily) => {
      await daily.dailyNotesAndTaskReady;
      return daily.dailyNotesAndTaskStateStore.currentMonth;
    });
    const status = await withPageModule(page, "/src/stores/mapDocument.ts", (doc: typeof import("../src/stores/mapDocument")) => ({ ...doc.storeStatus }));
    const restored = { folder, month, status };
    expect(restored).toMatchObject({
      folder: { f1: { name: "Renamed", networkStatus: "offline" } },
      month: 4,
      status: { dailyNotesAndTaskReady: true, dashboardItemsPendingReady: true },
    });
  });

  it("two windows editing offline keep both edits, in storage and in each window", async () => {
    browser = await openBrowser();
    const one = browser.page;
    const two = await browser.context.newPage();
    for (const page of [one, two]) await openModulePage(page, inject("devUrl"), PENDING);
    const edit = (page: Page, folderId: string) =>
      withPageModule(
        page,
        PENDING,
        async (pending: Pending, id: string) => {
          await pending.dashboardItemsPendingReady;
          await pending.addItemToPendingChangesStore("folder", { folderId: id, name: `Renamed ${id}`, networkStatus: "offline" });
        },
        folderId,
      );
    await edit(one, "a");
    await edit(two, "b");
    const both = { a: { name: "Renamed a", networkStatus: "offline" }, b: { name: "Renamed b", networkStatus: "offline" } };
    expect(JSON.parse((await readRaw(one, "dashboardItemPendingChangesStateDB", "dashboardItemPendingChangesStateStore"))["dashboardItemPendingChangesStateStore-folder"]!)).toEqual(both);
    const body = (page: Page) => withPageModule(page, PENDING, (pending: Pending) => pending.offlineEditsBody().folders.map((f) => f.folderId).sort());
    await expect.poll(() => body(one)).toEqual(["a", "b"]);
    expect(await body(two)).toEqual(["a", "b"]);
  });
});
