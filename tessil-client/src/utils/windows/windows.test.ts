// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from "vitest";
import { toast } from "sonner";
import type { BrowserHost } from "../host/substitute/browserHost";
import { installBrowserHost } from "../host/substitute/install";
import openMapInWindow from "./openMapInWindow";
import { RECENT_MAPS_KEY, trackMapAccess } from "./recentMaps";

const stored = () => JSON.parse(localStorage.getItem(RECENT_MAPS_KEY) ?? "null") as unknown;
const ids = (count: number, from = 1) => Array.from({ length: count }, (_, i) => `m${i + from}`);

let host: BrowserHost;
beforeEach(() => {
  localStorage.clear();
  vi.spyOn(toast, "error").mockImplementation(() => "");
  vi.spyOn(console, "log").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
  delete window.__TESSIL_INTERNALS__;
  window.__TESSIL_BROWSER_HOST_OPTIONS__ = { label: "main" };
  installBrowserHost();
  host = window.__TESSIL_BROWSER_HOST__!;
});

describe("trackMapAccess", () => {
  it.each<[string, string | null, string, unknown]>([
    ["a first map starts the list", null, "a", ["a"]],
    ["an empty identifier changes nothing", JSON.stringify(["a"]), "", ["a"]],
    ["a repeat moves to the end, once", JSON.stringify(["a", "b", "c"]), "a", ["b", "c", "a"]],
    ["an eleventh distinct map drops the oldest", JSON.stringify(ids(10)), "new", [...ids(9, 2), "new"]],
    ["a value that is not JSON starts afresh", "{not json", "a", ["a"]],
    ["a JSON object starts afresh", JSON.stringify({ a: 1 }), "a", ["a"]],
    ["numbers and duplicates are dropped", JSON.stringify([1, "b", "b", null, "c"]), "a", ["b", "c", "a"]],
    ["ten thousand entries become the newest ten", JSON.stringify(ids(10_000)), "m1", [...ids(9, 9992), "m1"]],
  ])("%s", (_case, before, mapId, after) => {
    if (before !== null) localStorage.setItem(RECENT_MAPS_KEY, before);
    trackMapAccess(mapId);
    expect(stored()).toEqual(after);
  });

  it("logs a stored value it cannot read, and swallows a failing write", () => {
    localStorage.setItem(RECENT_MAPS_KEY, "{not json");
    trackMapAccess("a");
    expect(console.error).toHaveBeenCalledWith("Error reading recent maps from localStorage:", expect.anything());
    const write = vi.spyOn(localStorage, "setItem").mockImplementation(() => {
      throw new Error("quota");
    });
    expect(() => trackMapAccess("b")).not.toThrow();
    expect(console.error).toHaveBeenCalledWith("Failed to track map access:", expect.anything());
    write.mockRestore();
  });
});

describe("openMapInWindow", () => {
  it.each<[string, Parameters<typeof openMapInWindow>, { cmd: string; args: Record<string, unknown> }]>([
    ["a bare identifier, defaults", ["m1"], { cmd: "open_last_map", args: { mapId: "m1", windowTitle: "Tessil", forceNewWindow: false } }],
    [
      "a map address with a title chain asks for the identifier alone",
      ["/map/m1?name=Plans?icon=🧩?iconType=emoji", "Plans"],
      { cmd: "open_last_map", args: { mapId: "m1", windowTitle: "Plans", forceNewWindow: false } },
    ],
    ["daily notes", ["m1", "D", "daily-notes"], { cmd: "open_daily_notes_map", args: { mapId: "m1", windowTitle: "D", forceNewWindow: false } }],
    ["tasks", ["m1", "T", "tasks"], { cmd: "open_tasks_map", args: { mapId: "m1", windowTitle: "T", forceNewWindow: false } }],
    [
      "any other type, in a new window",
      ["m1", "Tessil - Map", "toString", true],
      { cmd: "open_last_map", args: { mapId: "m1", windowTitle: "Tessil - Map", forceNewWindow: true } },
    ],
  ])("%s", async (_case, args, expected) => {
    await openMapInWindow(...args);
    expect(host.windowOperations).toEqual([expected]);
    expect(stored()).toEqual(["m1"]);
  });

  it("records the access before asking the host, and reports a refusal without throwing", async () => {
    host.override("open_last_map", () => {
      expect(stored()).toEqual(["m2"]);
      return Promise.reject("no window");
    });
    await expect(openMapInWindow("/map/m2")).resolves.toBeUndefined();
    expect(console.error).toHaveBeenCalledWith("Error opening map window:", "no window");
    expect(toast.error).toHaveBeenCalledWith("Failed to open map window");
  });
});
