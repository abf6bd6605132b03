/**
 * Renames and quick-access changes of folders and maps not yet accepted by the service, by
 * kind and identifier, persisted and shared by every window. An entry is laid over its item
 * wherever the item is drawn, and is dropped field by field as the service confirms what was
 * sent; entries marked "offline" go out in one request when the network returns.
 */
import { logger } from "quillo-common-components";
import type { FolderData, MapData } from "./types";
import { storeStatus } from "./mapDocument";
import { createPersistedFields, type FieldRule } from "./persistedFields";

export type DashboardItemKind = "folder" | "map";
export type NetworkStatus = "offline" | "online";

/** One offline edit: any fields of the folder or map but its identifiers, and the network state when it was made. */
export type DashboardItemPendingChange = Partial<Omit<FolderData, "folderId">> &
  Partial<Omit<MapData, "mapId" | "folderId">> & { networkStatus?: NetworkStatus };

export type PendingEntries = Record<string, DashboardItemPendingChange>;

export interface DashboardItemPendingChangesState {
  folder: PendingEntries;
  map: PendingEntries;
}

/** An edit as recorded or sent: its fields and the item's identifier field. */
export type DashboardItemEdit = DashboardItemPendingChange & { folderId?: string; mapId?: string };

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);
const sameValue = (a: unknown, b: unknown) => a === b || JSON.stringify(a) === JSON.stringify(b);

/**
 * What a window stores: its added or changed entries over the stored ones; an entry it removed
 * only while the stored one is still what it removed; other windows' entries as they are.
 */
export function mergePendingEntries(stored: PendingEntries | undefined, before: PendingEntries, after: PendingEntries): PendingEntries {
  const merged: PendingEntries = { ...stored };
  for (const [id, entry] of Object.entries(after)) {
    if (!sameValue(entry, before[id])) merged[id] = entry;
  }
  for (const [id, entry] of Object.entries(before)) {
    if (!(id in after) && sameValue(merged[id], entry)) delete merged[id];
  }
  return merged;
}

const entriesRule: FieldRule<PendingEntries> = {
  initial: () => ({}),
  valid: (value): value is PendingEntries => isObject(value) && Object.values(value).every(isObject),
  merge: mergePendingEntries,
};

const persisted = createPersistedFields<DashboardItemPendingChangesState>({
  name: "dashboardItemPendingChangesStateStore",
  dbName: "dashboardItemPendingChangesStateDB",
  fields: { folder: entriesRule, map: entriesRule },
});

export const dashboardItemPendingChangesStateStore = persisted.store;
export const dashboardItemsPendingReady = persisted.ready.then(() => {
  storeStatus.dashboardItemsPendingReady = true;
});

const idField = (kind: DashboardItemKind) => (kind === "folder" ? "folderId" : "mapId");

/** Records an edit; equal values change nothing, a second different boolean cancels the first. */
export function addItemToPendingChangesStore(kind: DashboardItemKind, edit: DashboardItemEdit): Promise<void> {
  const id = edit[idField(kind)];
  if (typeof id !== "string" || !id) {
    logger.error(`An offline ${kind} edit without its ${idField(kind)} was ignored`, edit);
    return Promise.resolve();
  }
  const { folderId: _folderId, mapId: _mapId, ...fields } = edit;
  const current = dashboardItemPendingChangesStateStore[kind];
  const existing = current[id];
  const next = { ...current };
  if (!existing) next[id] = fields;
  else {
    const entry: Record<string, unknown> = { ...existing };
    for (const [field, value] of Object.entries(fields)) {
      if (!(field in entry)) entry[field] = value;
      else if (sameValue(entry[field], value)) continue;
      // An entry holding a field recorded offline stays offline until that field is sent.
      else if (field === "networkStatus") entry[field] = entry[field] === "offline" ? "offline" : value;
      // The base value is the service's, so a second toggle cancels the first.
      else if (typeof value === "boolean") delete entry[field];
      else entry[field] = value;
    }
    if (Object.keys(entry).length) next[id] = entry;
    else delete next[id];
  }
  return persisted.set(kind, next);
}

export function removeSingleItemFromStore(kind: DashboardItemKind, id: string): Promise<void> {
  const current = dashboardItemPendingChangesStateStore[kind];
  if (!(id in current)) return Promise.resolve();
  const { [id]: _dropped, ...rest } = current;
  return persisted.set(kind, rest);
}

export function itemInPendingChangesStore(kind: DashboardItemKind, id: string): DashboardItemPendingChange | undefined {
  return dashboardItemPendingChangesStateStore[kind][id];
}

/**
 * The item with its pending fields laid over it. A map is an item with a `mapId` (a map also
 * carries the `folderId` of its folder); anything else with a `folderId` is a folder.
 */
export function resolveItemWithPendingChanges<T extends FolderData | MapData>(item: T): T {
  const entry = "mapId" in item ? itemInPendingChangesStore("map", item.mapId) : itemInPendingChangesStore("folder", item.folderId);
  if (!entry) return item;
  const { networkStatus: _status, ...fields } = entry;
  return { ...item, ...fields };
}

export function resetDashboardItemsPendingChanges(): Promise<void> {
  return Promise.all([persisted.set("folder", {}), persisted.set("map", {})]).then(() => undefined);
}

/**
 * The service accepted `sent` for the item: drop the entry's fields that still hold the sent
 * values, and the entry once only its network state is left. Fields recorded since stay.
 */
export function confirmPendingEdit(kind: DashboardItemKind, id: string, sent: Record<string, unknown>): Promise<void> {
  const entry = dashboardItemPendingChangesStateStore[kind][id];
  if (!entry) return Promise.resolve();
  const left: Record<string, unknown> = { ...entry };
  for (const [field, value] of Object.entries(sent)) {
    if (field !== "networkStatus" && field in left && sameValue(left[field], value)) delete left[field];
  }
  const { networkStatus: _status, ...fields } = left;
  if (!Object.keys(fields).length) return removeSingleItemFromStore(kind, id);
  if (Object.keys(left).length === Object.keys(entry).length) return Promise.resolve();
  return persisted.set(kind, { ...dashboardItemPendingChangesStateStore[kind], [id]: left });
}

/**
 * An update of the item failed. Without an answer its entry is marked "offline", so the next
 * synchronisation sends it; refused by the service, the entry drops what was sent, so the item
 * shows the service's value again.
 */
export function failPendingEdit(kind: DashboardItemKind, id: string, sent: Record<string, unknown>, refused: boolean): Promise<void> {
  return refused ? confirmPendingEdit(kind, id, sent) : markPendingEditOffline(kind, id);
}

function markPendingEditOffline(kind: DashboardItemKind, id: string): Promise<void> {
  const entry = dashboardItemPendingChangesStateStore[kind][id];
  if (!entry || entry.networkStatus === "offline") return Promise.resolve();
  return persisted.set(kind, { ...dashboardItemPendingChangesStateStore[kind], [id]: { ...entry, networkStatus: "offline" } });
}

export interface OfflineEditsBody {
  folders: (DashboardItemPendingChange & { folderId: string })[];
  maps: (DashboardItemPendingChange & { mapId: string })[];
}

type EntriesView = Readonly<Record<string, { readonly networkStatus?: NetworkStatus }>>;

/** Whether some entry waits for the synchroniser (a snapshot will do). */
export const hasOfflineEdits = (state: { folder: EntriesView; map: EntriesView }): boolean =>
  [state.folder, state.map].some((entries) => Object.values(entries).some((entry) => entry.networkStatus === "offline"));

/** The synchronisation's body: every entry marked "offline", without its network state. */
export function offlineEditsBody(): OfflineEditsBody {
  const records = <K extends "folderId" | "mapId">(entries: PendingEntries, key: K) =>
    Object.entries(entries)
      .filter(([, entry]) => entry.networkStatus === "offline")
      .map(([id, { networkStatus: _status, ...fields }]) => ({ [key]: id, ...fields }) as DashboardItemPendingChange & Record<K, string>);
  const { folder, map } = dashboardItemPendingChangesStateStore;
  return { folders: records(folder, "folderId"), maps: records(map, "mapId") };
}

/** A synchronisation succeeded: each sent record is confirmed as an update of its item. */
export function confirmOfflineEdits(sent: Partial<OfflineEditsBody>): Promise<void> {
  const folders = Array.isArray(sent.folders) ? sent.folders : [];
  const maps = Array.isArray(sent.maps) ? sent.maps : [];
  return Promise.all([
    ...folders.map(({ folderId, ...fields }) => confirmPendingEdit("folder", folderId, fields)),
    ...maps.map(({ mapId, ...fields }) => confirmPendingEdit("map", mapId, fields)),
  ]).then(() => undefined);
}
