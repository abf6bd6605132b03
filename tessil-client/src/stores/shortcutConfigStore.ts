/**
 * Each window's shortcut configuration: loaded from the local copy (the host's storage, or
 * local storage in a plain browser), replaced by the web service's copy when it has one, and
 * written back 2000 ms after the last edit. After a save in the host's main window the host
 * registers its system-wide shortcuts anew. The questions other parts ask of the
 * configuration (an action's keys, whether keys are taken, which are used twice) live here too.
 */
import { toast } from "sonner";
import { proxy, subscribe } from "valtio/vanilla";
import {
  apiClient,
  bearerHeader,
  checkAccessToken,
  DESKTOP_ENTRY_PATH,
  logger,
  pageNavigator,
  parseCappedJson,
  RUNNING_IN_HOST,
} from "quillo-common-components";
import {
  defaultShortcutConfiguration,
  isValidShortcutText,
  SHORTCUT_CATEGORIES,
  SHORTCUT_CONFIG_VERSION,
  type ShortcutCategory,
  type ShortcutCategoryConfig,
  type ShortcutConfig,
  type ShortcutConfigData,
  type ShortcutConfigurationState,
  type StoredShortcuts,
} from "../constants/hotKeys";
import { deepClone } from "../utils/helpers/deepClone";
import { currentWindowLabel, initializeStorage, storageGetJson, storageSet, updateGlobalShortcuts } from "../utils/host";

export const SHORTCUT_STORAGE_KEY = "shortcut_configuration";
export const SHORTCUT_STORAGE_SUBDIR = "shortcuts";
export const SHORTCUT_SERVICE_PATH = "/api/shortcuts/config";
export const AUTO_SAVE_DELAY_MS = 2000;
export const NOT_LOGGED_IN_TOAST = "You are not logged in, please log in to sync with server";
export const TAKEN_TOAST = "Shortcut combination already taken!";
export const INVALID_FORMAT_TOAST = "Invalid shortcut format: ";

/** A configured entry together with the action the page runs for it. */
export interface RuntimeShortcutEntry extends ShortcutConfigData {
  action: (event?: KeyboardEvent) => void;
}
export type RuntimeShortcutState = Record<ShortcutCategory, Record<string, RuntimeShortcutEntry>>;

export type ShortcutField = "shortcut" | "alternativeShortcut";

export interface ShortcutConflict {
  /** The lower-cased key text. */
  shortcut: string;
  conflicts: { category: ShortcutCategory; action: string }[];
}

export const shortcutConfigStore = proxy<ShortcutConfigurationState>(deepClone(defaultShortcutConfiguration));

/** Filled by the hotkey arrangement. */
export const runtimeShortcutStore = proxy<RuntimeShortcutState>({ global: {}, general: {}, map: {}, style: {} });

// The auto-save waits for the first load (successful or not) to end.
let firstLoadEnded = false;
let autoSaveTimer: ReturnType<typeof setTimeout> | undefined;
// Counts edits, so a save clears the unsaved flag only when no edit came in during its writes.
let edits = 0;

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

const isCategory = (value: string): value is ShortcutCategory => (SHORTCUT_CATEGORIES as readonly string[]).includes(value);

const ownEntry = <T>(record: Record<string, T>, key: string): T | undefined => (Object.hasOwn(record, key) ? record[key] : undefined);

function markUnsaved(): void {
  edits++;
  shortcutConfigStore.hasUnsavedChanges = true;
}

function setCategories(config: ShortcutConfig): void {
  for (const category of SHORTCUT_CATEGORIES) shortcutConfigStore[category] = config[category];
}

const defaultCategories = (): ShortcutConfig => mergeWithDefaults(undefined);

/** The field of `given` when it has the type the host's reader requires, else the default's. */
function typedField<K extends keyof ShortcutConfigData>(
  given: Record<string, unknown>,
  key: K,
  accepts: (value: unknown) => boolean,
  target: ShortcutConfigData,
): void {
  if (Object.hasOwn(given, key) && accepts(given[key])) target[key] = given[key] as ShortcutConfigData[K];
}

const isText = (value: unknown) => typeof value === "string";
const isTextOrNull = (value: unknown) => typeof value === "string" || value === null;
const isFlag = (value: unknown) => typeof value === "boolean";

/**
 * A configuration from any source laid over the defaults: the defaults' categories and actions
 * in their order, each entry the default with the given entry's fields laid over it, but only
 * fields of the right type. Unknown actions and fields are dropped, so what the host reads back
 * is always a record it accepts.
 */
export function mergeWithDefaults(given: unknown): ShortcutConfig {
  const source = isRecord(given) ? given : {};
  const merged = {} as ShortcutConfig;
  for (const category of SHORTCUT_CATEGORIES) {
    const defaults = defaultShortcutConfiguration[category];
    const givenCategory = ownEntry(source, category);
    const entries: ShortcutCategoryConfig = {};
    for (const action of Object.keys(defaults)) {
      const result = deepClone(defaults[action]!);
      const givenEntry = isRecord(givenCategory) ? ownEntry(givenCategory, action) : undefined;
      if (isRecord(givenEntry)) {
        typedField(givenEntry, "shortcut", isText, result);
        typedField(givenEntry, "alternativeShortcut", isTextOrNull, result);
        typedField(givenEntry, "isCustomizable", isFlag, result);
        typedField(givenEntry, "hostOnly", isFlag, result);
        typedField(givenEntry, "isGlobal", isFlag, result);
        typedField(givenEntry, "description", isText, result);
      }
      result.category = category;
      entries[action] = result;
    }
    merged[category] = entries;
  }
  return merged;
}

/** The record's own part of the store, as plain data. */
function currentConfig(): ShortcutConfig {
  const config = {} as ShortcutConfig;
  for (const category of SHORTCUT_CATEGORIES) config[category] = deepClone(shortcutConfigStore[category]);
  return config;
}

/** True only inside the desktop host in the window labelled "main". */
export function isMainWindow(): boolean {
  if (!RUNNING_IN_HOST) return false;
  try {
    return currentWindowLabel() === "main";
  } catch {
    return false;
  }
}

/** The host's texts for a record it holds but cannot read: such a record counts as absent. */
const UNREADABLE_RECORD_ERRORS = ["Storage error: Failed to deserialize data:", "Storage error: Failed to read file: stream did not contain valid UTF-8"];

const isUnreadableRecordError = (error: unknown): boolean =>
  typeof error === "string" && UNREADABLE_RECORD_ERRORS.some((prefix) => error.startsWith(prefix));

/** What the local copy gave: a configuration, nothing usable, or a failure that may pass. */
type LocalCopy = { kind: "config"; config: Record<string, unknown> } | { kind: "missing" } | { kind: "failed"; error: unknown };

/** The `config` of a stored record when it is usable; categories, when present, must be objects. */
function storedConfig(record: unknown): LocalCopy {
  if (!isRecord(record)) return { kind: "missing" };
  const config = ownEntry(record, "config");
  if (!isRecord(config)) return { kind: "missing" };
  const categoriesUsable = SHORTCUT_CATEGORIES.every((category) => !Object.hasOwn(config, category) || isRecord(config[category]));
  return categoriesUsable ? { kind: "config", config } : { kind: "missing" };
}

async function readLocalCopy(): Promise<LocalCopy> {
  if (RUNNING_IN_HOST) {
    try {
      await initializeStorage();
      const record = await storageGetJson(SHORTCUT_STORAGE_KEY, SHORTCUT_STORAGE_SUBDIR);
      return record === null || record === undefined ? { kind: "missing" } : storedConfig(record);
    } catch (error) {
      return isUnreadableRecordError(error) ? { kind: "missing" } : { kind: "failed", error };
    }
  }
  let text: string | null;
  try {
    text = localStorage.getItem(SHORTCUT_STORAGE_KEY);
  } catch (error) {
    return { kind: "failed", error };
  }
  return text === null ? { kind: "missing" } : storedConfig(parseCappedJson(text));
}

/**
 * Loads the local copy and then takes the service's copy. A missing or unreadable local copy
 * is replaced by the defaults at once; a read that failed for another reason (the storage not
 * ready, a file the system would not let us read) keeps the defaults for this page and writes
 * nothing, so a passing failure never overwrites the user's keys. Rejects only when the
 * defaults could not be written.
 */
export async function loadShortcutConfig(): Promise<void> {
  shortcutConfigStore.isLoading = true;
  try {
    const local = await readLocalCopy();
    if (local.kind === "config") {
      setCategories(mergeWithDefaults(local.config));
      shortcutConfigStore.hasUnsavedChanges = false;
    } else {
      setCategories(defaultCategories());
      shortcutConfigStore.hasUnsavedChanges = false;
      if (local.kind === "missing") await saveShortcutConfig();
      else logger.error("Failed to load shortcut configuration; using the defaults for now:", local.error);
    }
    await syncWithServer();
  } finally {
    shortcutConfigStore.isLoading = false;
    firstLoadEnded = true;
  }
}

/** Takes the service's copy, merged over the defaults, and saves it; every failure is logged only. */
export async function syncWithServer(): Promise<void> {
  try {
    const check = await checkAccessToken();
    if (!check.continueToRequest && !pageNavigator.currentPath().includes(DESKTOP_ENTRY_PATH)) {
      toast.error(NOT_LOGGED_IN_TOAST);
      return;
    }
    const answer = await apiClient.get<unknown>(SHORTCUT_SERVICE_PATH, { headers: bearerHeader(check) });
    if (answer.status !== 200) throw new Error(`The service answered ${answer.status}`);
    const body = answer.data;
    if (!isRecord(body) || !Object.hasOwn(body, "data")) throw new Error("The service's answer has no data");
    if (body.data === null) return;
    if (!isRecord(body.data)) throw new Error("The service's configuration is not an object");
    setCategories(mergeWithDefaults(body.data));
    markUnsaved();
    await saveShortcutConfig();
  } catch (error) {
    logger.error("Failed to sync shortcut configuration with server:", error);
  }
}

/**
 * Writes the local copy and, in the host's main window, has the host re-register its global
 * shortcuts (whose failure does not fail the save). Rejects when the local write fails.
 */
export async function saveShortcutConfig(): Promise<void> {
  shortcutConfigStore.isLoading = true;
  const editsAtStart = edits;
  try {
    const record: StoredShortcuts = { version: SHORTCUT_CONFIG_VERSION, config: currentConfig(), timestamp: Date.now() };
    try {
      if (RUNNING_IN_HOST) {
        await initializeStorage();
        await storageSet(SHORTCUT_STORAGE_KEY, record, SHORTCUT_STORAGE_SUBDIR);
      } else {
        localStorage.setItem(SHORTCUT_STORAGE_KEY, JSON.stringify(record));
      }
    } catch (error) {
      logger.error("Failed to save shortcut configuration:", error);
      throw error;
    }
    if (isMainWindow()) {
      try {
        await updateGlobalShortcuts();
      } catch (error) {
        logger.error("Failed to update global shortcuts:", error);
      }
    }
    if (edits === editsAtStart) shortcutConfigStore.hasUnsavedChanges = false;
  } finally {
    shortcutConfigStore.isLoading = false;
  }
}

/** Restarts the auto-save timer; when it fires, saves if there still is something to save. */
function scheduleAutoSave(): void {
  clearTimeout(autoSaveTimer);
  autoSaveTimer = setTimeout(() => {
    autoSaveTimer = undefined;
    if (!shortcutConfigStore.hasUnsavedChanges) return;
    saveShortcutConfig().catch((error: unknown) => logger.error("Error in auto-save:", error));
  }, AUTO_SAVE_DELAY_MS);
}

const WATCHED = new Set<string>([...SHORTCUT_CATEGORIES, "hasUnsavedChanges"]);

// Only edits restart the timer: the save's own `isLoading` flips do not, so a burst of edits
// (or a save made directly) writes once.
subscribe(shortcutConfigStore, (ops) => {
  if (!firstLoadEnded || !shortcutConfigStore.hasUnsavedChanges) return;
  if (ops.some(([, path]) => WATCHED.has(String(path[0])))) scheduleAutoSave();
});

/** Sets one key field after checking its format and that no other entry uses it. */
export function updateShortcut(category: string, action: string, field: ShortcutField, text: string): boolean {
  if (!isCategory(category)) return false;
  const configured = ownEntry(shortcutConfigStore[category], action);
  if (!configured) return false;
  if (!isValidShortcutText(text)) {
    toast.error(`${INVALID_FORMAT_TOAST}${text}`);
    return false;
  }
  if (isShortcutUsed(text, category, action)) {
    toast.error(TAKEN_TOAST);
    return false;
  }
  configured[field] = text;
  const runtime = ownEntry(runtimeShortcutStore[category], action);
  if (runtime) runtime[field] = text;
  markUnsaved();
  return true;
}

/**
 * Changes key fields without the checks of `updateShortcut` (for putting back values the
 * configuration held before) and marks the configuration changed, so the auto-save writes it.
 */
export function setShortcutFields(change: (config: ShortcutConfig) => void): void {
  change(shortcutConfigStore);
  for (const category of SHORTCUT_CATEGORIES) {
    for (const [action, data] of Object.entries(shortcutConfigStore[category])) {
      const runtime = ownEntry(runtimeShortcutStore[category], action);
      if (runtime) Object.assign(runtime, { shortcut: data.shortcut, alternativeShortcut: data.alternativeShortcut });
    }
  }
  markUnsaved();
}

/** Puts one category, or all four, back to the defaults; the auto-save writes the result. */
export function resetShortcuts(category?: ShortcutCategory): void {
  const defaults = defaultCategories();
  for (const each of category ? [category] : SHORTCUT_CATEGORIES) shortcutConfigStore[each] = defaults[each];
  markUnsaved();
}

/** Every lower-cased key text that more than one (category, action) pair uses, in order first seen. */
export function detectShortcutConflicts(state: ShortcutConfig = shortcutConfigStore): ShortcutConflict[] {
  const users = new Map<string, ShortcutConflict["conflicts"]>();
  const record = (text: string, category: ShortcutCategory, action: string) => {
    const key = text.toLowerCase();
    const list = users.get(key);
    if (list) list.push({ category, action });
    else users.set(key, [{ category, action }]);
  };
  for (const category of SHORTCUT_CATEGORIES) {
    const entries = state[category];
    if (!isRecord(entries)) continue;
    for (const [action, data] of Object.entries(entries)) {
      if (typeof data?.shortcut !== "string") continue;
      record(data.shortcut, category, action);
      if (typeof data.alternativeShortcut === "string") record(data.alternativeShortcut, category, action);
    }
  }
  return [...users].filter(([, pairs]) => pairs.length > 1).map(([shortcut, conflicts]) => ({ shortcut, conflicts }));
}

const normalised = (text: string) => text.toLowerCase().replace(/\s+/g, "");

/** Whether any entry but the left-out one has `text` as its main or alternative keys. */
export function isShortcutUsed(text: string, leaveOutCategory?: string, leaveOutAction?: string): boolean {
  const wanted = normalised(text);
  if (wanted === "") return false;
  for (const category of SHORTCUT_CATEGORIES) {
    for (const [action, data] of Object.entries(shortcutConfigStore[category])) {
      if (category === leaveOutCategory && action === leaveOutAction) continue;
      const texts = [data.shortcut, data.alternativeShortcut];
      if (texts.some((each) => typeof each === "string" && normalised(each) === wanted)) return true;
    }
  }
  return false;
}

/** The runtime entry (with its action) when there is one, else the configured entry. */
export function getShortcut(category: ShortcutCategory, action: string): RuntimeShortcutEntry | ShortcutConfigData | undefined {
  return ownEntry(runtimeShortcutStore[category], action) ?? ownEntry(shortcutConfigStore[category], action);
}
