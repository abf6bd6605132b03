import { QueryClient } from "@tanstack/react-query";
import { persistQueryClientRestore, persistQueryClientSubscribe } from "@tanstack/react-query-persist-client";
import { createStore, del, get, set, type UseStore } from "idb-keyval";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createIDBPersister, PERSISTED_CACHE_KEY, persistOptions } from "./persister";

const tree = { root: { folders: [{ folderId: "f1", name: "Work" }], maps: [] } };
let store: UseStore;
let dbCount = 0;
let lines: string[];

beforeEach(() => {
  store = createStore(`keyval-store-${++dbCount}`, "keyval");
  lines = [];
  for (const method of ["log", "warn", "error"] as const) {
    vi.spyOn(console, method).mockImplementation((...args: unknown[]) => void lines.push(String(args[0])));
  }
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const record = (overrides: Record<string, unknown> = {}) => ({
  buster: "v3",
  timestamp: Date.now(),
  clientState: {
    mutations: [],
    queries: [{ queryKey: ["folder-structure"], queryHash: '["folder-structure"]', state: { data: tree, status: "success", dataUpdatedAt: Date.now() } }],
  },
  ...overrides,
});

async function restoreInto(client: QueryClient) {
  await persistQueryClientRestore({ queryClient: client, ...persistOptions(createIDBPersister(store)) });
}

describe("the persisted copy of the cache", () => {
  it("keeps only the folder tree, in one record written at most every 300 ms", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "Date"] });
    const client = new QueryClient();
    const unsubscribe = persistQueryClientSubscribe({ queryClient: client, ...persistOptions(createIDBPersister(store)) });
    client.setQueryData(["folder-structure"], tree);
    client.setQueryData(["folder-structure", "other"], tree);
    client.setQueryData(["user-settings"], { id: "u" });
    await vi.advanceTimersByTimeAsync(299);
    expect(await get(PERSISTED_CACHE_KEY, store)).toBeUndefined();
    await vi.advanceTimersByTimeAsync(1);
    unsubscribe();
    vi.useRealTimers();
    await vi.waitFor(async () => expect(await get(PERSISTED_CACHE_KEY, store)).toBeDefined());
    const saved = await get(PERSISTED_CACHE_KEY, store);
    expect(Object.keys(saved)).toEqual(expect.arrayContaining(["buster", "timestamp", "clientState"]));
    expect(saved.buster).toBe("v3");
    expect(saved.clientState.mutations).toEqual([]);
    expect(saved.clientState.queries.map((q: { queryKey: unknown }) => q.queryKey)).toEqual([["folder-structure"]]);
  });

  it("restores a recent record", async () => {
    await set(PERSISTED_CACHE_KEY, record(), store);
    const client = new QueryClient();
    await restoreInto(client);
    expect(client.getQueryData(["folder-structure"])).toEqual(tree);
    expect(lines).toEqual(["~ Restoring client from IndexedDB...", "~ Client restored from IndexedDB:"]);
  });

  it.each([
    ["without a time stamp", record({ timestamp: undefined })],
    ["24 h and 1 ms old", record({ timestamp: Date.now() - 24 * 3_600_000 - 1 })],
    ["with the tag v2", record({ buster: "v2" })],
    ["that is not an object", "garbage"],
    ["that is text but not a cache", JSON.stringify({ some: "thing" })],
    ["that is a number", 42],
  ])("removes a record %s and starts empty", async (_name, stored) => {
    await set(PERSISTED_CACHE_KEY, stored, store);
    const client = new QueryClient();
    await restoreInto(client);
    expect(client.getQueryData(["folder-structure"])).toBeUndefined();
    expect(await get(PERSISTED_CACHE_KEY, store)).toBeUndefined();
    expect(lines).toContain("~ Removing client from IndexedDB...");
    expect(lines).toContain("~ Client successfully removed from IndexedDB");
  });

  it("never resumes stored writes", async () => {
    await set(PERSISTED_CACHE_KEY, record({ clientState: { ...record().clientState, mutations: [{ mutationKey: ["x"], state: {} }] } }), store);
    const restored = await createIDBPersister(store).restoreClient();
    expect(restored?.clientState.mutations).toEqual([]);
  });

  it("says so when there is no record", async () => {
    await del(PERSISTED_CACHE_KEY, store);
    expect(await createIDBPersister(store).restoreClient()).toBeUndefined();
    expect(lines).toEqual(["~ Restoring client from IndexedDB...", "~ No client found in IndexedDB."]);
  });

  it("tries five times, waiting 1, 2, 4, 8 and 16 s, then starts empty", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    const failing: UseStore = () => Promise.reject(new Error("IndexedDB is unavailable"));
    const restoring = createIDBPersister(failing).restoreClient();
    const waits = [1000, 2000, 4000, 8000];
    for (const [index, wait] of waits.entries()) {
      await vi.advanceTimersByTimeAsync(wait - 1);
      expect(lines.filter((line) => line.startsWith("~ Attempt"))).toHaveLength(index + 1);
      await vi.advanceTimersByTimeAsync(1);
    }
    await vi.advanceTimersByTimeAsync(16_000);
    await expect(restoring).resolves.toBeUndefined();
    expect(lines).toEqual([
      "~ Restoring client from IndexedDB...",
      ...[1, 2, 3, 4, 5].map((n) => `~ Attempt ${n} failed, retrying...`),
      "~ Error while restoring client from IndexedDB:",
    ]);
  });

  it("logs a failed save and drops it", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    const failing: UseStore = () => Promise.reject(new Error("quota"));
    createIDBPersister(failing).persistClient(record() as never);
    await vi.advanceTimersByTimeAsync(300);
    vi.useRealTimers();
    await vi.waitFor(() => expect(lines).toEqual(["~ Error while persisting client to IndexedDB:"]));
  });
});
