// @vitest-environment happy-dom
import { beforeEach, describe, expect, it } from "vitest";
import { getLocallyStoredSettings, LOCALLY_STORED_SETTINGS_KEY, setLocallyStoredSettings } from "./locallyStoredSettings";

beforeEach(() => localStorage.clear());

describe("locally stored settings", () => {
  it.each([
    ["nothing stored", null],
    ["text that is not JSON", "{nope"],
    ["a JSON array", "[false]"],
    ["JSON null", "null"],
    ["a JSON number", "7"],
  ])("give the defaults with %s, and a later write stores a clean record", (_case, stored) => {
    if (stored !== null) localStorage.setItem(LOCALLY_STORED_SETTINGS_KEY, stored);
    expect(getLocallyStoredSettings()).toEqual({ showMapFolderSearchTip: true });
    setLocallyStoredSettings({ showMapFolderSearchTip: false });
    expect(JSON.parse(localStorage.getItem(LOCALLY_STORED_SETTINGS_KEY)!)).toEqual({ showMapFolderSearchTip: false });
  });

  it("lay stored fields over the defaults and merge writes into what is stored", () => {
    localStorage.setItem(LOCALLY_STORED_SETTINGS_KEY, JSON.stringify({ laterField: 3 }));
    expect(getLocallyStoredSettings()).toEqual({ showMapFolderSearchTip: true, laterField: 3 });
    setLocallyStoredSettings({ showMapFolderSearchTip: false });
    expect(getLocallyStoredSettings()).toEqual({ showMapFolderSearchTip: false, laterField: 3 });
  });

  it("refuse a write without fields", () => {
    expect(() => setLocallyStoredSettings()).toThrow("Props must be passed.");
  });
});
