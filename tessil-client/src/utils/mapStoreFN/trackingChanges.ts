/**
 * Change tracking: the entities changed and the identifiers deleted since the last
 * confirmed save, kept per map and persisted, so a restart, a window closed offline or a
 * failed save loses none of them.
 *
 * Every entry carries the time of its latest update (a recorded change or a deletion) and,
 * once stored, the page that recorded it. Merging two copies of a map's record keeps, per
 * identifier, the entry updated last; that one rule serves the writes of several windows,
 * putting a failed save back and re-reading entries left by a page that is gone.
 *
 * Entries stay stored until a save that carried them is confirmed: a save takes them out of
 * memory into a sending section that every write keeps, and the take itself starts a write,
 * so a window that reloads or closes while the request is out finds them again. Each window
 * sends only its own entries; another page's entries are taken over only once that page is
 * gone (see `pageLiveness`).
 */
import { logger } from "quillo-common-components";
import type { ContentKind, DeletedData, PendingChange, PendingChanges } from "../../stores/types";
import { generalStore } from "../../stores/generalStore";
import { IdbTextStore } from "../../stores/persistence/idbTextStore";
import { flushOnLeave } from "../../stores/persistence/flushOnLeave";
import { deepClone } from "../helpers/deepClone";
import { throttle } from "../helpers/throttle";
import { isPageLive, PAGE_INSTANCE, PREDECESSOR_INSTANCE } from "../../stores/persistence/pageLiveness";

export const CONTENT_KINDS: readonly ContentKind[] = ["stacks", "areas", "connections", "previews"];
/** The order in which deleted identifiers are listed. */
const DELETED_KINDS = ["stacks", "areas", "previews", "connections"] as const;
/**
 * Pending changes are written in the task after they are recorded (a burst of changes makes one
 * write): a window closed or reloaded within a second of an edit must find the edit stored,
 * whichever way its leave-map save ends, and writes started as the page goes may not land.
 */
const PENDING_WRITE_DELAY_MS = 0;

type Times = Record<ContentKind, Record<string, number>>;
/** Per identifier, the page instance that recorded the entry. */
type Owners = Record<ContentKind, Record<string, string>>;
export type DeletedItems = Record<ContentKind, string[]>;

/** One map's tracked changes in memory. */
interface MapChanges {
  pendingChanges: PendingChanges;
  deleted: DeletedData;
  /** Time of the latest update of each pending change. */
  setAt: Times;
  /** Time of each deletion. */
  deletedAt: Times;
}

/** A map's tracked changes as stored, and as a save takes them. */
export interface TrackedChanges {
  pendingChanges: PendingChanges;
  deletedItems: DeletedItems;
  setAt: Times;
  deletedAt: Times;
  /** Absent in memory (every entry there is this page's) and in records of older versions. */
  owners?: Owners;
}

const perKind = <V>(make: () => V): Record<ContentKind, V> => ({
  stacks: make(),
  areas: make(),
  connections: make(),
  previews: make(),
});
const emptyChanges = (): MapChanges => ({
  pendingChanges: perKind(() => ({})) as PendingChanges,
  deleted: perKind(() => new Set<string>()),
  setAt: perKind(() => ({})),
  deletedAt: perKind(() => ({})),
});

const changesByMap = new Map<string, MapChanges>();
/** Changes taken by saves still under way, per map: kept stored until confirmed or put back. */
const sendingByMap = new Map<string, TrackedChanges[]>();
const db = new IdbTextStore("pendingChangesDB", "pendingChangesStore");
const dirtyMaps = new Set<string>();

// Update times are strictly increasing within a window, so two updates in the same
// millisecond still tell which came last (a confirmed save must not drop the newer one).
let lastStamp = 0;
const nextStamp = (): number => (lastStamp = Math.max(Date.now(), lastStamp + 1));

/** The open map, unless a map is named. */
const resolveMap = (mapId?: string | null): string | undefined => mapId || generalStore.mapID || undefined;

function changesOf(mapId?: string | null): MapChanges | undefined {
  const id = resolveMap(mapId);
  if (!id) return undefined;
  let changes = changesByMap.get(id);
  if (!changes) changesByMap.set(id, (changes = emptyChanges()));
  return changes;
}

// ── converting between the memory form and the stored form ─────────────────────────────

const listDeleted = (deleted: DeletedData): DeletedItems =>
  Object.fromEntries(DELETED_KINDS.map((kind) => [kind, [...deleted[kind]]])) as DeletedItems;

const toTracked = (changes: MapChanges): TrackedChanges => ({
  pendingChanges: changes.pendingChanges,
  deletedItems: listDeleted(changes.deleted),
  setAt: changes.setAt,
  deletedAt: changes.deletedAt,
});

const fromTracked = (tracked: TrackedChanges): MapChanges => ({
  pendingChanges: tracked.pendingChanges,
  deleted: Object.fromEntries(
    CONTENT_KINDS.map((kind) => [kind, new Set(tracked.deletedItems[kind])]),
  ) as unknown as DeletedData,
  setAt: tracked.setAt,
  deletedAt: tracked.deletedAt,
});

/** Reads a stored record leniently: anything missing or malformed counts as empty. */
function parseTracked(text: unknown): TrackedChanges {
  const empty = toTracked(emptyChanges());
  if (typeof text !== "string") return empty;
  try {
    const parsed = JSON.parse(text) as Partial<TrackedChanges>;
    const section = <V>(part: unknown, fallback: V): V =>
      typeof part === "object" && part !== null ? ({ ...fallback, ...part } as V) : fallback;
    return {
      pendingChanges: section(parsed.pendingChanges, empty.pendingChanges),
      deletedItems: section(parsed.deletedItems, empty.deletedItems),
      setAt: section(parsed.setAt, empty.setAt),
      deletedAt: section(parsed.deletedAt, empty.deletedAt),
      owners: section(parsed.owners, perKind(() => ({}))),
    };
  } catch (error) {
    console.warn("Skipped unreadable pending changes:", error);
    return empty;
  }
}

/**
 * Per identifier the entry updated last wins; on a tie `newer`'s entry wins. The winner keeps
 * its owner; an entry without one (memory) belongs to `newOwner` when given.
 */
export function mergeTracked(older: TrackedChanges, newer: TrackedChanges, newOwner?: string): TrackedChanges {
  const merged: TrackedChanges = { ...toTracked(emptyChanges()), owners: perKind(() => ({})) };
  for (const kind of CONTENT_KINDS) {
    const candidates = (source: TrackedChanges) => {
      const deleted = new Set(source.deletedItems[kind] ?? []);
      return (id: string) => {
        const set = source.pendingChanges[kind]?.[id];
        const setTime = set ? (source.setAt[kind]?.[id] ?? 0) : -1;
        const deletedTime = deleted.has(id) ? (source.deletedAt[kind]?.[id] ?? 0) : -1;
        const owner = source.owners?.[kind]?.[id] ?? (source === newer ? newOwner : undefined);
        return { set, setTime, deletedTime, time: Math.max(setTime, deletedTime), owner };
      };
    };
    const fromOlder = candidates(older);
    const fromNewer = candidates(newer);
    const ids = new Set([
      ...(older.deletedItems[kind] ?? []),
      ...Object.keys(older.pendingChanges[kind] ?? {}),
      ...(newer.deletedItems[kind] ?? []),
      ...Object.keys(newer.pendingChanges[kind] ?? {}),
    ]);
    for (const id of ids) {
      const a = fromOlder(id);
      const b = fromNewer(id);
      const winner = b.time >= a.time ? b : a;
      if (winner.time < 0) continue;
      if (winner.owner) merged.owners![kind][id] = winner.owner;
      if (winner.set && winner.setTime >= winner.deletedTime) {
        (merged.pendingChanges[kind] as Record<string, PendingChange[]>)[id] = winner.set;
        merged.setAt[kind][id] = winner.setTime;
      } else {
        merged.deletedItems[kind].push(id);
        merged.deletedAt[kind][id] = winner.deletedTime;
      }
    }
  }
  return merged;
}

// ── persistence ──────────────────────────────────────────────────────────────────────────

const isEmptyTracked = (tracked: TrackedChanges): boolean =>
  CONTENT_KINDS.every((kind) => !Object.keys(tracked.pendingChanges[kind] ?? {}).length && !tracked.deletedItems[kind]?.length);

/** This page's entries of a map: those out for sending, then memory (newer wins). */
function ownEntries(mapId: string): TrackedChanges {
  let own = toTracked(emptyChanges());
  for (const taken of sendingByMap.get(mapId) ?? []) own = mergeTracked(own, taken);
  const live = changesByMap.get(mapId);
  return live ? mergeTracked(own, toTracked(live)) : own;
}

/**
 * Writes of a map started whose read has not come back yet, by map: a page closed now would
 * never issue their put, so the leave write covers them as if they had not started.
 */
const readsOut = new Map<string, number>();
const countRead = (mapId: string, by: 1 | -1) => {
  const count = (readsOut.get(mapId) ?? 0) + by;
  if (count > 0) readsOut.set(mapId, count);
  else readsOut.delete(mapId);
};

/**
 * Merges this page's entries of a map into its stored record. The entries are read when the
 * transaction runs, so a write never stores an older state than the one it was asked for.
 */
async function writeMap(mapId: string): Promise<void> {
  countRead(mapId, 1);
  let read = false;
  try {
    await db.update(mapId, (stored) => {
      read = true;
      countRead(mapId, -1);
      return remember(mapId, mergeTracked(parseTracked(stored), ownEntries(mapId), PAGE_INSTANCE));
    });
  } catch (error) {
    logger.error("Failed to store pending changes:", error);
  } finally {
    if (!read) countRead(mapId, -1);
  }
}

/**
 * Each map's record as this page or another window of the profile last wrote it (or this page
 * read it): the leave write starts from it, so it must not miss what other windows stored.
 */
const lastKnownStored = new Map<string, TrackedChanges>();
const recordsWritten = typeof BroadcastChannel === "undefined" ? undefined : new BroadcastChannel("tessil-pending-changes");
recordsWritten?.addEventListener("message", (event: MessageEvent<{ mapId?: unknown; text?: unknown }>) => {
  const { mapId, text } = event.data ?? {};
  if (typeof mapId === "string" && typeof text === "string") lastKnownStored.set(mapId, parseTracked(text));
});
const remember = (mapId: string, tracked: TrackedChanges): string => {
  lastKnownStored.set(mapId, tracked);
  const text = JSON.stringify(tracked);
  recordsWritten?.postMessage({ mapId, text });
  return text;
};

/**
 * The page is going: a read-then-write transaction started now, or started a moment ago and
 * still reading, would be cut off between its read and its write, so for the maps changed
 * since their last write started and those whose write is still reading, this page's entries
 * are merged into the record as last known here and written blind, committed at once. A blind
 * write drops entries another window stored since, and a write that has issued its put still
 * lands, so every other map is left alone.
 */
function writeOnLeave(): void {
  scheduleWrite.cancel();
  const unstored = new Set([...dirtyMaps, ...readsOut.keys()]);
  dirtyMaps.clear();
  for (const mapId of unstored) {
    const own = ownEntries(mapId);
    if (isEmptyTracked(own)) continue;
    const merged = mergeTracked(lastKnownStored.get(mapId) ?? toTracked(emptyChanges()), own, PAGE_INSTANCE);
    db.write(new Map([[mapId, remember(mapId, merged)]])).catch((error: unknown) => logger.error("Failed to store pending changes:", error));
  }
}

async function writeDirty(): Promise<void> {
  const maps = [...dirtyMaps];
  dirtyMaps.clear();
  // Every transaction starts now: a page being left keeps only writes started before it goes.
  await Promise.all(maps.map(writeMap));
}
const scheduleWrite = throttle(() => void writeDirty(), PENDING_WRITE_DELAY_MS);
const markDirty = (mapId: string) => {
  dirtyMaps.add(mapId);
  scheduleWrite();
};

/** Writes queued pending changes now (page hide, tests). */
export async function flushPendingChanges(): Promise<void> {
  scheduleWrite.cancel();
  await writeDirty();
}
flushOnLeave((leaving) => (leaving ? writeOnLeave() : void flushPendingChanges()));

/** Whether a stored entry is this page's to send: its own, or left by a page that is gone. */
type TakesOver = (owner: string | undefined) => boolean;
async function takeOverRule(): Promise<TakesOver> {
  const live = await livePages();
  return (owner) => !owner || owner === PAGE_INSTANCE || owner === PREDECESSOR_INSTANCE || !live(owner);
}
const livePages = async (): Promise<(owner: string) => boolean> => {
  try {
    return await isPageLive();
  } catch (error) {
    console.warn("Could not tell which windows are open:", error);
    return () => true;
  }
};

/** The entries of `tracked` that `keep` accepts. */
function filterTracked(tracked: TrackedChanges, keep: (kind: ContentKind, id: string) => boolean): TrackedChanges {
  const kept: TrackedChanges = { ...toTracked(emptyChanges()), owners: perKind(() => ({})) };
  for (const kind of CONTENT_KINDS) {
    for (const [id, list] of Object.entries(tracked.pendingChanges[kind] ?? {})) {
      if (!keep(kind, id)) continue;
      (kept.pendingChanges[kind] as Record<string, PendingChange[]>)[id] = list;
      kept.setAt[kind][id] = tracked.setAt[kind]?.[id] ?? 0;
    }
    for (const id of tracked.deletedItems[kind] ?? []) {
      if (!keep(kind, id)) continue;
      kept.deletedItems[kind].push(id);
      kept.deletedAt[kind][id] = tracked.deletedAt[kind]?.[id] ?? 0;
    }
  }
  return kept;
}

const entryTime = (tracked: TrackedChanges, kind: ContentKind, id: string): number =>
  Math.max(
    id in (tracked.pendingChanges[kind] ?? {}) ? (tracked.setAt[kind]?.[id] ?? 0) : -1,
    (tracked.deletedItems[kind] ?? []).includes(id) ? (tracked.deletedAt[kind]?.[id] ?? 0) : -1,
  );

/**
 * Brings a map's stored entries that this page takes over into memory, and drops from memory
 * the entries that a live window has since replaced with a newer value of the same entity
 * (that window sends it).
 */
function adoptStored(mapId: string, stored: TrackedChanges, takesOver: TakesOver): void {
  const owner = (kind: ContentKind, id: string) => stored.owners?.[kind]?.[id];
  const adopted = filterTracked(stored, (kind, id) => takesOver(owner(kind, id)));
  const live = toTracked(changesOf(mapId)!);
  const kept = filterTracked(live, (kind, id) => takesOver(owner(kind, id)) || entryTime(stored, kind, id) <= entryTime(live, kind, id));
  changesByMap.set(mapId, fromTracked(mergeTracked(adopted, kept)));
  // Stored again at once under this page, so the page that left them is not needed any more.
  if (!isEmptyTracked(adopted)) void writeMap(mapId);
}

/** Puts every map's stored pending changes that this page takes over into memory; resolves when done. */
export const pendingChangesReady: Promise<void> = (async () => {
  try {
    const takesOver = await takeOverRule();
    for (const [mapId, text] of await db.entries()) {
      if (typeof mapId !== "string") continue;
      lastKnownStored.set(mapId, parseTracked(text));
      adoptStored(mapId, parseTracked(text), takesOver);
    }
  } catch (error) {
    logger.error("Could not restore pending changes:", error);
  }
})();

/**
 * Merges a map's stored entries that this page takes over (left by a leave-map save, this
 * page's predecessor or a window that closed) into memory.
 */
export async function mergeStoredPendingChanges(mapId: string): Promise<void> {
  let text: unknown;
  let takesOver: TakesOver;
  try {
    [text, takesOver] = await Promise.all([db.get(mapId), takeOverRule()]);
  } catch (error) {
    logger.error("Could not read pending changes:", error);
    return;
  }
  if (text === undefined) return;
  lastKnownStored.set(mapId, parseTracked(text));
  adoptStored(mapId, parseTracked(text), takesOver);
}

// ── recording ────────────────────────────────────────────────────────────────────────────

/**
 * Records one change of an entity of `mapId` (default the open map). Repeated changes of
 * one entity leave one "set" change: it keeps its first recording time and its data
 * becomes the entity's current state. A set entity is no longer deleted.
 */
export function updatePendingChanges(
  kind: ContentKind,
  id: string,
  data: unknown,
  changeType: PendingChange["changeType"] = "set",
  mapId?: string,
): void {
  const changes = changesOf(mapId);
  if (!changes || !CONTENT_KINDS.includes(kind) || !id) {
    console.error("Invalid key or empty ID", { kind, id });
    return;
  }
  if (changeType !== "set") return;
  const byId = changes.pendingChanges[kind] as Record<string, PendingChange[]>;
  const list = (byId[id] ??= []);
  const last = list.at(-1);
  if (last?.changeType === "set") last.data = data;
  else byId[id] = [{ changeId: id, data, changeType: "set", lastInteraction: new Date() }];
  changes.setAt[kind][id] = nextStamp();
  changes.deleted[kind].delete(id);
  delete changes.deletedAt[kind][id];
  markDirty(resolveMap(mapId)!);
}

/** Records a deletion; the identifier's pending change goes, so it is never sent as both. */
export function trackDeletedData(kind: ContentKind, id: string, mapId?: string): void {
  const changes = changesOf(mapId);
  if (!changes || !CONTENT_KINDS.includes(kind) || !id) {
    console.error("Invalid key or empty ID", { kind, id });
    return;
  }
  changes.deleted[kind].add(id);
  changes.deletedAt[kind][id] = nextStamp();
  delete changes.pendingChanges[kind][id];
  delete changes.setAt[kind][id];
  markDirty(resolveMap(mapId)!);
}

/** Takes an identifier back out of the deleted set (undo re-creates the entity). */
export function withdrawDeletedData(kind: ContentKind, id: string, mapId?: string): void {
  const changes = changesOf(mapId);
  if (!changes?.deleted[kind]?.delete(id)) return;
  delete changes.deletedAt[kind][id];
  markDirty(resolveMap(mapId)!);
}

/** The live pending changes of a map (default the open map). */
export function getPendingChanges(mapId?: string): PendingChanges {
  return changesOf(mapId)?.pendingChanges ?? emptyChanges().pendingChanges;
}

/** Each deleted set as a list, in insertion order. */
export function getDeletedItems(mapId?: string): DeletedItems {
  return listDeleted(changesOf(mapId)?.deleted ?? emptyChanges().deleted);
}

export function isPendingChangesEmpty(record: PendingChanges): boolean {
  return CONTENT_KINDS.every((kind) => Object.keys(record[kind] ?? {}).length === 0);
}

/** Empties the map's in-memory pending changes; stored entries stay until a save is confirmed. */
export function resetPendingChanges(mapId?: string): void {
  const changes = changesOf(mapId);
  if (!changes) return;
  changes.pendingChanges = emptyChanges().pendingChanges;
  changes.setAt = emptyChanges().setAt;
}

/** Empties the map's in-memory deleted sets; stored entries stay until a save is confirmed. */
export function resetDeletedData(mapId?: string): void {
  const changes = changesOf(mapId);
  if (!changes) return;
  changes.deleted = emptyChanges().deleted;
  changes.deletedAt = emptyChanges().deletedAt;
}

// ── the save path ────────────────────────────────────────────────────────────────────────

/**
 * Takes a map's changes for a save: detached copies (later edits never change them), and
 * the map's live records left empty. A save takes once and resends the same payload on
 * its retries. What it took stays stored, and a write of it starts now.
 */
export function takePendingForSave(mapId: string): TrackedChanges {
  const changes = changesOf(mapId)!;
  const taken = deepClone(toTracked(changes));
  changesByMap.set(mapId, emptyChanges());
  if (!isEmptyTracked(taken)) {
    sendingByMap.set(mapId, [...(sendingByMap.get(mapId) ?? []), taken]);
    void writeMap(mapId);
  }
  return taken;
}

function settleSending(mapId: string, taken: TrackedChanges): void {
  const rest = (sendingByMap.get(mapId) ?? []).filter((entry) => entry !== taken);
  if (rest.length) sendingByMap.set(mapId, rest);
  else sendingByMap.delete(mapId);
}

/** Takes whose every attempt failed without telling whether the service applied them, by map. */
const doubtfulByMap = new Map<string, TrackedChanges[]>();

/**
 * After every attempt failed: merges the taken changes back; anything newer wins. With
 * `outcomeUnknown` (a request may have reached the service), the take is remembered so the
 * next save first checks what the service holds (`settleDoubtfulChanges`).
 */
export function restorePending(mapId: string, taken: TrackedChanges, outcomeUnknown = false): void {
  settleSending(mapId, taken);
  const live = changesOf(mapId)!;
  changesByMap.set(mapId, fromTracked(mergeTracked(taken, toTracked(live))));
  if (outcomeUnknown && !isEmptyTracked(taken)) doubtfulByMap.set(mapId, [...(doubtfulByMap.get(mapId) ?? []), taken]);
  markDirty(mapId);
}

export const hasDoubtfulChanges = (mapId: string): boolean => doubtfulByMap.has(mapId);

/**
 * Settles the takes put back after saves of unknown outcome against the service's copy of the
 * map, so an already applied value never goes out again over a newer one from another window:
 * the entries the service holds exactly as sent go (a deletion whose entity is gone). The save
 * steps check at once after the failure, before another window can supersede what was
 * applied. What differs stays to be sent: a take may hold entries taken over from a closed
 * window that the service already had, so one entity found as sent does not prove the rest
 * applied. Entries changed since the take stay.
 */
export async function settleDoubtfulChanges(mapId: string, service: Partial<Record<ContentKind, unknown[]>>): Promise<void> {
  const takes = doubtfulByMap.get(mapId) ?? [];
  doubtfulByMap.delete(mapId);
  const onService = Object.fromEntries(
    CONTENT_KINDS.map((kind) => [
      kind,
      new Map((service[kind] ?? []).map((entity) => [(entity as Record<string, unknown>)[ID_FIELD[kind]] as string, JSON.stringify(entity)])),
    ]),
  ) as Record<ContentKind, Map<string, string>>;
  for (const taken of takes) {
    const sentText = (kind: ContentKind, id: string) => JSON.stringify(taken.pendingChanges[kind]?.[id]?.at(-1)?.data);
    const held = (kind: ContentKind, id: string) =>
      id in (taken.pendingChanges[kind] ?? {}) ? onService[kind].get(id) === sentText(kind, id) : !onService[kind].has(id);
    await confirmSaved(mapId, filterTracked(taken, held));
  }
}

/** Drops from `tracked` the entries (of this page, when owners are recorded) that still hold what `taken` sent. */
function withoutSent(tracked: TrackedChanges, taken: TrackedChanges): TrackedChanges {
  const ours = (kind: ContentKind, id: string) => {
    const owner = tracked.owners?.[kind]?.[id];
    return !owner || owner === PAGE_INSTANCE;
  };
  for (const kind of CONTENT_KINDS) {
    for (const id of Object.keys(taken.pendingChanges[kind] ?? {})) {
      if (id in tracked.pendingChanges[kind] && tracked.setAt[kind][id] === taken.setAt[kind][id] && ours(kind, id)) {
        delete tracked.pendingChanges[kind][id];
        delete tracked.setAt[kind][id];
      }
    }
    const sentDeletions = new Set(
      (taken.deletedItems[kind] ?? []).filter((id) => tracked.deletedAt[kind][id] === taken.deletedAt[kind][id] && ours(kind, id)),
    );
    tracked.deletedItems[kind] = tracked.deletedItems[kind].filter((id) => !sentDeletions.has(id));
    for (const id of sentDeletions) delete tracked.deletedAt[kind][id];
  }
  return tracked;
}

/** After a confirmed save: removes the sent entries from storage (and memory) where unchanged. */
export async function confirmSaved(mapId: string, taken: TrackedChanges): Promise<void> {
  settleSending(mapId, taken);
  const live = changesByMap.get(mapId);
  if (live) changesByMap.set(mapId, fromTracked(withoutSent(toTracked(live), taken)));
  try {
    await db.update(mapId, (stored) => remember(mapId, withoutSent(parseTracked(stored), taken)));
  } catch (error) {
    logger.error("Could not clear saved pending changes:", error);
  }
}

// ── reading store operations ─────────────────────────────────────────────────────────────

/**
 * A store operation as the content store reports it: ["set", path, value, previous] or
 * ["delete", path, previous].
 */
export type StoreOperation = [type: string, path: (string | symbol)[], value: unknown, previous?: unknown];

const ID_FIELD: Record<ContentKind, string> = {
  stacks: "stackId",
  areas: "areaId",
  connections: "connectionId",
  previews: "previewId",
};

const fieldOf = (value: unknown, field: string): string | undefined => {
  if (typeof value !== "object" || value === null) return undefined;
  const id = (value as Record<string, unknown>)[field];
  return typeof id === "string" && id ? id : undefined;
};

/**
 * The identifier of the entity an operation falls in. `content` is the map's content
 * (its lists by kind).
 */
export function getEntityIdFromOperation(
  [type, path, value]: StoreOperation,
  kind: ContentKind,
  content: Partial<Record<ContentKind, unknown[]>> | undefined,
): string | undefined {
  const current = content?.[kind]?.[Number(path[3])];
  const field = ID_FIELD[kind];
  // a deletion reports the removed value in the value's place
  if (type === "delete") return fieldOf(value, field) ?? fieldOf(current, field);
  if (type === "set") {
    return (
      fieldOf(current, field) ??
      CONTENT_KINDS.map((k) => fieldOf(value, ID_FIELD[k])).find((id) => id !== undefined)
    );
  }
  return undefined;
}

/** True for an empty record or one that has its kind's identifier field. */
export function isValidType(data: unknown, kind: string): boolean {
  if (!(kind in ID_FIELD)) {
    console.error("Unknown type: " + kind);
    return false;
  }
  if (typeof data !== "object" || data === null) return false;
  return ID_FIELD[kind as ContentKind] in data || Object.keys(data).length === 0;
}
