import { logger } from "quillo-common-components";
import "./enableOperations";
import { proxy, snapshot, subscribe } from "valtio/vanilla";
import type { PersistStatus } from "../types";
import { throttle } from "../../utils/helpers/throttle";
import { IdbTextStore } from "./idbTextStore";
import { flushOnLeave } from "./flushOnLeave";

const PERSIST = "_persist";

/** Records by map identifier, plus the persistence status. */
export type PersistedRecords<T> = Record<string, T> & { _persist: PersistStatus };

export interface PersistedStoreOptions<T = unknown> {
  /** Store name; every key is this name, "-" and the map identifier (or "_persist"). */
  name: string;
  dbName: string;
  version?: number;
  /** Write at most once per this many ms (trailing); without it every batch is written. */
  throttleMs?: number;
  /**
   * Keep restored records out of the observable store until `activate` asks for them:
   * making a large record observable costs far more than reading it.
   */
  lazy?: boolean;
  /** Readies a record read from storage before it enters the store (in place). */
  prepare?: (record: T) => void;
  /**
   * A store whose record of the same map must be stored first: a record here waits while
   * that store has the map's record queued or being written (so the stamps stored here never
   * describe content that storage does not hold yet).
   */
  writesAfter?: PersistedStore<unknown>;
}

export interface PersistedStore<T> {
  store: PersistedRecords<T>;
  /** Resolves once every stored record is in memory and changes are watched. */
  ready: Promise<void>;
  /** Writes the queued records now. */
  flush(): Promise<void>;
  /** True while a record of `id` waits to be written or is being written. */
  hasQueuedWrite(id: string): boolean;
  /** Calls `listener` after each write of queued records ends. */
  onWritten(listener: () => void): void;
  /** Reads one record straight from storage (undefined when absent or unreadable). */
  read(id: string): Promise<T | undefined>;
  /** Puts a record in memory that came from storage, without writing it back. */
  replaceFromStorage(id: string, record: T): void;
  /** The record of `id`, moving a restored one into the observable store first. */
  activate(id: string): T | undefined;
  /** The ids of every record, restored ones not yet active included. */
  ids(): string[];
}

/** The ids of the records, without the status field. */
export const recordIds = (store: object): string[] => Object.keys(store).filter((key) => key !== PERSIST);

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/**
 * An observable store of per-map records kept in IndexedDB as JSON text, one key a map.
 * At start it restores every stored record before it watches for changes (so restoring
 * writes nothing back); after each batch of changes it queues the records whose snapshot
 * changed and writes them in one transaction, at once or through a trailing throttle.
 */
export function createPersistedStore<T extends object>(options: PersistedStoreOptions<T>): PersistedStore<T> {
  const { name, version = 0, throttleMs, lazy = false, prepare, writesAfter } = options;
  const prefix = `${name}-`;
  const db = new IdbTextStore(options.dbName, name);
  const status: PersistStatus = { version, status: "loading", loading: true, loaded: false, error: null };
  const store = proxy({ [PERSIST]: status } as PersistedRecords<T>);

  // Ids whose records changed since the last write; a record is read when it is written,
  // so a later change of the same map replaces an earlier one.
  const queued = new Set<string>();
  // Records put in memory from storage, which need no writing back.
  const quiet = new Set<unknown>();
  // Restored records not yet in the observable store (lazy stores only).
  const dormant = new Map<string, T>();
  // Ids whose records are being written.
  const writing = new Set<string>();
  const writtenListeners: (() => void)[] = [];

  const replaceFromStorage = (id: string, record: T) => {
    dormant.delete(id);
    prepare?.(record);
    quiet.add(record);
    store[id] = record;
  };

  const writeQueued = async () => {
    const ids = [...queued].filter((id) => !writesAfter?.hasQueuedWrite(id));
    if (!ids.length) return;
    const puts = new Map<string, string>();
    const deletes: string[] = [];
    for (const id of ids) {
      const record = store[id];
      if (record === undefined) deletes.push(prefix + id);
      else puts.set(prefix + id, JSON.stringify(snapshot(record)));
      queued.delete(id);
      writing.add(id);
    }
    try {
      await db.write(puts, deletes);
    } catch (error) {
      // Not retried: the store keeps working in memory and the map's next change queues
      // its whole record again.
      logger.error(`Failed to write ${name}:`, error);
    } finally {
      for (const id of ids) writing.delete(id);
      for (const listener of writtenListeners) listener();
    }
  };
  // Records held back for the other store's write go as soon as it ends.
  writesAfter?.onWritten(() => {
    if (queued.size) void writeQueued();
  });
  const throttled = throttleMs === undefined ? undefined : throttle(() => void writeQueued(), throttleMs);

  // The batch's operations name the records they changed: no snapshot of the whole store.
  const onBatch = (ops: unknown[]) => {
    for (const [, path, value] of ops as [string, (string | symbol)[], unknown][]) {
      const id = path[0];
      if (typeof id !== "string" || id === PERSIST) continue;
      if (path.length === 1 && quiet.delete(value)) continue;
      queued.add(id);
    }
    quiet.clear();
    if (!queued.size) return;
    if (throttled) throttled();
    else void writeQueued();
  };

  const restore = async () => {
    let meta: unknown;
    try {
      for (const [key, value] of await db.entries()) {
        if (typeof key !== "string" || !key.startsWith(prefix)) {
          console.warn(`Skipped a stored key that is not of ${name}:`, key);
          continue;
        }
        const id = key.slice(prefix.length);
        try {
          const parsed: unknown = JSON.parse(String(value));
          if (id === PERSIST) meta = parsed;
          else if (!isRecord(parsed)) console.warn(`Skipped ${key}: its stored record is not an object`);
          else if (lazy) dormant.set(id, parsed as T);
          else {
            prepare?.(parsed as T);
            store[id] = parsed as T;
          }
        } catch (error) {
          console.warn(`Skipped ${key}: its stored text is not JSON`, error);
        }
      }
      if (!isRecord(meta) || meta.version !== version) {
        await db.write(new Map([[prefix + PERSIST, JSON.stringify({ version })]]));
      }
    } catch (error) {
      // Without storage the store still works in memory.
      logger.error(`Could not restore ${name}:`, error);
      store[PERSIST].error = error instanceof Error ? error.message : String(error);
    }
    subscribe(store, onBatch);
    Object.assign(store[PERSIST], { loaded: true, loading: false, status: "loaded" });
  };

  const flush = async () => {
    throttled?.cancel();
    const started = writeQueued();
    await writesAfter?.flush();
    await Promise.all([started, writeQueued()]);
  };
  flushOnLeave(() => void flush());

  return {
    store,
    ready: restore(),
    flush,
    hasQueuedWrite: (id) => queued.has(id) || writing.has(id),
    onWritten: (listener) => void writtenListeners.push(listener),
    async read(id) {
      try {
        const text = await db.get(prefix + id);
        if (text === undefined) return undefined;
        const parsed: unknown = JSON.parse(String(text));
        return isRecord(parsed) ? (parsed as T) : undefined;
      } catch (error) {
        console.warn(`Could not read ${prefix + id}:`, error);
        return undefined;
      }
    },
    replaceFromStorage,
    activate(id) {
      const restored = dormant.get(id);
      // A record put in the store since the restore is newer than the restored one.
      if (restored && store[id] === undefined) replaceFromStorage(id, restored);
      dormant.delete(id);
      return store[id];
    },
    ids: () => [...new Set([...recordIds(store), ...dormant.keys()])],
  };
}
