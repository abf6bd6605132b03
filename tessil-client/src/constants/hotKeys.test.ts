import { readFileSync } from "node:fs";
import { describe, expect, it } from "vitest";
import { buildDefaultShortcutConfiguration, isValidShortcutText, SHORTCUT_CATEGORIES } from "./hotKeys";

const inHost = buildDefaultShortcutConfiguration(true);
const inBrowser = buildDefaultShortcutConfiguration(false);

describe("default shortcut configuration", () => {
  it.each([
    ["inside the host", inHost, [4, 6, 22, 17]],
    ["in a plain browser", inBrowser, [4, 5, 22, 17]],
  ])("has the table's entries %s, each in its category", (_where, defaults, counts) => {
    expect(SHORTCUT_CATEGORIES.map((category) => Object.keys(defaults[category]).length)).toEqual(counts);
    for (const category of SHORTCUT_CATEGORIES) {
      for (const data of Object.values(defaults[category])) {
        expect(data.category).toBe(category);
        expect(data).toHaveProperty("alternativeShortcut");
      }
    }
    expect(defaults.isLoading).toBe(false);
    expect(defaults.hasUnsavedChanges).toBe(false);
  });

  it("leaves the desktop search out of a plain browser only", () => {
    expect(inHost.general["Open Custom Desktop Search"]).toMatchObject({ shortcut: "mod+KeyF", isCustomizable: false });
    expect(inBrowser.general).not.toHaveProperty("Open Custom Desktop Search");
  });

  it("marks the four global entries global and the overview host-only", () => {
    expect(Object.values(inHost.global).map((data) => data.isGlobal)).toEqual([true, true, true, true]);
    expect(Object.entries(inHost.global).filter(([, data]) => data.hostOnly).map(([name]) => name)).toEqual(["Open Overview Page"]);
  });

  it.each([
    ["style", "Text Alignment Left", { shortcut: "alt+ArrowLeft", alternativeShortcut: null, isCustomizable: true }],
    ["style", "Font Size Increase", { shortcut: "mod+alt+period", alternativeShortcut: "mod+alt+equal" }],
    ["general", "New Map Modal", { shortcut: "mod+shift+KeyN", alternativeShortcut: "mod+shift+KeyK", isCustomizable: false }],
    ["map", "multiple Note Split", { shortcut: "shift+KeyX", isCustomizable: false }],
    ["map", "Cut", { shortcut: "mod+KeyX", description: "Cut a selected item and save to the clipboard for pasting elsewhere." }],
  ] as const)("%s › %s", (category, action, expected) => {
    expect(inHost[category][action]).toMatchObject(expected);
  });

  it("is the record the host's tests read, key order included", () => {
    const fixture = JSON.parse(readFileSync(new URL("../../../host/tests/fixtures/default_shortcuts.json", import.meta.url), "utf8"));
    const { isLoading: _loading, hasUnsavedChanges: _unsaved, ...config } = inHost;
    expect(fixture.config).toEqual(config);
    expect(Object.keys(fixture.config)).toEqual([...SHORTCUT_CATEGORIES]);
    for (const category of SHORTCUT_CATEGORIES) expect(Object.keys(fixture.config[category])).toEqual(Object.keys(config[category]));
  });
});

describe("key text pattern", () => {
  it.each(["mod+shift+KeyO", "ctrl+KeyQ", "alt+arrowRight", "mod+alt+period", "Digit7", "mod+shift"])("accepts %j", (text) => {
    expect(isValidShortcutText(text)).toBe(true);
  });

  it.each(["", "KeyA+mod", "mod+shift+keya+keyb", "mod++KeyA", "shift+", "mod+ KeyA", "mod+Key-A", "mod+shift+KeyO\n"])("refuses %j", (text) => {
    expect(isValidShortcutText(text)).toBe(false);
  });
});
