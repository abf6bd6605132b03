import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installMemoryLocalStorage, stubPageNavigator } from "../../../../src/test/session";
import { logout } from "./logout";
import { SESSION_KEYS, setStorage } from "./storage";

describe("logout", () => {
  let storage: Storage;
  let lines: unknown[][];
  beforeEach(() => {
    storage = installMemoryLocalStorage();
    for (const key of SESSION_KEYS) setStorage(key, `${key}-value`);
    setStorage("tessil-recent-maps", ["m1"]);
    lines = [];
    vi.spyOn(console, "log").mockImplementation((...args) => void lines.push(args));
    vi.spyOn(console, "error").mockImplementation((...args) => void lines.push(args));
  });
  afterEach(() => {
    vi.restoreAllMocks();
    vi.unstubAllGlobals();
  });

  it.each([
    ["the host closes the other windows", () => Promise.resolve(null), ["🔄 Closing all windows except main window"]],
    ["the host command fails", () => Promise.reject("refused"), ["🔄 Closing all windows except main window", "❌ Failed to close windows:"]],
  ])("clears the session and loads the entry page when %s", async (_name, answer, logged) => {
    const invoke = vi.fn(answer);
    vi.stubGlobal("__TESSIL_INTERNALS__", { invoke });
    const nav = stubPageNavigator("/map/m1");
    await logout();
    expect(invoke).toHaveBeenCalledWith("close_all_windows_except_current", {});
    expect(SESSION_KEYS.filter((key) => storage.getItem(key) !== null)).toEqual([]);
    expect(storage.getItem("tessil-recent-maps")).not.toBeNull();
    expect(lines.map((args) => args[0])).toEqual(logged);
    expect(nav.loads).toEqual(["/desktop-entry"]);
  });
});
