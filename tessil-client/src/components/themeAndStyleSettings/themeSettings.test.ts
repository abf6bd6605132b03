import { describe, expect, it } from "vitest";
import { isModified, themeChangeOf, themeSettingsOf } from "./themeSettings";

const THEME = { canvasBackground: "#1E1D1D", defaultItemWidth: 250, defaultColor: "#ffffff", fontSize: "16px" };
const withValue = (key: string, value: string) => themeSettingsOf(THEME).map((field) => (field.key === key ? { ...field, value } : field));

describe("theme settings", () => {
  it("fills the fields in display order as text", () => {
    expect(themeSettingsOf(THEME).map((field) => [field.label, field.value])).toEqual([
      ["Canvas Background Color", "#1E1D1D"],
      ["Default Item width", "250"],
      ["Default Color (Text & Border)", "#ffffff"],
      ["Font Size", "16px"],
    ]);
  });

  it("counts as modified only while a field differs from its loaded value", () => {
    const loaded = themeSettingsOf(THEME);
    expect([isModified(loaded, withValue("fontSize", "18px")), isModified(loaded, withValue("fontSize", "16px"))]).toEqual([true, false]);
  });

  it.each([
    ["300", { ...THEME, defaultItemWidth: 300 }],
    ["12.5", { ...THEME, defaultItemWidth: 12.5 }],
    ["abc", undefined],
    ["-5", undefined],
    ["0", undefined],
    ["", undefined],
    ["Infinity", undefined],
  ])("width %o sends %o", (width, expected) => {
    expect(themeChangeOf(withValue("defaultItemWidth", width))).toEqual(expected);
  });

  it("sends the font size as typed", () => {
    expect(themeChangeOf(withValue("fontSize", "18"))?.fontSize).toBe("18");
  });
});
