import {
  aclRefusal,
  CLIPBOARD_EMPTY_ERROR,
  type DownloadEvent,
  type HostInternals,
  type PageEventName,
  type PageEvents,
  type UpdateInfo,
} from "../contract";

/**
 * Browser substitute of the desktop host: answers the host commands in memory and records
 * what the page asked of windows, clipboard and browser, so the front end runs and is tested
 * in plain Chromium. Only development and test builds carry it.
 */

export interface RecordedCall {
  cmd: string;
  args: Record<string, unknown>;
}

export interface UpdaterScript {
  /** What `plugin:updater|check` answers; null means "no update". */
  update: UpdateInfo | null;
  /** Messages sent on the download channel before `download_and_install` resolves. */
  downloadEvents: DownloadEvent[];
  /** When set, `check` rejects with this text. */
  checkError?: string;
  /** When set, `download_and_install` rejects with this text after the events. */
  installError?: string;
}

export interface BrowserHostOptions {
  label?: string;
  /** Initial storage records, keyed as `subdir/key` or `key`. */
  storage?: Record<string, unknown>;
  clipboard?: string | null;
  updater?: Partial<UpdaterScript>;
  /** When set, `plugin:process|restart` and `restart_application` reject with this text. */
  restartError?: string;
  /** Commands the window's permissions refuse. */
  refused?: string[];
}

type Handler = (args: Record<string, unknown>) => unknown;

/** Text keys each command requires; a missing one is refused as the host refuses it. */
const REQUIRED_KEYS: Partial<Record<string, readonly string[]>> = {
  set_complete: ["task"],
  storage_get_json: ["key"],
  storage_get_string: ["key"],
  storage_set: ["key", "value"],
  focus_window: ["windowLabel"],
  open_daily_notes_map: ["mapId", "windowTitle"],
  open_tasks_map: ["mapId", "windowTitle"],
  open_last_map: ["mapId", "windowTitle"],
  focus_last_map_with_id: ["mapId"],
  "plugin:shell|open": ["url"],
  "plugin:window|set_title": ["value"],
  "plugin:clipboard-manager|write_text": ["text"],
};

/** Commands that only change windows: recorded and answered with null. */
const WINDOW_OPERATIONS = new Set<string>([
  "focus_window",
  "activate_app",
  "open_daily_notes_map",
  "open_tasks_map",
  "open_last_map",
  "open_overview_page",
  "focus_last_map_smart",
  "focus_last_map_with_id",
  "close_all_windows_except_current",
  "update_global_shortcuts",
  "plugin:window|set_title",
]);

export class BrowserHost implements HostInternals {
  readonly label: string;
  /** Every command the page invoked, in order. */
  readonly calls: RecordedCall[] = [];
  /** Window operations the page asked for, in order. */
  readonly windowOperations: RecordedCall[] = [];
  readonly openedUrls: string[] = [];
  readonly storage = new Map<string, unknown>();
  storageInitialized = false;
  clipboard: string | null;
  updater: UpdaterScript;
  restartError: string | undefined;
  restarts = 0;
  readonly refused: Set<string>;

  private readonly handlers = new Map<string, Handler>();
  private readonly overrides = new Map<string, Handler>();
  private readonly callbacks = new Map<number, (payload: unknown) => void>();
  private nextCallbackId = 1;

  constructor(options: BrowserHostOptions = {}) {
    this.label = options.label ?? "main";
    for (const [key, value] of Object.entries(options.storage ?? {})) this.storage.set(key, value);
    this.clipboard = options.clipboard ?? null;
    this.updater = { update: null, downloadEvents: [], ...options.updater };
    this.restartError = options.restartError;
    this.refused = new Set(options.refused ?? []);
    this.installHandlers();
  }

  invoke(cmd: string, args: Record<string, unknown> = {}): Promise<unknown> {
    const safeArgs = args !== null && typeof args === "object" && !Array.isArray(args) ? args : {};
    this.calls.push({ cmd, args: structuredClone(safeArgs) });
    if (this.refused.has(cmd)) return Promise.reject(aclRefusal(cmd));
    const handler = this.overrides.get(cmd) ?? this.handlers.get(cmd);
    if (!handler) return Promise.reject(`Command ${cmd} not found`);
    for (const key of REQUIRED_KEYS[cmd] ?? []) {
      if (!(key in safeArgs)) {
        return Promise.reject(`invalid args \`${key}\` for command \`${cmd}\`: command ${cmd} missing required key ${key}`);
      }
    }
    try {
      return Promise.resolve(handler(safeArgs)).then((value) => (value === undefined ? null : value));
    } catch (error) {
      return Promise.reject(typeof error === "string" ? error : String(error));
    }
  }

  transformCallback(fn: (payload: unknown) => void): number {
    const id = this.nextCallbackId++;
    this.callbacks.set(id, fn);
    return id;
  }

  dispatchChannel(id: number, payload: unknown): void {
    this.callbacks.get(id)?.(payload);
  }

  /** Raises a page event the way the host does. */
  raise<E extends PageEventName>(name: E, detail?: PageEvents[E]): void {
    window.dispatchEvent(new CustomEvent(name, { detail }));
  }

  /** Replaces one command's answer for a test; `throw "text"` in `handler` to reject. */
  override(cmd: string, handler: Handler): void {
    this.overrides.set(cmd, handler);
  }

  private installHandlers(): void {
    const on = (cmd: string, handler: Handler) => this.handlers.set(cmd, handler);
    for (const cmd of WINDOW_OPERATIONS) {
      on(cmd, (args) => {
        this.windowOperations.push({ cmd, args: structuredClone(args) });
        return null;
      });
    }

    on("set_complete", ({ task }) => {
      if (task !== "frontend" && task !== "backend") throw "Invalid task type";
      return null;
    });
    on("debug_update_system", () => "Update system: browser substitute");
    on("debug_shortcuts", () => "Shortcuts: browser substitute");

    on("initialize_storage", () => {
      this.storageInitialized = true;
      return null;
    });
    on("storage_get_json", (args) => this.storage.get(this.storageKey(args)) ?? null);
    on("storage_get_string", (args) => {
      const value = this.storage.get(this.storageKey(args));
      if (value === undefined || value === null) return null;
      if (typeof value !== "string") throw "Stored data is not a string";
      return value;
    });
    on("storage_set", (args) => {
      this.storage.set(this.storageKey(args), structuredClone(args.value));
      return null;
    });

    const restart = () => {
      if (this.restartError) throw this.restartError;
      this.restarts++;
      return null;
    };
    on("restart_application", restart);
    on("plugin:process|restart", restart);

    on("plugin:shell|open", ({ url }) => {
      this.openedUrls.push(String(url));
      return null;
    });
    on("plugin:clipboard-manager|read_text", () => {
      if (this.clipboard === null) throw CLIPBOARD_EMPTY_ERROR;
      return this.clipboard;
    });
    on("plugin:clipboard-manager|write_text", ({ text }) => {
      this.clipboard = String(text);
      return null;
    });

    on("plugin:updater|check", () => {
      if (this.updater.checkError) throw this.updater.checkError;
      return this.updater.update;
    });
    on("plugin:updater|download_and_install", async ({ channel }) => {
      for (const message of this.updater.downloadEvents) {
        await Promise.resolve();
        this.dispatchChannel(Number(channel), message);
      }
      if (this.updater.installError) throw this.updater.installError;
      return null;
    });
  }

  private storageKey(args: Record<string, unknown>): string {
    if (!this.storageInitialized) throw "Storage not initialized";
    const key = String(args.key);
    return typeof args.subdir === "string" && args.subdir !== "" ? `${args.subdir}/${key}` : key;
  }
}
