import { invoke } from "./bridge";
import type { StorageOptions } from "./contract";

/** Typed wrappers of the host commands; argument keys are the ones the host reads. */

export const setComplete = (task: "frontend" | "backend") => invoke<null>("set_complete", { task });
export const restartApplication = () => invoke<never>("restart_application");
export const debugUpdateSystem = () => invoke<string>("debug_update_system");

export const initializeStorage = (options?: StorageOptions) =>
  invoke<null>("initialize_storage", options ? { options } : {});
export const storageGetJson = <T = unknown>(key: string, subdir?: string) =>
  invoke<T | null>("storage_get_json", { key, subdir });
export const storageGetString = (key: string, subdir?: string) =>
  invoke<string | null>("storage_get_string", { key, subdir });
export const storageSet = (key: string, value: unknown, subdir?: string) =>
  invoke<null>("storage_set", { key, value, subdir });

export const focusWindow = (windowLabel: string) => invoke<null>("focus_window", { windowLabel });
export const activateApp = () => invoke<null>("activate_app");

export interface OpenMapArgs {
  mapId: string;
  windowTitle: string;
  forceNewWindow?: boolean;
}
export const openDailyNotesMap = (args: OpenMapArgs) => invoke<null>("open_daily_notes_map", { ...args });
export const openTasksMap = (args: OpenMapArgs) => invoke<null>("open_tasks_map", { ...args });
export const openLastMap = (args: OpenMapArgs) => invoke<null>("open_last_map", { ...args });
export const openOverviewPage = () => invoke<null>("open_overview_page");

export const focusLastMapSmart = () => invoke<null>("focus_last_map_smart");
export const focusLastMapWithId = (mapId: string) => invoke<null>("focus_last_map_with_id", { mapId });
export const closeAllWindowsExceptCurrent = () => invoke<null>("close_all_windows_except_current");
export const updateGlobalShortcuts = () => invoke<null>("update_global_shortcuts");
export const debugShortcuts = () => invoke<string>("debug_shortcuts");
