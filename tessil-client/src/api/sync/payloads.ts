import type { MapData, MapPreviewImg } from "../../stores/types";
import type { TrackedChanges } from "../../utils/mapStoreFN/trackingChanges";

/** A map read with `getCurrentMapData`, which also carries the thumbnail when there is one. */
export type LocalMap = MapData & { mapPreview?: MapPreviewImg };

const present = <T extends object>(entries: [keyof T & string, unknown][]): T =>
  Object.fromEntries(entries.filter(([, value]) => value !== undefined)) as T;

const isoText = (value: unknown): unknown => (value instanceof Date ? value.toISOString() : value);

/** The head shared by every payload, in the order the service documents. */
const head = (map: LocalMap, lastInteraction: unknown): [string, unknown][] => [
  ["name", map.name],
  ["canvas", map.canvas],
  ["lastInteraction", isoText(lastInteraction)],
  ["lastSync", isoText(map.lastSync)],
  ["mapId", map.mapId],
  ["icon", map.icon],
  ["version", map.version],
  ["mapPreview", map.mapPreview],
];

const changes = (taken: TrackedChanges): [string, unknown][] => [
  ["stacks", taken.pendingChanges.stacks],
  ["areas", taken.pendingChanges.areas],
  ["connections", taken.pendingChanges.connections],
  ["previews", taken.pendingChanges.previews],
  [
    "deletedItems",
    {
      stacks: taken.deletedItems.stacks,
      areas: taken.deletedItems.areas,
      previews: taken.deletedItems.previews,
      connections: taken.deletedItems.connections,
    },
  ],
];

export type MapSavePayload = Record<string, unknown>;

/** The body of a save: the map's fields, its changes since the last confirmed save and `isNew`. */
export function buildMapSavePayload(map: LocalMap, taken: TrackedChanges): MapSavePayload {
  return present([...head(map, map.lastInteraction), ...changes(taken), ["isNew", map.isNew ?? false]]);
}

/** The body of the leave-map save: the save's without `isNew`, stamped now. */
export function buildLeaveMapPayload(map: LocalMap, taken: TrackedChanges, now: Date = new Date()): MapSavePayload {
  return present([...head(map, now), ...changes(taken)]);
}

/** The body of a merge: the whole local map, stamped now. */
export function buildWholeMapPayload(map: LocalMap, now: Date = new Date()): MapSavePayload {
  return present([
    ...head(map, now),
    ["needToSync", map.needToSync],
    ["isNew", map.isNew],
    ["stacks", map.stacks ?? []],
    ["areas", map.areas ?? []],
    ["previews", map.previews ?? []],
    ["connections", map.connections ?? []],
  ]);
}

/** Whether a save has anything to send. */
export const hasChanges = (taken: TrackedChanges): boolean =>
  Object.values(taken.pendingChanges).some((byId) => Object.keys(byId ?? {}).length > 0) ||
  Object.values(taken.deletedItems).some((ids) => ids.length > 0);
