import { IDBFactory } from "fake-indexeddb";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { rawEntries } from "../test/freshStores";
import { IdbTextStore } from "./persistence/idbTextStore";
import * as dashboard from "./dashboardStore";
import { createSnippetMode } from "./modeStore";

describe("dashboardStore operations", () => {
  it.each([
    ["toggleMapFolderSearchView", "searchModal"],
    ["toggleQuickAccessModal", "quickAccessModal"],
    ["toggleMapTextSearchModal", "textSearchModal"],
    ["toggleNewMapModal", "newMapModal"],
    ["toggleShortCutModal", "showShortCutModal"],
    ["toggleThemeModal", "themeStyleShortcutModal"],
    ["toggleTemplateAndSnippetModal", "templateAndSnippetModal"],
  ] as const)("%s inverts %s", (operation, field) => {
    expect(dashboard.dashboardStore[field]).toBe(false);
    dashboard[operation]();
    expect(dashboard.dashboardStore[field]).toBe(true);
    dashboard[operation]();
    expect(dashboard.dashboardStore[field]).toBe(false);
  });

  it("closing the templates and snippets dialog ends snippet creation first", () => {
    dashboard.toggleTemplateAndSnippetModal();
    createSnippetMode.activate();
    dashboard.toggleTemplateAndSnippetModal();
    expect([createSnippetMode.isActive, dashboard.dashboardStore.templateAndSnippetModal]).toEqual([false, false]);
  });

  it("breadcrumbs, the name search query and the text search history", () => {
    dashboard.updateBreadcrumbs([{ folderId: "a", name: "A" }]);
    dashboard.updateBreadcrumbs([{ folderId: "b", name: "B" }]);
    expect(dashboard.dashboardStore.breadcrumbs).toEqual([{ folderId: "b", name: "B" }]);
    dashboard.setMapFolderSearchQuery("plans");
    expect(dashboard.folderSearchQueries.mapFolderSearch).toBe("plans");
    expect(dashboard.mapTextSearchHistory).toEqual({ query: "", result: null });
  });
});

describe("dailyNotesAndTaskStateStore", () => {
  const DB = "dailyNotesAndTaskStateDB";
  const STORE = "dailyNotesAndTaskStateStore";
  const empty = { month: "", emoji: null, isCreated: false };

  async function openPage() {
    vi.resetModules();
    const daily = await import("./dailyNotesAndTaskStateStore");
    const { storeStatus } = await import("./mapDocument");
    await daily.dailyNotesAndTaskReady;
    return { ...daily, storeStatus };
  }

  beforeEach(() => {
    globalThis.indexedDB = new IDBFactory();
    vi.spyOn(console, "error").mockImplementation(() => {});
    vi.spyOn(console, "warn").mockImplementation(() => {});
  });

  it("is created with the local month and empty entries, and keeps its changes across pages", async () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date(2026, 6, 15));
    const first = await openPage();
    vi.useRealTimers();
    expect(first.storeStatus.dailyNotesAndTaskReady).toBe(true);
    expect(first.dailyNotesAndTaskStateStore).toMatchObject({ currentMonth: 6, items: { currentDailyNotes: empty, currentTasks: empty } });
    await first.setCurrentMonth(7);
    await first.setDailyNotesAndTaskItems({ currentDailyNotes: { month: "Aug", emoji: "🌻", isCreated: true }, currentTasks: empty });
    const raw = await rawEntries(DB, STORE);
    expect(Object.fromEntries([...raw].map(([key, text]) => [key, JSON.parse(String(text))]))).toEqual({
      [`${STORE}-currentMonth`]: 7,
      [`${STORE}-items`]: { currentDailyNotes: { month: "Aug", emoji: "🌻", isCreated: true }, currentTasks: empty },
      [`${STORE}-_persist`]: { version: 0 },
    });
    const second = await openPage();
    expect(second.dailyNotesAndTaskStateStore.currentMonth).toBe(7);
    expect(second.dailyNotesAndTaskStateStore.items.currentDailyNotes.emoji).toBe("🌻");
  });

  it("a bad record falls back to its initial value and the good one loads", async () => {
    await new IdbTextStore(DB, STORE).write(new Map([[`${STORE}-currentMonth`, "3"], [`${STORE}-items`, JSON.stringify({ currentTasks: 1 })]]));
    const page = await openPage();
    expect(page.storeStatus.dailyNotesAndTaskReady).toBe(true);
    expect(page.dailyNotesAndTaskStateStore.currentMonth).toBe(3);
    expect(page.dailyNotesAndTaskStateStore.items).toEqual({ currentDailyNotes: empty, currentTasks: empty });
  });
});
