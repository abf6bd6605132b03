// @vitest-environment happy-dom
import { beforeEach, describe, expect, it } from "vitest";
import { HOST_COMMANDS, SERVICE_COMMANDS, type DownloadEvent } from "../contract";
import { BrowserHost } from "./browserHost";
import { installBrowserHost } from "./install";
import { invoke } from "../bridge";
import { onPageEvent } from "../events";
import { downloadAndInstallUpdate, readClipboardText, writeClipboardText } from "../services";
import { initializeStorage, storageGetJson, storageGetString, storageSet } from "../commands";

function install(options?: ConstructorParameters<typeof BrowserHost>[0]): BrowserHost {
  delete window.__TESSIL_INTERNALS__;
  window.__TESSIL_BROWSER_HOST_OPTIONS__ = options;
  installBrowserHost();
  return window.__TESSIL_BROWSER_HOST__!;
}

describe("browser substitute of the host bridge", () => {
  let host: BrowserHost;
  beforeEach(() => {
    host = install({ label: "map-1" });
  });

  it("answers every command of the contract", async () => {
    const required = { task: "frontend", key: "k", value: 1, windowLabel: "w", mapId: "m", windowTitle: "t", url: "https://a.example", text: "x" };
    await initializeStorage();
    for (const cmd of [...HOST_COMMANDS, ...SERVICE_COMMANDS]) {
      const outcome = await invoke(cmd, required).then(
        () => "ok",
        (error: unknown) => String(error),
      );
      expect(outcome, cmd).not.toMatch(/not found/);
    }
  });

  it("installs nothing in a page marked plain", () => {
    delete window.__TESSIL_INTERNALS__;
    delete window.__TESSIL_BROWSER_HOST__;
    window.__TESSIL_PLAIN_BROWSER__ = true;
    try {
      installBrowserHost();
      expect([window.__TESSIL_INTERNALS__, window.__TESSIL_BROWSER_HOST__]).toEqual([undefined, undefined]);
    } finally {
      delete window.__TESSIL_PLAIN_BROWSER__;
    }
  });

  it("does not replace a bridge that a real host installed", () => {
    const before = window.__TESSIL_INTERNALS__;
    installBrowserHost();
    expect(window.__TESSIL_INTERNALS__).toBe(before);
  });

  it.each([
    ["Set_complete", {}, "Command Set_complete not found"],
    ["set_complete", { task: "banana" }, "Invalid task type"],
    ["focus_window", {}, "invalid args `windowLabel` for command `focus_window`: command focus_window missing required key windowLabel"],
    ["storage_get_json", { key: "a" }, "Storage not initialized"],
  ])("rejects %s %j with the host's text", async (cmd, args, message) => {
    await expect(host.invoke(cmd, args)).rejects.toBe(message);
  });

  it("keeps storage records per subfolder and refuses non-text reads as text", async () => {
    await initializeStorage();
    await storageSet("shortcut_configuration", { version: "1.0.0" }, "shortcuts");
    await storageSet("name", "plain");
    expect(await storageGetJson("shortcut_configuration", "shortcuts")).toEqual({ version: "1.0.0" });
    expect(await storageGetJson("shortcut_configuration")).toBeNull();
    expect(await storageGetString("name")).toBe("plain");
    await expect(storageGetString("shortcut_configuration", "shortcuts")).rejects.toMatch(/not a string/);
  });

  it("refuses commands the window's permissions do not grant", async () => {
    host = install({ refused: ["plugin:shell|open"] });
    await expect(invoke("plugin:shell|open", { url: "https://a.example" })).rejects.toBe(
      "Command plugin:shell|open not allowed by ACL",
    );
    expect(host.openedUrls).toEqual([]);
  });

  it("reads back clipboard text and rejects an empty clipboard", async () => {
    await expect(readClipboardText()).rejects.toBe("Clipboard holds no text");
    await writeClipboardText("copied");
    expect(await readClipboardText()).toBe("copied");
  });

  it("streams the scripted download events on the channel, then settles", async () => {
    const events: DownloadEvent[] = [
      { event: "Started", data: { contentLength: 10 } },
      { event: "Progress", data: { chunkLength: 10 } },
      { event: "Finished" },
    ];
    host.updater.downloadEvents = events;
    const seen: DownloadEvent[] = [];
    await downloadAndInstallUpdate(1, (e) => seen.push(e));
    expect(seen).toEqual(events);

    host.updater.installError = "signature did not verify";
    await expect(downloadAndInstallUpdate(1, () => {})).rejects.toBe("signature did not verify");
  });

  it("raises page events the way the host's scripts do", () => {
    const types: string[] = [];
    const stop = onPageEvent("window-type-set", (type) => types.push(type));
    host.raise("window-type-set", "daily-notes");
    stop();
    host.raise("window-type-set", "tasks");
    expect(types).toEqual(["daily-notes"]);
  });

  it("records window operations with their arguments", async () => {
    await invoke("open_last_map", { mapId: "m1", windowTitle: "Plans", forceNewWindow: true });
    expect(host.windowOperations).toEqual([
      { cmd: "open_last_map", args: { mapId: "m1", windowTitle: "Plans", forceNewWindow: true } },
    ]);
    expect(window.__TESSIL_INTERNALS__?.label).toBe("map-1");
  });
});
