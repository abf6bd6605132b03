/**
 * The per-map document: `currentMapStateStore` (name, stamps, viewport, flags) and
 * `currentMapContentStore` (stacks, areas, connections, previews), each persisted in
 * IndexedDB one record a map, with the load, the stamps and the subscription that turns
 * every content change into a pending change of its entity. The lowest layer of the map's
 * modules: it imports only stores and helpers, so anything may import it without forming a
 * cycle; `mapStore` adds the operations that need the selection.
 */
import { logger } from "quillo-common-components";
import { proxy, subscribe } from "valtio/vanilla";
import { cSelectedContentType } from "./constants";
import { generalStore } from "./generalStore";
import { createPersistedStore, recordIds, type PersistedStore } from "./persistence/persistedStore";
import { proxyWithHistory } from "./proxyWithHistory";
import { storeContent } from "./entityValues";
import { CHECK_IMMUTABILITY, checkOperation } from "./immutabilityCheck";
import type {
  ContentKind,
  CurrentMapContentStoreWithHistory,
  CurrentMapStateStore,
  MapContentData,
  MapData,
  OS,
  Style,
  Telements,
} from "./types";
import { toEpochMs } from "../utils/helpers/dates";
import { isForbiddenKey } from "../utils/helpers/deepClone";
import { fallback } from "../utils/helpers/fallback";
import {
  CONTENT_KINDS,
  getEntityIdFromOperation,
  isValidType,
  pendingChangesReady,
  getDeletedItems,
  getPendingChanges,
  isPendingChangesEmpty,
  mergeStoredPendingChanges,
  updatePendingChanges,
  type StoreOperation,
} from "../utils/mapStoreFN/trackingChanges";

const contentPersistence = proxyWithHistory<CurrentMapContentStoreWithHistory>("currentMapContentStore", {
  dbName: "currentMapContentDB",
  version: 0,
  prepare: (record) => void storeContent(record.value),
});
// A map's stamps are stored only once the content they describe is.
const statePersistence = createPersistedStore<CurrentMapStateStore>({
  name: "currentMapStateStore",
  dbName: "currentMapStateDB",
  writesAfter: contentPersistence as PersistedStore<unknown>,
});

export const currentMapStateStore = statePersistence.store;
/**
 * Holds the maps in use. A map restored from storage enters it when first used: through
 * `ensureMapContent`, which every function here naming a map calls, and the map page's
 * `reloadMapFromStorage`.
 */
export const currentMapContentStore = contentPersistence.store;

/** A map's content record, bringing a restored map into the store first. */
export function ensureMapContent(mapId: string): CurrentMapContentStoreWithHistory | undefined {
  return contentPersistence.activate(mapId);
}

export const storeStatus = proxy({
  mapStateReady: false,
  mapContentReady: false,
  dailyNotesAndTaskReady: false,
  dashboardItemsPendingReady: false,
});

/** Map identifier → true while the map has no content. */
export const mapEmptyStateStore = proxy<Record<string, boolean>>({});

/** Resolves when both stores and the pending changes are restored and tracking runs. */
export const mapStoresReady: Promise<void> = Promise.all([
  statePersistence.ready.then(() => {
    storeStatus.mapStateReady = true;
  }),
  Promise.all([contentPersistence.ready, pendingChangesReady]).then(() => {
    subscribe(currentMapContentStore, trackContentOperations);
    storeStatus.mapContentReady = true;
  }),
]).then(() => undefined);

/** Writes every queued record of both stores now. */
export async function flushMapStores(): Promise<void> {
  await Promise.all([statePersistence.flush(), contentPersistence.flush()]);
}

// ── change tracking ─────────────────────────────────────────────────────────────────────

const IGNORED_KEYS = new Set(["_persist", "history", "length"]);

/** What a batch of operations changed in one map: each entity is recorded once a batch. */
interface MapBatch {
  content: Partial<Record<ContentKind, unknown[]>> | undefined;
  /** By kind and identifier, the entity as it stands now. */
  changes: Map<string, { kind: ContentKind; id: string; element: unknown }>;
  /** Entities already recorded as they stand now. */
  recorded: Set<unknown>;
  /** Elements that left a list index in this batch (a removal or insertion shifts the rest). */
  displaced: Set<unknown>;
  /** Elements changed inside, not only put at another index. */
  edited: Set<unknown>;
  stamped: boolean;
}

// One batch can hold thousands of operations (a copy appends hundreds of stacks and stamps
// every note it reads); they fall in far fewer entities, and recording each entity once
// keeps the work proportional to what changed.
function trackContentOperations(ops: unknown[]): void {
  const now = new Date();
  const batches = new Map<string, MapBatch>();
  for (const op of ops as StoreOperation[]) {
    if (CHECK_IMMUTABILITY) checkOperation(op, isContentKind);
    const path = op[1];
    if (path.some((key) => typeof key === "string" && IGNORED_KEYS.has(key))) continue;
    const mapId = String(path[0]);
    let batch = batches.get(mapId);
    if (!batch) {
      const content = currentMapContentStore[mapId]?.value as MapBatch["content"];
      batches.set(mapId, (batch = { content, changes: new Map(), recorded: new Set(), displaced: new Set(), edited: new Set(), stamped: false }));
    }
    if (!currentMapStateStore[mapId]) continue;
    try {
      collectOperation(mapId, op, now, batch);
    } catch (error) {
      logger.error("Error updating pending changes:", error);
    }
  }
  for (const [mapId, { changes, displaced, edited }] of batches) {
    for (const { kind, id, element } of changes.values()) {
      // An entity that only moved to another index did not change: recording it would send a
      // window's possibly older copy of it (removals are tracked as deleted identifiers).
      if (displaced.has(element) && !edited.has(element)) continue;
      try {
        updatePendingChanges(kind, id, element, "set", mapId);
      } catch (error) {
        logger.error("Error updating pending changes:", error);
      }
    }
    const state = currentMapStateStore[mapId];
    const empty = isContentEmpty(ensureMapContent(mapId)?.value);
    if (state && state.isEmptyMap !== empty) state.isEmptyMap = empty;
  }
  const first = batches.keys().next();
  if (!first.done) isMapEmpty(first.value);
}

/** Notes the entity an operation falls in, as it stands now, and stamps the map. */
function collectOperation(mapId: string, op: StoreOperation, now: Date, batch: MapBatch): void {
  const path = op[1];
  const kind = path[2] as ContentKind | undefined;
  if (!kind || !CONTENT_KINDS.includes(kind)) {
    // The whole record or the whole content was replaced (a load): nothing to record.
    console.debug("Change without an entity kind", path);
    return;
  }
  const list = batch.content?.[kind];
  const index = Number(path[3]);
  const element = list && Number.isInteger(index) && index >= 0 && index < list.length ? list[index] : undefined;
  if (path.length === 4) {
    // A whole element set at or removed from an index: what stood there left it.
    const previous = op[0] === "delete" ? op[2] : op[3];
    if (previous !== undefined) batch.displaced.add(previous);
  } else if (element !== undefined) batch.edited.add(element);
  if (element !== undefined && batch.recorded.has(element)) return;
  const id = getEntityIdFromOperation(op, kind, batch.content);
  if (!id) {
    console.debug("Change without an entity identifier", path);
    return;
  }
  if (!batch.stamped) {
    currentMapStateStore[mapId]!.lastInteraction = now;
    batch.stamped = true;
  }
  if (element === undefined) return;
  batch.recorded.add(element);
  if (isValidType(element, kind)) batch.changes.set(`${kind}\u0000${id}`, { kind, id, element });
}

const isContentKind = (key: unknown): boolean => CONTENT_KINDS.includes(key as ContentKind);

const isContentEmpty = (content: Partial<MapContentData> | undefined): boolean =>
  !content || CONTENT_KINDS.every((kind) => !content[kind]?.length);

// ── identifiers and platform ────────────────────────────────────────────────────────────

/** The selection kind of an identifier, from its prefix; nothing for a stack or unknown text. */
export function getContentType(id: string): Telements | undefined {
  const underscore = id.indexOf("_");
  if (underscore <= 0) return undefined;
  const prefix = id.slice(0, underscore);
  return Object.hasOwn(cSelectedContentType, prefix) ? cSelectedContentType[prefix] : undefined;
}

/** The operating system named by a user-agent text; "Windows" when none matches. */
export function getOSType(userAgent: string | undefined): OS {
  const agent = userAgent ?? "";
  if (agent.includes("Win")) return "Windows";
  if (agent.includes("Mac")) return "MacOS";
  if (agent.includes("X11")) return "UNIX";
  if (agent.includes("Linux")) return "Linux";
  return "Windows";
}

// ── load, read and stamps ───────────────────────────────────────────────────────────────

/** The content of a map (default the open map), or undefined. */
export function getMapContent(mapId?: string | null): MapContentData | undefined {
  const id = mapId || generalStore.mapID;
  return id ? ensureMapContent(id)?.value : undefined;
}

export function getCmss(mapId: string): CurrentMapStateStore | null {
  return currentMapStateStore[mapId] ?? null;
}

const parseDate = (value: MapData["lastSync"]): Date | undefined =>
  value === undefined ? undefined : new Date(toEpochMs(value));

/** Writes a fresh state record for a map from its data. */
export function setCurrentMapStateStoreWithMapData(mapId: string, map: MapData): void {
  currentMapStateStore[mapId] = {
    mapId,
    name: map.name,
    ...(map.canvas ? { canvas: map.canvas } : {}),
    ...(map.lastInteraction !== undefined ? { lastInteraction: map.lastInteraction } : {}),
    ...(map.lastSync !== undefined ? { lastSync: map.lastSync } : {}),
    ...(map.icon ? { icon: map.icon } : {}),
    version: map.version ?? 1,
    needToSync: map.needToSync ?? false,
    isNew: map.isNew ?? false,
    selected: [],
    outerBoundsOfContent: {
      centerPosition: { x: 0, y: 0 },
      topLeftPosition: { x: 0, y: 0 },
      bottomRightPosition: { x: 0, y: 0 },
    },
    isCalculatingDistance: false,
    initialPosition: { x: 0, y: 0 },
    isEmptyMap: true,
  };
}

/**
 * Replaces a map locally with data from the service or a create request. Replacing whole
 * records records no pending change and stamps nothing.
 */
export function updateCmcsAndCmssWithLoadedMapData(mapId: string, map: MapData | null | undefined): void {
  if (!map) {
    console.log("No map data available for mapId " + mapId);
    return;
  }
  currentMapContentStore[mapId] = {
    value: storeContent({
      stacks: map.stacks ?? [],
      areas: map.areas ?? [],
      previews: map.previews ?? [],
      connections: map.connections ?? [],
    }),
  };
  setCurrentMapStateStoreWithMapData(mapId, {
    ...map,
    lastInteraction: parseDate(map.lastInteraction),
    lastSync: parseDate(map.lastSync),
  });
}

/** The map as the service takes it: state fields present plus the live content lists. */
export function getCurrentMapData(mapId: string): MapData {
  const state = currentMapStateStore[mapId];
  if (!state) throw new Error("Map with ID " + mapId + " does not exist.");
  const content = ensureMapContent(mapId)?.value;
  const data: MapData = { mapId, name: state.name };
  for (const field of [
    "canvas",
    "lastInteraction",
    "lastSync",
    "icon",
    "version",
    "mapPreview",
    "needToSync",
    "isNew",
  ] as const) {
    if (state[field] !== undefined) (data as unknown as Record<string, unknown>)[field] = state[field];
  }
  return {
    ...data,
    stacks: content?.stacks ?? [],
    areas: content?.areas ?? [],
    previews: content?.previews ?? [],
    connections: content?.connections ?? [],
  };
}

export function getOldestLastSync(mapId: string): Date | undefined {
  return parseDate(currentMapStateStore[mapId]?.lastSync);
}

export function updateLastInteraction(mapId: string, date: Date = new Date()): void {
  const state = currentMapStateStore[mapId];
  if (state) state.lastInteraction = date;
}

export function updateLastSync(mapId: string, date: Date = new Date()): void {
  const state = currentMapStateStore[mapId];
  if (state) state.lastSync = date;
}

export function updateAfterSuccessfulSync(mapId: string): void {
  const now = new Date();
  updateLastInteraction(mapId, now);
  updateLastSync(mapId, now);
}

/** Every map still to be sent to the service. */
export function getUnsyncedMaps(): MapData[] {
  return recordIds(currentMapStateStore)
    .filter((id) => currentMapStateStore[id]?.needToSync || currentMapStateStore[id]?.isNew)
    .map(getCurrentMapData);
}

/** True when the map has no content; also refreshes `mapEmptyStateStore`. */
export function isMapEmpty(mapId: string): boolean {
  const empty = isContentEmpty(ensureMapContent(mapId)?.value);
  if (mapEmptyStateStore[mapId] !== empty) mapEmptyStateStore[mapId] = empty;
  return empty;
}

/**
 * Re-reads a map's records from storage, where another window may have saved newer ones,
 * unless this window has unwritten or unsent changes of that map (its own copy is newer
 * then). Also merges the map's stored pending changes into memory so the next save sends
 * them. Nothing is written back and nothing is recorded.
 */
export async function reloadMapFromStorage(mapId: string): Promise<void> {
  await mapStoresReady;
  const deleted = getDeletedItems(mapId);
  const ownChanges =
    statePersistence.hasQueuedWrite(mapId) ||
    contentPersistence.hasQueuedWrite(mapId) ||
    !isPendingChangesEmpty(getPendingChanges(mapId)) ||
    CONTENT_KINDS.some((kind) => deleted[kind].length > 0);
  if (!ownChanges) {
    const [state, content] = await Promise.all([statePersistence.read(mapId), contentPersistence.read(mapId)]);
    if (state) statePersistence.replaceFromStorage(mapId, state);
    if (content) contentPersistence.replaceFromStorage(mapId, content);
  }
  ensureMapContent(mapId);
  await mergeStoredPendingChanges(mapId);
}

// ── style values ────────────────────────────────────────────────────────────────────────

const isPlainRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/**
 * A copy of `style` with `value` set at a dotted path such as "border.color": the levels
 * on the path are copied (missing ones created), the rest is shared. An empty path or one
 * through a prototype key gives an unchanged copy.
 */
export function setProperty<T extends Style | Record<string, unknown>>(style: T, path: string, value: unknown): T {
  const root: Record<string, unknown> = { ...style };
  const keys = path.split(".");
  if (!path || keys.some((key) => !key || isForbiddenKey(key))) return root as T;
  let node = root;
  for (const key of keys.slice(0, -1)) {
    const next = node[key];
    node = node[key] = isPlainRecord(next) ? { ...next } : {};
  }
  node[keys.at(-1)!] = value;
  return root as T;
}

// ── sending new maps ────────────────────────────────────────────────────────────────────

/** A write to the web service; resolves with the answer's body, or nothing when not sent. */
export type ServiceWrite = (path: string, body: unknown) => Promise<{ data?: MapData } | undefined | void>;

/** The shared web-service client's write; `app/wiring` plugs the service client in here. */
export const mapServiceClient: { post: ServiceWrite } = {
  post: fallback("mapServiceClient.post", () => Promise.reject(new Error("No web-service client is configured"))),
};

/**
 * Sends every map marked new to the service and loads the reply. When the map changed
 * locally while the request was in flight, the reply does not replace the content; the map
 * is only marked as known to the service.
 */
export async function syncNewMaps(post: ServiceWrite = mapServiceClient.post): Promise<void> {
  for (const map of getUnsyncedMaps().filter((m) => m.isNew)) {
    const sentAt = toEpochMs(map.lastInteraction);
    try {
      const reply = await post("/api/map", map);
      if (!reply?.data) throw new Error("The request was not sent");
      const state = currentMapStateStore[map.mapId];
      if (state && toEpochMs(state.lastInteraction) > sentAt) {
        state.needToSync = false;
        state.isNew = false;
      } else {
        updateCmcsAndCmssWithLoadedMapData(map.mapId, { ...reply.data, needToSync: false, isNew: false });
      }
    } catch (error) {
      logger.error("Failed to sync new map:", error);
    }
  }
}
