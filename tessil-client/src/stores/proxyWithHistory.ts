import { createPersistedStore, type PersistedStore } from "./persistence/persistedStore";

/** Content writes reach storage at most once a second; the last state wins. */
export const CONTENT_WRITE_THROTTLE_MS = 1000;

export interface ProxyWithHistoryOptions<T> {
  dbName: string;
  version?: number;
  /** Readies a record read from storage before it enters the store (in place). */
  prepare?: (record: T) => void;
}

/**
 * The persisted per-map content store: records kept in IndexedDB and written through the
 * content store's one-second throttle. The records' history slot is not kept: nothing
 * reads it, and leaving it out halves every write. Restored maps become observable when
 * first used, so a window with many stored maps is ready at once.
 */
export function proxyWithHistory<T extends object>(name: string, options: ProxyWithHistoryOptions<T>): PersistedStore<T> {
  return createPersistedStore<T>({ name, ...options, throttleMs: CONTENT_WRITE_THROTTLE_MS, lazy: true });
}
