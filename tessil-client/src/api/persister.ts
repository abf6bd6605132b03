import type { Query } from "@tanstack/react-query";
import type { PersistedClient, Persister, PersistQueryClientOptions } from "@tanstack/react-query-persist-client";
import { createStore, del, get, set, type UseStore } from "idb-keyval";
import { logger } from "quillo-common-components";
import { QUERYKEYS } from "./queryKeys";

export const PERSISTED_CACHE_DB = "keyval-store";
export const PERSISTED_CACHE_STORE = "keyval";
export const PERSISTED_CACHE_KEY = "tessil-query-cache";
export const PERSISTED_CACHE_BUSTER = "v3";
export const PERSISTED_CACHE_MAX_AGE = 24 * 3_600_000;
export const PERSIST_THROTTLE_MS = 300;
const ATTEMPTS = 5;

const sleep = (ms: number) => new Promise<void>((done) => setTimeout(done, ms));

/** Up to five attempts, waiting 1, 2, 4, 8 and 16 s after each failure. */
async function withAttempts<T>(operation: () => Promise<T>): Promise<T> {
  let lastError: unknown;
  for (let attempt = 1; attempt <= ATTEMPTS; attempt++) {
    try {
      return await operation();
    } catch (error) {
      lastError = error;
      logger.warn(`~ Attempt ${attempt} failed, retrying...`);
      await sleep(1000 * 2 ** (attempt - 1));
    }
  }
  throw lastError;
}

const isObject = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null && !Array.isArray(value);

/** A stored record as a client, or undefined when it is not one (it is then removed). */
function readRecord(stored: unknown): PersistedClient | undefined {
  let record = stored;
  if (typeof record === "string") {
    try {
      record = JSON.parse(record);
    } catch {
      return undefined;
    }
  }
  if (!isObject(record) || !isObject(record.clientState) || !Array.isArray(record.clientState.queries)) return undefined;
  // Stored writes are never sent again.
  const client = record as unknown as PersistedClient;
  return { ...client, clientState: { ...client.clientState, mutations: [] } };
}

/** Writes one client record (the throttled save, and benchmarks, use it). */
export const saveClient = (store: UseStore, client: PersistedClient): Promise<void> => set(PERSISTED_CACHE_KEY, client, store);

/** The persisted copy of the query cache: one record in IndexedDB, written at most every 300 ms. */
export function createIDBPersister(store: UseStore = createStore(PERSISTED_CACHE_DB, PERSISTED_CACHE_STORE)): Persister {
  let pending: PersistedClient | undefined;
  let timer: ReturnType<typeof setTimeout> | undefined;

  const removeClient = async () => {
    logger.log("~ Removing client from IndexedDB...");
    try {
      await withAttempts(() => del(PERSISTED_CACHE_KEY, store));
      logger.log("~ Client successfully removed from IndexedDB");
    } catch (error) {
      logger.error("~ Error while removing client from IndexedDB:", error);
    }
  };

  return {
    persistClient(client) {
      pending = client;
      timer ??= setTimeout(() => {
        timer = undefined;
        const latest = pending;
        pending = undefined;
        saveClient(store, latest!).catch((error: unknown) =>
          logger.error("~ Error while persisting client to IndexedDB:", error),
        );
      }, PERSIST_THROTTLE_MS);
    },
    async restoreClient() {
      logger.log("~ Restoring client from IndexedDB...");
      let stored: unknown;
      try {
        stored = await withAttempts(() => get(PERSISTED_CACHE_KEY, store));
      } catch (error) {
        logger.error("~ Error while restoring client from IndexedDB:", error);
        return undefined;
      }
      if (stored === undefined) {
        logger.log("~ No client found in IndexedDB.");
        return undefined;
      }
      const client = readRecord(stored);
      if (!client) {
        logger.error("~ Error while restoring client from IndexedDB:", new Error("the stored record is not a query cache"));
        await removeClient();
        return undefined;
      }
      logger.log("~ Client restored from IndexedDB:", { timestamp: client.timestamp, buster: client.buster, queries: client.clientState.queries.length });
      return client;
    },
    removeClient,
  };
}

/** Only the folder tree is kept across starts. */
export const isPersistedQuery = (query: Query) =>
  query.queryKey.length === 1 && query.queryKey[0] === QUERYKEYS.FOLDERSTRUCTURE && query.state.status === "success";

export function persistOptions(persister: Persister = createIDBPersister()): Omit<PersistQueryClientOptions, "queryClient"> {
  return {
    persister,
    maxAge: PERSISTED_CACHE_MAX_AGE,
    buster: PERSISTED_CACHE_BUSTER,
    dehydrateOptions: { shouldDehydrateQuery: isPersistedQuery, shouldDehydrateMutation: () => false },
  };
}
