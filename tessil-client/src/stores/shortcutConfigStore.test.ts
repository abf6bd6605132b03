// @vitest-environment happy-dom
import MockAdapter from "axios-mock-adapter";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { BrowserHost, type BrowserHostOptions } from "../utils/host/substitute/browserHost";

// Each test loads the store afresh, inside the host or in a plain browser as `env` says.
const env = vi.hoisted(() => ({ inHost: true }));
const toastError = vi.hoisted(() => vi.fn());
vi.mock("sonner", () => ({ toast: { error: toastError, success: vi.fn(), loading: vi.fn(), dismiss: vi.fn() } }));
vi.mock("quillo-common-components", async (importOriginal) => {
  const actual = await importOriginal<typeof import("quillo-common-components")>();
  return Object.defineProperty({ ...actual }, "RUNNING_IN_HOST", { get: () => env.inHost, enumerable: true });
});

type Store = typeof import("./shortcutConfigStore");
type Pkg = typeof import("quillo-common-components");

const RECORD_KEY = "shortcuts/shortcut_configuration";
const SESSION = {
  account: { id: "a1" },
  user: { id: "u1" },
  tokens: { access: { token: "access-1", expires: "2999-01-01T00:00:00.000Z" }, refresh: { token: "refresh-1", expires: "2999-01-01T00:00:00.000Z" } },
};

interface Page {
  store: Store;
  pkg: Pkg;
  host: BrowserHost | undefined;
  service: MockAdapter;
}

interface PageOptions {
  inHost?: boolean;
  host?: BrowserHostOptions;
  signedIn?: boolean;
  /** What GET /api/shortcuts/config answers: [status, body]. */
  answer?: [number, unknown];
}

async function openPage(options: PageOptions = {}): Promise<Page> {
  env.inHost = options.inHost ?? true;
  vi.resetModules();
  localStorage.clear();
  delete window.__TESSIL_INTERNALS__;
  const host = env.inHost ? new BrowserHost(options.host) : undefined;
  if (host) window.__TESSIL_INTERNALS__ = host;
  const pkg = await import("quillo-common-components");
  vi.spyOn(pkg.pageNavigator, "load").mockImplementation(() => undefined);
  if (options.signedIn ?? true) pkg.storeSession(SESSION as never);
  const service = new MockAdapter(pkg.apiClient);
  service.onGet("/api/shortcuts/config").reply(...(options.answer ?? [200, { data: null }]));
  const store = await import("./shortcutConfigStore");
  return { store, pkg, host, service };
}

type Entries = Record<string, Record<string, Record<string, unknown>>>;
const stored = (host: BrowserHost | undefined) => host?.storage.get(RECORD_KEY) as { version: string; config: Entries; timestamp: number } | undefined;
const commands = (host: BrowserHost | undefined, cmd: string) => host?.calls.filter((call) => call.cmd === cmd) ?? [];
const categoriesOf = (store: Store) => {
  const { isLoading: _l, hasUnsavedChanges: _u, ...config } = store.shortcutConfigStore;
  return JSON.parse(JSON.stringify(config));
};

// Every test loads the modules again; the first load transforms them, which can be slow on a busy machine.
vi.setConfig({ testTimeout: 20_000 });
beforeAll(async () => {
  await import("./shortcutConfigStore");
}, 60_000);

let errors: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  toastError.mockClear();
  errors = vi.spyOn(console, "error").mockImplementation(() => undefined);
  vi.spyOn(console, "log").mockImplementation(() => undefined);
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("mergeWithDefaults", () => {
  it("walks the defaults: missing actions keep theirs, unknown ones and fields are dropped, wrong types keep the default's field", async () => {
    const { store } = await openPage();
    const before = Object.getOwnPropertyNames(Object.prototype);
    const given = JSON.parse(`{
      "style": {"Headline": {"shortcut": "mod+KeyH", "alternativeShortcut": "mod+KeyJ", "extra": 1}, "Made Up": {"shortcut": "x"}},
      "map": {"Cut": {"shortcut": 123, "category": null, "isCustomizable": "yes", "description": 5, "alternativeShortcut": 7},
              "__proto__": {"polluted": true}, "constructor": {"shortcut": "mod+KeyC"}},
      "global": {"Focus Last Map": {"shortcut": "mod+alt+KeyL", "isGlobal": false, "category": "style"}},
      "__proto__": {"general": {}}
    }`);
    const merged = store.mergeWithDefaults(given);
    const defaults = store.mergeWithDefaults(undefined);

    expect(merged.style.Headline).toEqual({ ...defaults.style.Headline, shortcut: "mod+KeyH", alternativeShortcut: "mod+KeyJ" });
    expect(merged.style).not.toHaveProperty("Made Up");
    expect(merged.map.Cut).toEqual(defaults.map.Cut);
    expect(merged.global["Focus Last Map"]).toEqual({ ...defaults.global["Focus Last Map"], shortcut: "mod+alt+KeyL", isGlobal: false, category: "global" });
    expect(Object.keys(merged.map)).toEqual(Object.keys(defaults.map));
    expect(Object.getOwnPropertyNames(Object.prototype)).toEqual(before);
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
  });

  it.each([null, "text", [], 5])("gives the defaults for %j", async (given) => {
    const { store } = await openPage();
    expect(store.mergeWithDefaults(given)).toEqual(categoriesOf(store));
  });
});

describe("updateShortcut", () => {
  it.each([
    ["a refused pattern", "map", "Wrap Text", "shortcut", "KeyA+mod", false, "Invalid shortcut format: KeyA+mod"],
    ["an empty text", "map", "Wrap Text", "alternativeShortcut", "", false, "Invalid shortcut format: "],
    ["keys another entry has", "style", "Task", "shortcut", "mod+shift+KeyO", false, "Shortcut combination already taken!"],
    ["keys another entry has as its alternative", "map", "Wrap Text", "alternativeShortcut", "MOD+shift+keyk", false, "Shortcut combination already taken!"],
    ["the same keys in another order", "style", "Task", "shortcut", "shift+mod+KeyO", true, undefined],
    ["an entry's own current keys", "general", "Show Map Folder Search", "shortcut", "mod+shift+KeyO", true, undefined],
    ["an unknown action", "map", "Fly", "shortcut", "mod+KeyY", false, undefined],
    ["an unknown category", "canvas", "Cut", "shortcut", "mod+KeyY", false, undefined],
    ["an inherited name", "map", "constructor", "shortcut", "mod+KeyY", false, undefined],
  ])("with %s", async (_case, category, action, field, text, accepted, toastText) => {
    const { store } = await openPage();
    const before = categoriesOf(store);
    expect(store.updateShortcut(category, action, field as "shortcut", text)).toBe(accepted);
    expect(store.shortcutConfigStore.hasUnsavedChanges).toBe(accepted);
    if (accepted) expect((store.shortcutConfigStore as unknown as Entries)[category]![action]![field]).toBe(text);
    else expect(categoriesOf(store)).toEqual(before);
    if (toastText === undefined) expect(toastError).not.toHaveBeenCalled();
    else expect(toastError).toHaveBeenCalledWith(toastText);
  });

  it("sets the runtime entry too, and getShortcut answers it with its action", async () => {
    const { store } = await openPage();
    const action = vi.fn();
    store.runtimeShortcutStore.map["Wrap Text"] = { ...store.shortcutConfigStore.map["Wrap Text"]!, action };
    expect(store.updateShortcut("map", "Wrap Text", "shortcut", "mod+alt+KeyW")).toBe(true);
    expect(store.getShortcut("map", "Wrap Text")).toMatchObject({ shortcut: "mod+alt+KeyW", action });
    expect(store.getShortcut("map", "Undo")).toMatchObject({ shortcut: "mod+KeyZ" });
    expect(store.getShortcut("map", "Fly")).toBeUndefined();
  });
});

describe("isShortcutUsed", () => {
  it.each([
    ["MOD + shift+keyo", [], true],
    ["mod+shift+keyo", ["general", "Show Map Folder Search"], false],
    ["mod+alt+comma", [], true],
    ["   ", [], false],
    ["", [], false],
    ["mod+alt+shift+KeyS", ["global", "Focus Last Map"], true],
    ["mod+KeyQ", [], false],
  ] as [string, string[], boolean][])("%j leaving out %j → %s", async (text, leaveOut, used) => {
    const { store } = await openPage();
    expect(store.isShortcutUsed(text, ...leaveOut)).toBe(used);
  });
});

describe("detectShortcutConflicts and resetShortcuts", () => {
  it("finds the one conflict of the defaults, and an entry whose two texts are equal", async () => {
    const { store } = await openPage();
    expect(store.detectShortcutConflicts()).toEqual([
      {
        shortcut: "mod+alt+shift+keys",
        conflicts: [
          { category: "global", action: "Focus Last Map" },
          { category: "map", action: "Open ActionBar Sequence Picker" },
        ],
      },
    ]);
    const state = store.mergeWithDefaults({ style: { Task: { shortcut: "mod+alt+KeyQ", alternativeShortcut: "MOD+alt+KeyQ" } } });
    expect(store.detectShortcutConflicts(state)).toContainEqual({
      shortcut: "mod+alt+keyq",
      conflicts: [
        { category: "style", action: "Task" },
        { category: "style", action: "Task" },
      ],
    });
  });

  it("resets one category or all four and marks the store unsaved", async () => {
    const { store } = await openPage();
    const defaults = categoriesOf(store);
    store.updateShortcut("map", "Wrap Text", "shortcut", "mod+alt+KeyW");
    store.updateShortcut("style", "Task", "shortcut", "mod+alt+KeyQ");
    store.shortcutConfigStore.hasUnsavedChanges = false;
    store.resetShortcuts("map");
    expect(store.shortcutConfigStore.hasUnsavedChanges).toBe(true);
    expect(categoriesOf(store).map).toEqual(defaults.map);
    expect(store.shortcutConfigStore.style.Task!.shortcut).toBe("mod+alt+KeyQ");
    store.resetShortcuts();
    expect(categoriesOf(store)).toEqual(defaults);
  });
});

/** A scripted host failure: the command rejects with `text`. */
const fail = (text: string) => () => {
  throw text;
};
const customRecord = (config: unknown) => ({ [RECORD_KEY]: { version: "1.0.0", config, timestamp: 1 } });

describe("loadShortcutConfig inside the host", () => {
  it("writes the defaults once on a first start and has only the main window re-register", async () => {
    for (const label of ["main", "daily-notes"]) {
      const { store, host } = await openPage({ host: { label } });
      await store.loadShortcutConfig();
      expect(commands(host, "storage_set")).toHaveLength(1);
      expect(commands(host, "storage_set")[0]!.args).toMatchObject({ key: "shortcut_configuration", subdir: "shortcuts" });
      const record = stored(host)!;
      expect(record.version).toBe("1.0.0");
      expect(Number.isInteger(record.timestamp)).toBe(true);
      expect(record.config).toEqual(categoriesOf(store));
      expect(commands(host, "update_global_shortcuts")).toHaveLength(label === "main" ? 1 : 0);
      expect(store.shortcutConfigStore).toMatchObject({ isLoading: false, hasUnsavedChanges: false });
    }
  });

  it.each([
    ["a stored record", { map: { "Wrap Text": { shortcut: "mod+alt+KeyW", alternativeShortcut: null, category: "map" } } }],
    ["a record lacking a category and with an unknown action", { map: { "Wrap Text": { shortcut: "mod+alt+KeyW" }, Fly: { shortcut: "x" } }, general: {} }],
  ])("merges %s over the defaults and writes nothing", async (_case, config) => {
    const { store, host } = await openPage({ host: { storage: customRecord(config) } });
    await store.loadShortcutConfig();
    expect(store.shortcutConfigStore.map["Wrap Text"]!.shortcut).toBe("mod+alt+KeyW");
    expect(store.shortcutConfigStore.map).not.toHaveProperty("Fly");
    expect(Object.keys(store.shortcutConfigStore.style)).toHaveLength(17);
    expect(commands(host, "storage_set")).toHaveLength(0);
    expect(store.shortcutConfigStore).toMatchObject({ isLoading: false, hasUnsavedChanges: false });
  });

  it("takes the service's copy over the defaults (not over the local copy) and saves it once", async () => {
    const local = customRecord({ style: { Task: { shortcut: "mod+alt+KeyQ", alternativeShortcut: null, category: "style" } } });
    const served = { map: { "Wrap Text": { shortcut: "mod+alt+KeyW", alternativeShortcut: null, category: "map" } } };
    const { store, host, service } = await openPage({ host: { storage: local }, answer: [200, { data: served }] });
    await store.loadShortcutConfig();
    expect(service.history.get![0]!.headers!.Authorization).toBe("Bearer access-1");
    expect(store.shortcutConfigStore.map["Wrap Text"]!.shortcut).toBe("mod+alt+KeyW");
    expect(store.shortcutConfigStore.style.Task!.shortcut).toBe("mod+alt+KeyA");
    expect(commands(host, "storage_set")).toHaveLength(1);
    expect(stored(host)!.config.map!["Wrap Text"]!.shortcut).toBe("mod+alt+KeyW");
    expect(store.shortcutConfigStore).toMatchObject({ isLoading: false, hasUnsavedChanges: false });
  });

  it.each([
    ["a read refused before initialisation", "storage_get_json", "Storage not initialized"],
    ["a file the system will not let us read", "storage_get_json", "Storage error: Failed to read file: Permission denied (os error 13)"],
    ["a storage that cannot be initialised", "initialize_storage", "Storage error: Failed to create directory: Permission denied (os error 13)"],
  ])("keeps the defaults for the page and writes nothing after %s", async (_case, cmd, text) => {
    const custom = customRecord({ style: { Task: { shortcut: "mod+alt+KeyQ", alternativeShortcut: null, category: "style" } } });
    const { store, host } = await openPage({ host: { storage: custom } });
    host!.override(cmd, fail(text));
    await store.loadShortcutConfig();
    expect(store.shortcutConfigStore.style.Task!.shortcut).toBe("mod+alt+KeyA");
    expect(commands(host, "storage_set")).toHaveLength(0);
    expect(stored(host)).toEqual(custom[RECORD_KEY]);
    expect(store.shortcutConfigStore).toMatchObject({ isLoading: false, hasUnsavedChanges: false });
    if (cmd === "initialize_storage") return;
    // A later edit saves as usual.
    vi.useFakeTimers();
    store.updateShortcut("map", "Wrap Text", "shortcut", "mod+alt+KeyW");
    await vi.advanceTimersByTimeAsync(2000);
    expect(commands(host, "storage_set")).toHaveLength(1);
  });

  it.each([
    ["a record the host cannot parse", "Storage error: Failed to deserialize data: expected value at line 1 column 1"],
    ["a file that is not UTF-8", "Storage error: Failed to read file: stream did not contain valid UTF-8"],
  ])("replaces %s by the defaults, written once", async (_case, text) => {
    const { store, host } = await openPage();
    host!.override("storage_get_json", fail(text));
    await store.loadShortcutConfig();
    expect(commands(host, "storage_set")).toHaveLength(1);
    expect(stored(host)!.config).toEqual(categoriesOf(store));
  });

  it.each([
    ["a record that is not an object", "text"],
    ["a record without config", { version: "1.0.0" }],
    ["a category that is not an object", { config: { map: "mod+KeyX" } }],
  ])("replaces %s by the defaults, written once", async (_case, record) => {
    const { store, host } = await openPage({ host: { storage: { [RECORD_KEY]: record } } });
    await store.loadShortcutConfig();
    expect(commands(host, "storage_set")).toHaveLength(1);
    expect(stored(host)!.config).toEqual(categoriesOf(store));
  });

  it("shows the sign-in toast and asks nothing of the service without a session", async () => {
    const { store, host, service } = await openPage({ signedIn: false, host: { storage: customRecord({}) } });
    await store.loadShortcutConfig();
    expect(toastError).toHaveBeenCalledWith("You are not logged in, please log in to sync with server");
    expect(service.history.get).toHaveLength(0);
    expect(commands(host, "storage_set")).toHaveLength(0);
    expect(store.shortcutConfigStore.isLoading).toBe(false);
  });

  it.each([
    ["a status other than 200", [204, { data: { map: { "Wrap Text": { shortcut: "mod+alt+KeyW" } } } }]],
    ["a failed request", [500, { message: "down" }]],
    ["an answer without data", [200, { configuration: {} }]],
    ["data that is not an object", [200, { data: "mod+KeyX" }]],
  ] as [string, [number, unknown]][])("logs %s and changes nothing", async (_case, answer) => {
    const { store, host } = await openPage({ host: { storage: customRecord({}) }, answer });
    await store.loadShortcutConfig();
    expect(store.shortcutConfigStore.map["Wrap Text"]!.shortcut).toBe("mod+alt+shift+KeyR");
    expect(commands(host, "storage_set")).toHaveLength(0);
    expect(errors).toHaveBeenCalled();
    expect(store.shortcutConfigStore).toMatchObject({ isLoading: false, hasUnsavedChanges: false });
  });
});

describe("loadShortcutConfig in a plain browser", () => {
  it("writes the defaults' JSON text under its key on a first start: 48 actions", async () => {
    const { store } = await openPage({ inHost: false });
    await store.loadShortcutConfig();
    const record = JSON.parse(localStorage.getItem("shortcut_configuration")!);
    const actions = Object.values(record.config as Record<string, object>).reduce((sum, entries) => sum + Object.keys(entries).length, 0);
    expect(actions).toBe(48);
    expect(store.isMainWindow()).toBe(false);
  });

  it.each([
    ["text that is not JSON", "{not json"],
    ["text nested deeper than 128", `{"config":{"map":${"[".repeat(130)}${"]".repeat(130)}}}`],
    ["JSON that is not an object", "[1,2]"],
  ])("replaces %s by the defaults", async (_case, text) => {
    const { store } = await openPage({ inHost: false });
    localStorage.setItem("shortcut_configuration", text);
    await store.loadShortcutConfig();
    expect(JSON.parse(localStorage.getItem("shortcut_configuration")!).config).toEqual(categoriesOf(store));
  });

  it("drops the desktop search from a record written inside the host", async () => {
    const { store } = await openPage({ inHost: false });
    localStorage.setItem("shortcut_configuration", JSON.stringify({ version: "1.0.0", config: { general: { "Open Custom Desktop Search": { shortcut: "mod+KeyF" } } }, timestamp: 1 }));
    await store.loadShortcutConfig();
    expect(store.shortcutConfigStore.general).not.toHaveProperty("Open Custom Desktop Search");
  });

  it("keeps the defaults and writes nothing when local storage cannot be read", async () => {
    const { store } = await openPage({ inHost: false });
    localStorage.setItem("shortcut_configuration", "kept");
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new Error("SecurityError");
    });
    const writes = vi.spyOn(Storage.prototype, "setItem");
    await store.loadShortcutConfig();
    expect(writes).not.toHaveBeenCalled();
  });
});

describe("saving", () => {
  it("reports a failed write to the caller, keeps the unsaved flag and clears isLoading", async () => {
    const { store, host } = await openPage({ host: { storage: customRecord({}) } });
    await store.loadShortcutConfig();
    host!.override("storage_set", fail("Storage error: Failed to write file: No space left on device (os error 28)"));
    store.updateShortcut("map", "Wrap Text", "shortcut", "mod+alt+KeyW");
    await expect(store.saveShortcutConfig()).rejects.toMatch(/No space left/);
    expect(errors.mock.calls.some(([first]) => first === "Failed to save shortcut configuration:")).toBe(true);
    expect(store.shortcutConfigStore).toMatchObject({ isLoading: false, hasUnsavedChanges: true });
  });

  it("ends a load whose first write fails with that failure, the load still marked ended", async () => {
    const { store, host, service } = await openPage({ answer: [200, { data: { map: {} } }] });
    host!.override("storage_set", fail("Storage error: Failed to write file: Read-only file system (os error 30)"));
    await expect(store.loadShortcutConfig()).rejects.toMatch(/Read-only/);
    expect(service.history.get).toHaveLength(0);
    expect(store.shortcutConfigStore.isLoading).toBe(false);
    // The auto-save runs from now on: the next edit tries again.
    vi.useFakeTimers();
    store.updateShortcut("map", "Wrap Text", "shortcut", "mod+alt+KeyW");
    await vi.advanceTimersByTimeAsync(2000);
    expect(commands(host, "storage_set")).toHaveLength(2);
  });

  it("counts a save as done when the host refuses to re-register", async () => {
    const { store, host } = await openPage({ host: { storage: customRecord({}) } });
    host!.override("update_global_shortcuts", fail("Failed to load shortcuts: No shortcuts found in storage"));
    store.updateShortcut("map", "Wrap Text", "shortcut", "mod+alt+KeyW");
    await store.saveShortcutConfig();
    expect(store.shortcutConfigStore.hasUnsavedChanges).toBe(false);
    expect(commands(host, "update_global_shortcuts")).toHaveLength(1);
  });

  it("auto-saves a burst of edits once, 2000 ms after the last, and only after the first load", async () => {
    const { store, host } = await openPage({ host: { storage: customRecord({}) } });
    vi.useFakeTimers();
    store.updateShortcut("map", "Wrap Text", "shortcut", "mod+alt+KeyV");
    await vi.advanceTimersByTimeAsync(5000);
    expect(commands(host, "storage_set")).toHaveLength(0);

    await store.loadShortcutConfig();
    const keys = "ABCDEFGHJLMNPQRSTUVW";
    for (let i = 0; i < 20; i++) {
      store.updateShortcut("map", "Wrap Text", "shortcut", `mod+alt+Key${keys[i]}`);
      await vi.advanceTimersByTimeAsync(100);
    }
    // 1.9 s after the first edit, the last one came 100 ms ago.
    await vi.advanceTimersByTimeAsync(1899);
    expect(commands(host, "storage_set")).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(commands(host, "storage_set")).toHaveLength(1);
    expect(stored(host)!.config.map!["Wrap Text"]!.shortcut).toBe("mod+alt+KeyW");
    await vi.advanceTimersByTimeAsync(10_000);
    expect(commands(host, "storage_set")).toHaveLength(1);
  });

  it("logs a failed auto-save and tries again at the next edit", async () => {
    const { store, host } = await openPage({ host: { storage: customRecord({}) } });
    await store.loadShortcutConfig();
    vi.useFakeTimers();
    host!.override("storage_set", fail("Storage not initialized"));
    store.updateShortcut("map", "Wrap Text", "shortcut", "mod+alt+KeyV");
    await vi.advanceTimersByTimeAsync(2000);
    expect(errors.mock.calls.some(([first]) => first === "Error in auto-save:")).toBe(true);
    await vi.advanceTimersByTimeAsync(10_000);
    expect(commands(host, "storage_set")).toHaveLength(1);
    store.updateShortcut("map", "Wrap Text", "shortcut", "mod+alt+KeyW");
    await vi.advanceTimersByTimeAsync(2000);
    expect(commands(host, "storage_set")).toHaveLength(2);
  });
});
