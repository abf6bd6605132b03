// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from "vitest";
import type { ShortcutCategoryConfig, ShortcutConfigData } from "../../constants/hotKeys";
import { hotKeysStore, type HotkeyProps, type HotkeysProps, type HotkeyTables } from "../../stores/hotKeysStore";
import { arrangeCategory, combineTables, findMatchingShortcut, findShortcutIn, registrationsOf } from "./arrangement";

const act = (shortcut: string | null, alternativeShortcut: string | null = null, extra: Partial<HotkeyProps> = {}): HotkeyProps => ({
  shortcut,
  alternativeShortcut,
  action: vi.fn(),
  isCustomizable: true,
  shouldPreventDefault: true,
  ...extra,
});
const conf = (shortcut: string, alternativeShortcut: string | null = null): ShortcutConfigData => ({ shortcut, alternativeShortcut, category: "global" });
const keysOf = (hotkeys: HotkeysProps) => Object.entries(hotkeys).map(([text, p]) => [text, p.label, p.alternativeShortcut]);

describe("arrangeCategory", () => {
  it.each<[string, HotkeysProps, ShortcutCategoryConfig, (string | null | undefined)[][]]>([
    ["configured keys replace a customisable action's", { A: act("mod+KeyA", "mod+KeyB") }, { A: conf("mod+KeyC", "mod+KeyD") }, [["mod+KeyC", "A", "mod+KeyD"]]],
    ["empty texts keep the table's", { A: act("mod+KeyA", "mod+KeyB") }, { A: conf("", null) }, [["mod+KeyA", "A", "mod+KeyB"]]],
    ["an empty alternative keeps the table's", { A: act("mod+KeyA", "mod+KeyB") }, { A: conf("mod+KeyC", "") }, [["mod+KeyC", "A", "mod+KeyB"]]],
    [
      "a fixed action keeps the table's keys",
      { "Focus Last Map": act("mod+alt+shift+s", null, { isCustomizable: false }) },
      { "Focus Last Map": conf("mod+KeyQ", "mod+KeyW") },
      [["mod+alt+shift+s", "Focus Last Map", null]],
    ],
    ["without an entry, the table's keys", { A: act("mod+KeyA") }, {}, [["mod+KeyA", "A", null]]],
    ["the later of two actions with one main text keeps it", { A: act("mod+KeyA"), B: act("mod+KeyA", "mod+KeyB") }, {}, [["mod+KeyA", "B", "mod+KeyB"]]],
    ["an action without main keys is not bound", { A: act(null, "mod+KeyB") }, {}, []],
  ])("%s", (_, table, configured, expected) => {
    expect(keysOf(arrangeCategory(table, configured).hotkeys)).toEqual(expected);
  });

  it("gives each configured action a runtime entry: the configured entry with the action", () => {
    const table = { A: act("mod+KeyA"), B: act("mod+KeyB") };
    const { runtime } = arrangeCategory(table, { A: conf("mod+KeyC") });
    expect(Object.keys(runtime)).toEqual(["A"]);
    expect(runtime.A).toEqual({ ...conf("mod+KeyC"), action: table.A.action });
  });
});

const tables = (partial: Partial<HotkeyTables>): HotkeyTables => ({
  generalHotkeys: {},
  itemHotkeys: {},
  themeHotkeys: {},
  mapHotkeys: {},
  globalHotkeys: {},
  ...partial,
});

describe("combineTables and registrationsOf", () => {
  it("orders general, item, theme, map, global; a later table takes the main text; global-only entries are left out", () => {
    const combined = combineTables(
      tables({
        globalHotkeys: { "mod+shift+p": act("mod+shift+p", null, { label: "Open Overview Page", isGlobalShortcut: true }), "mod+alt+shift+s": act("mod+alt+shift+s", null, { label: "Focus" }) },
        mapHotkeys: { "mod+alt+KeyA": act("mod+alt+KeyA", null, { label: "Map" }) },
        themeHotkeys: { "mod+alt+KeyA": act("mod+alt+KeyA", null, { label: "Theme" }) },
        itemHotkeys: { "mod+alt+KeyA": act("mod+alt+KeyA", null, { label: "Task" }), "mod+KeyB": act("mod+KeyB", null, { label: "Bold" }) },
        generalHotkeys: { "mod+shift+KeyN": act("mod+shift+KeyN", "mod+shift+KeyK", { label: "New", shouldPreventDefault: false }) },
      }),
    );
    expect(combined.map((p) => p.label)).toEqual(["New", "Bold", "Map", "Open Overview Page", "Focus"]);
    const rows = registrationsOf(combined).map(({ row }) => [row.label, row.keys, row.preventDefault]);
    expect(rows).toEqual([
      ["New", ["mod+shift+KeyN"], false],
      ["New", ["mod+shift+KeyK"], false],
      ["Bold", ["mod+KeyB"], true],
      ["Map", ["mod+alt+KeyA"], true],
      ["Focus", ["mod+alt+shift+s"], true],
    ]);
  });
});

describe("findMatchingShortcut", () => {
  const entry = act("mod+shift+alt+KeyD", null, { label: "written in order" });
  const other = act("mod+alt+shift+KeyE", "Shift + D", { label: "other order" });
  beforeEach(() => {
    hotKeysStore.themeHotkeys = { [entry.shortcut!]: entry, [other.shortcut!]: other };
  });
  const press = (code: string, key: string, mods: Partial<KeyboardEventInit> = {}) => new KeyboardEvent("keydown", { code, key, ...mods });

  it.each<[string, KeyboardEvent | string, string | undefined]>([
    ["Ctrl+Alt+Shift+KeyD", press("KeyD", "D", { ctrlKey: true, altKey: true, shiftKey: true }), "written in order"],
    ["Ctrl+Alt+Shift+KeyE, written alt before shift", press("KeyE", "E", { ctrlKey: true, altKey: true, shiftKey: true }), undefined],
    ["no code: the character", press("", "D", { shiftKey: true }), "other order"],
    ["a text, blanks and case ignored", "MOD + Shift + Alt + keyd", "written in order"],
    ["an empty text", "", undefined],
  ])("%s", (_, eventOrText, label) => {
    expect(findMatchingShortcut("themeHotkeys", eventOrText)?.label).toBe(label);
  });

  it("reads the table it is given", () => {
    expect(findShortcutIn({}, "mod+shift+alt+KeyD")).toBeUndefined();
  });
});
