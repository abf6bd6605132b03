import { describe, expect, it } from "vitest";
import { UI_SETTINGS_DEFAULTS, uiSettingsFrom, uiSettingsSchema } from "./uiSettingsValues";

describe("the UI settings' colours", () => {
  it.each([
    ["#12A532", true],
    ["#f54646", true],
    ["#12A53", false],
    ["12A532", false],
    ["#12A532FF", false],
    ["red", false],
    ["#12G532", false],
    ["", false],
  ])("%j passes: %s", (colour, passes) => {
    expect(uiSettingsSchema.safeParse({ ...UI_SETTINGS_DEFAULTS, dashboardColor: colour }).success).toBe(passes);
  });
});

describe("the stored UI settings laid over the defaults", () => {
  it("takes each stored value that passes its rule and ignores the rest", () => {
    expect(uiSettingsFrom({ showActionBar: false, selectionColor: "#000000", dashboardColor: "<b>red</b>", showBackButton: "yes" })).toEqual({
      ...UI_SETTINGS_DEFAULTS,
      showActionBar: false,
      selectionColor: "#000000",
    });
    expect(uiSettingsFrom({})).toEqual(UI_SETTINGS_DEFAULTS);
  });
});
