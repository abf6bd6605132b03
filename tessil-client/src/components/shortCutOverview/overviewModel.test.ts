import { describe, expect, it } from "vitest";
import { buildDefaultShortcutConfiguration, SHORTCUT_CATEGORIES, type ShortcutConfig } from "../../constants/hotKeys";
import { detectShortcutConflicts } from "../../stores/shortcutConfigStore";
import { deepClone } from "../../utils/helpers/deepClone";
import { countChanges, inConflict, OVERVIEW_SECTIONS, revertTo, sectionRows, startingValues } from "./overviewModel";

const defaults = (): ShortcutConfig => deepClone(buildDefaultShortcutConfiguration(true));

describe("sections and search", () => {
  it("lists the four categories in order", () => {
    expect(OVERVIEW_SECTIONS.map((section) => section.category)).toEqual([...SHORTCUT_CATEGORIES]);
  });

  it.each<[string, Record<string, string[]>]>([
    [
      "NOTE",
      {
        global: ["Open Current Daily Notes"],
        general: [],
        map: ["Stack Selected Note Items", "Create New Note Below", "Create New Note Below without previous style", "Create New Note Above", "multiple Note Split"],
        style: [],
      },
    ],
    ["uNDo", { global: [], general: [], map: ["Undo"], style: [] }],
    ["[.*", { global: [], general: [], map: [], style: [] }],
  ])("the term %j leaves by name, letter case ignored", (term, expected) => {
    const config = defaults();
    const found = Object.fromEntries(SHORTCUT_CATEGORIES.map((category) => [category, sectionRows(config, category, term).map((row) => row.name)]));
    expect(found).toEqual(expected);
  });

  it("rows carry what the cells need; the global section shows no descriptions", () => {
    const config = defaults();
    config.global["Open Current Tasks"]!.description = "ignored";
    expect(sectionRows(config, "global", "tasks")).toEqual([
      { name: "Open Current Tasks", shortcut: "mod+alt+shift+KeyT", alternativeShortcut: null, description: undefined, customizable: true },
    ]);
    expect(sectionRows(config, "map", "Cut")[0]).toMatchObject({ customizable: false, description: expect.stringContaining("Cut a selected") });
  });
});

describe("counting and putting back changes", () => {
  it("counts each changed field once, and revert puts every field back, a none staying none", () => {
    const config = defaults();
    const start = startingValues(config);
    config.map["Wrap Text"]!.shortcut = "mod+KeyJ";
    config.map["Wrap Text"]!.alternativeShortcut = "mod+KeyK";
    config.style["Apply Fade"]!.shortcut = "mod+KeyL";
    config.style["Apply Fade"]!.shortcut = "mod+shift+KeyD"; // back to the start: no change
    config.global["Focus Last Map"]!.alternativeShortcut = "mod+KeyY";
    expect(countChanges(start, config)).toBe(3);
    revertTo(start, config);
    expect(countChanges(start, config)).toBe(0);
    expect(config).toEqual(defaults());
  });

  it("the defaults hold one conflict, between the two actions on mod+alt+shift+KeyS", () => {
    const conflicts = detectShortcutConflicts(defaults());
    expect(conflicts).toHaveLength(1);
    const marked = SHORTCUT_CATEGORIES.flatMap((category) =>
      Object.keys(defaults()[category]).filter((action) => inConflict(conflicts, category, action)),
    );
    expect(marked).toEqual(["Focus Last Map", "Open ActionBar Sequence Picker"]);
  });
});
