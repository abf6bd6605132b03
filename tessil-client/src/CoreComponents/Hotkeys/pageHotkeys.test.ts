// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { dashboardStore } from "../../stores/dashboardStore";
import { generalStore } from "../../stores/generalStore";
import type { QuickAccessOperations } from "../../hooks/dashboard/useQuickAccess";
import { HAND_OVER_DELAY_MS, listenForWindowType } from "./HostShortcutCoordinator";
import { generalHotkeysTable, globalHotkeysTable } from "./pageHotkeys";

const styleAction = vi.hoisted(() => vi.fn());
vi.mock("../CMS/styleActions", () => ({ handleStyleAction: styleAction }));
const { handleGlobalStyleHotkeys, themeHotkeysTable } = await import("./themeHotkeys");

const quickAccess = (): QuickAccessOperations & { calls: string[] } => {
  const calls: string[] = [];
  return { calls, handleQuickOpenActions: (section) => calls.push(section), handleFocusLastMap: () => calls.push("focus") };
};

describe("global table", () => {
  const run = (inHost: boolean) => {
    const operations = quickAccess();
    const table = globalHotkeysTable(inHost, operations);
    for (const name of ["Open Current Daily Notes", "Open Current Tasks", "Focus Last Map"]) table[name]!.action();
    return { table, calls: operations.calls };
  };
  it("runs the quick-access operations in a browser", () => {
    expect(run(false).calls).toEqual(["currentDailyNotes", "currentTasks", "focus"]);
  });
  it("does nothing inside the host, keeping the keys' defaults suppressed; the overview page is the host's alone", () => {
    const { table, calls } = run(true);
    expect(calls).toEqual([]);
    expect(Object.values(table).every((p) => p.shouldPreventDefault)).toBe(true);
    expect(table["Open Overview Page"]!.isGlobalShortcut).toBe(true);
    expect(table["Focus Last Map"]).toMatchObject({ shortcut: "mod+alt+shift+s", isCustomizable: false });
  });
});

describe("general table", () => {
  beforeEach(() => {
    Object.assign(dashboardStore, { searchModal: false, newMapModal: false, mapFolderSearchFromShortcut: false });
    generalStore.customDesktopSearch.isActive = false;
  });

  it("has the desktop search only inside the host, toggling the find bar", () => {
    expect(generalHotkeysTable(false)["Open Custom Desktop Search"]).toBeUndefined();
    generalHotkeysTable(true)["Open Custom Desktop Search"]!.action();
    expect(generalStore.customDesktopSearch.isActive).toBe(true);
  });

  it("closes the new-map dialog for the name search", () => {
    dashboardStore.newMapModal = true;
    generalHotkeysTable(false)["Show Map Folder Search"]!.action();
    expect(dashboardStore).toMatchObject({ newMapModal: false, mapFolderSearchFromShortcut: true, searchModal: true });
  });
});

describe("theme table", () => {
  afterEach(() => styleAction.mockClear());
  const shortcut = (styleObject: string, isActive = true, name = "Red", main: string | null = "mod+alt+KeyA") => ({
    name,
    shortcut: main,
    alternativeShortcut: null,
    styleObject,
    isActive,
  });

  it.each([
    ['{"fillColor":"red"}', true, [{ style: { fillColor: "red" }, ops: { override: true } }]],
    ['{"fillColor":"red","override":false}', true, [{ style: { fillColor: "red" }, ops: { override: false } }]],
    ['{"fillColor":"red"}', false, []],
    ["not json", true, []],
    ["[1,2]", true, []],
    ["7", true, []],
    ["[".repeat(200) + "]".repeat(200), true, []],
  ])("%s, active %s", (styleObject, isActive, applied) => {
    handleGlobalStyleHotkeys(shortcut(styleObject, isActive));
    expect(styleAction.mock.calls.map(([args]) => args)).toEqual(applied);
  });

  it("binds each named style shortcut once, the later replacing the earlier", () => {
    expect(themeHotkeysTable(null, "m")).toEqual({});
    expect(themeHotkeysTable({ userGlobalStyles: {} }, "m")).toEqual({});
    const table = themeHotkeysTable(
      { userGlobalStyles: { styleShortcuts: [shortcut("{}", true, "A", "mod+KeyA"), shortcut("{}", true, "A", "mod+KeyB"), shortcut("{}", true, "B", null)] } },
      "m",
    );
    expect(Object.entries(table).map(([name, p]) => [name, p.shortcut])).toEqual([
      ["A", "mod+KeyB"],
      ["B", null],
    ]);
  });
});

describe("host hand-over", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());
  const raise = (detail?: string) => window.dispatchEvent(new CustomEvent("window-type-set", { detail }));

  it.each([
    ["daily-notes", ["currentDailyNotes"]],
    ["tasks", ["currentTasks"]],
    ["last-map", ["focus"]],
    ["overview", []],
    ["unknown", []],
    [undefined, []],
  ])("%s", (type, expected) => {
    const operations = quickAccess();
    const stop = listenForWindowType(operations);
    raise(type);
    vi.advanceTimersByTime(HAND_OVER_DELAY_MS - 1);
    expect(operations.calls).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(operations.calls).toEqual(expected);
    stop();
    raise(type);
    vi.advanceTimersByTime(HAND_OVER_DELAY_MS);
    expect(operations.calls).toEqual(expected);
  });
});
