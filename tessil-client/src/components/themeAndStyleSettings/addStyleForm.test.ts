import { beforeEach, describe, expect, it } from "vitest";
import { addStyleSchema, includeOptionsOf, initialFormValues, newStyleShortcutOf, styleObjectOf } from "./addStyleForm";
import { resetShortcuts } from "../../stores/shortcutConfigStore";
import type { Style } from "../../stores/types";

const STYLE: Style = { fontSize: 20, textColor: "#ff0000" };

describe("the add-style-shortcut form", () => {
  beforeEach(() => resetShortcuts());

  it("offers the keys the note's style has, checked, and shows the other six disabled", () => {
    const { available, unavailable } = includeOptionsOf(STYLE);
    expect([available.map((option) => option.label), unavailable.map((option) => option.key)]).toEqual([
      ["Font Size", "Text Color"],
      ["border", "fillColor", "faded", "isTask", "formattingOfTheEntireNote", "textAlignment"],
    ]);
    expect(includeOptionsOf(undefined)).toEqual({ available: [], unavailable: [] });
  });

  it.each([
    ["both checked, override on", { fontSize: true, textColor: true }, true, { fontSize: 20, textColor: "#ff0000" }],
    ["override off adds override false", { fontSize: true, textColor: true }, false, { fontSize: 20, textColor: "#ff0000", override: false }],
    ["an unchecked key is left out", { fontSize: true, textColor: false }, true, { fontSize: 20 }],
    ["a checked key the note lacks is left out", { fontSize: true, border: true }, true, { fontSize: 20 }],
  ])("%s", (_case, overrideOptions, override, expected) => {
    expect(styleObjectOf({ overrideOptions, override }, STYLE)).toEqual(expected);
  });

  it("builds the record it sends", () => {
    const values = { ...initialFormValues(), title: "Red", shortcut: "mod+alt+KeyY", overrideOptions: { textColor: true } };
    expect(newStyleShortcutOf(values, STYLE)).toEqual({ name: "Red", shortcut: "mod+alt+KeyY", alternativeShortcut: "", styleObject: '{"textColor":"#ff0000"}', isActive: true });
  });

  it.each([
    ["valid", {}, {}],
    ["empty name, shortcut and location", { title: "", shortcut: "", styleLocation: "" }, { title: "Required", shortcut: "Required", styleLocation: "Required" }],
    ["used shortcuts", { shortcut: "mod+shift+KeyI", alternativeShortcut: "MOD+SHIFT+keyi" }, { shortcut: "Shortcut is already in use", alternativeShortcut: "Shortcut is already in use" }],
  ])("validation: %s", (_case, change, errors) => {
    const result = addStyleSchema.safeParse({ ...initialFormValues(), title: "Red", shortcut: "mod+alt+KeyY", ...change });
    const messages = Object.fromEntries((result.error?.issues ?? []).map((issue) => [String(issue.path[0]), issue.message]));
    expect(messages).toEqual(errors);
  });
});
