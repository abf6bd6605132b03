/**
 * The contract between the page and the desktop host. The host (or, in development and
 * test builds, the browser substitute) installs `window.__TESSIL_INTERNALS__` in the top
 * frame before any page script runs.
 */

export interface HostInternals {
  /** The label of the window this page is shown in. */
  readonly label: string;
  /** Runs a host command. Resolves with its JSON result, rejects with the plain error text. */
  invoke(cmd: string, args?: Record<string, unknown>): Promise<unknown>;
  /** Registers a callback for channel messages; the id goes to the host inside command args. */
  transformCallback(fn: (payload: unknown) => void): number;
  /** Delivers one channel message to the callback registered under `id`. */
  dispatchChannel(id: number, payload: unknown): void;
}

declare global {
  interface Window {
    __TESSIL_INTERNALS__?: HostInternals;
  }
}

/** The eighteen host commands. */
export const HOST_COMMANDS = [
  "set_complete",
  "restart_application",
  "debug_update_system",
  "initialize_storage",
  "storage_get_json",
  "storage_get_string",
  "storage_set",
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
  "debug_shortcuts",
] as const;
export type HostCommand = (typeof HOST_COMMANDS)[number];

/** Desktop-shell services the pages use over the same bridge. */
export const SERVICE_COMMANDS = [
  "plugin:window|set_title",
  "plugin:shell|open",
  "plugin:clipboard-manager|read_text",
  "plugin:clipboard-manager|write_text",
  "plugin:updater|check",
  "plugin:updater|download_and_install",
  "plugin:process|restart",
] as const;
export type ServiceCommand = (typeof SERVICE_COMMANDS)[number];

/** Events the host raises on the page's window with `window.dispatchEvent(new CustomEvent(...))`. */
export interface PageEvents {
  "window-type-set": WindowType;
  "window-content-update": { type: string; id: string };
  "open-current-tasks": undefined;
  "open-current-daily-notes": undefined;
  "focus-last-map": undefined;
}
export type PageEventName = keyof PageEvents;

export type WindowType = "daily-notes" | "tasks" | "overview" | "last-map";

/** Options of the host's storage service; field names as the host stores them. */
export interface StorageOptions {
  max_file_size?: number;
  timeout?: number;
  validation?: boolean;
  retry_attempts?: number;
}

export interface UpdateInfo {
  rid: number;
  version: string;
  date: string | null;
  body: string | null;
}

/** Messages on the channel of `plugin:updater|download_and_install`. */
export type DownloadEvent =
  | { event: "Started"; data: { contentLength: number | null } }
  | { event: "Progress"; data: { chunkLength: number } }
  | { event: "Finished" };

export const CLIPBOARD_EMPTY_ERROR = "Clipboard holds no text";

export function aclRefusal(command: string): string {
  return `Command ${command} not allowed by ACL`;
}
