import { vi } from "vitest";
import { IDBFactory } from "fake-indexeddb";
import { createStore, entries } from "idb-keyval";
import { setField } from "../stores/entityValues";
import type { Position } from "../stores/types";

/**
 * Imports the map stores as a page start would: a new module instance restoring from the
 * given IndexedDB (a fresh empty one unless `keepStorage`), ready when it resolves.
 */
export async function startPage({ keepStorage = false } = {}) {
  vi.resetModules();
  if (!keepStorage) globalThis.indexedDB = new IDBFactory();
  const mapStore = await import("../stores/mapStore");
  (await import("../app/wiring")).wireApp();
  const tracking = await import("../utils/mapStoreFN/trackingChanges");
  const { generalStore } = await import("../stores/generalStore");
  const { IdbTextStore } = await import("../stores/persistence/idbTextStore");
  const entityValues = await import("../stores/entityValues");
  await mapStore.mapStoresReady;
  return { ...mapStore, ...tracking, ...entityValues, generalStore, IdbTextStore };
}

/**
 * Lets the stores' batched subscriptions, and the changes they make in turn, run: one turn
 * of the event loop (tests fake only setTimeout, so this stays real).
 */
export function settle(): Promise<void> {
  return new Promise((resolve) => setImmediate(resolve));
}

/** The raw key/value pairs of one object store. */
export async function rawEntries(dbName: string, storeName: string): Promise<Map<string, unknown>> {
  return new Map((await entries(createStore(dbName, storeName))) as [string, unknown][]);
}

/** Moves a store entity as an edit does: its position is replaced whole. */
export function place(entity: { position: Position }, at: Partial<Position>): void {
  setField(entity, "position", { ...entity.position, ...at });
}
