import { validDateText } from "../context.js";
import { badRequest } from "../http/errors.js";

/** The four content lists of a map and the field that identifies an entity of each. */
export const CONTENT_KINDS = { stacks: "stackId", areas: "areaId", connections: "connectionId", previews: "previewId" } as const;
export type ContentKind = keyof typeof CONTENT_KINDS;
const KINDS = Object.keys(CONTENT_KINDS) as ContentKind[];

/** An entity of a map's content, kept as the client sent it. */
export type Entity = Record<string, unknown>;
/** Per kind, entities by identifier in the order they came. */
export type ContentLists = Record<ContentKind, Map<string, Entity>>;

/** Map fields a body may set; `undefined` leaves the stored value. */
export interface MapFields {
  name?: string;
  icon?: object;
  canvas?: object;
  theme?: object;
  mapPreview?: object;
  version?: number;
  isInQuickAccess?: boolean;
  /** A folder identifier, "root" or null for the top level. */
  folderId?: string | null;
  /** The client's stamp, used when it reads as a date. */
  lastInteraction?: unknown;
  /** The client's last synchronisation, as a whole-map post carries it. */
  lastSync?: unknown;
}

export type MapCommand =
  | { shape: "create"; fields: MapFields; lists: ContentLists }
  | {
      shape: "save";
      mapId: string;
      fields: MapFields;
      changes: ContentLists;
      /** Per kind and identifier, the client's stamp of the last change (ms), when it reads as a date. */
      changedAt: Record<ContentKind, Map<string, number>>;
      deleted: Record<ContentKind, string[]>;
      isNew: boolean;
    }
  | { shape: "replace"; mapId: string; fields: MapFields; lists: ContentLists }
  | { shape: "patch"; mapId: string; fields: MapFields };

const PATCH_KEYS = new Set(["mapId", "name", "icon", "theme", "isInQuickAccess", "folderId", "lastInteraction"]);
export const MAX_MAP_ID_LENGTH = 128;

const isObject = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null && !Array.isArray(value);

/**
 * Reads a POST /api/map body into one of its shapes, checking everything before anything is
 * written: a create (no `mapId`), a save of pending changes (keyed objects or `deletedItems`), a
 * whole-content replacement (lists as arrays) or a patch of a few fields.
 */
export function readMapCommand(body: unknown): MapCommand {
  if (!isObject(body)) throw badRequest("The body must be a JSON object");
  const fields = readFields(body);
  if (!("mapId" in body)) return { shape: "create", fields, lists: readLists(body) };
  const mapId = readMapId(body.mapId);

  const present = KINDS.filter((kind) => body[kind] !== undefined);
  const keyed = present.filter((kind) => isObject(body[kind]));
  const arrays = present.filter((kind) => Array.isArray(body[kind]));
  if (keyed.length + arrays.length < present.length) throw badRequest("Content lists must be arrays or objects keyed by identifier");
  if (keyed.length > 0 && arrays.length > 0) throw badRequest("Content lists cannot mix arrays and keyed objects");
  if (arrays.length > 0 && body.deletedItems !== undefined) throw badRequest("deletedItems goes with keyed pending changes, not with whole lists");

  if (keyed.length > 0 || body.deletedItems !== undefined) {
    if (body.isNew !== undefined && typeof body.isNew !== "boolean") throw badRequest("isNew must be a boolean");
    return { shape: "save", mapId, fields, ...readPendingChanges(body), deleted: readDeleted(body.deletedItems), isNew: body.isNew === true };
  }
  if (arrays.length > 0) return { shape: "replace", mapId, fields, lists: readLists(body) };
  const keys = Object.keys(body);
  if (keys.length > 1 && keys.every((key) => PATCH_KEYS.has(key))) return { shape: "patch", mapId, fields };
  throw badRequest("The body matches no map request: give content, pending changes or some of name, icon, theme, isInQuickAccess, folderId, lastInteraction");
}

export function readMapId(value: unknown): string {
  if (typeof value !== "string" || value.length === 0 || value.length > MAX_MAP_ID_LENGTH) {
    throw badRequest(`mapId must be a non-empty text of at most ${MAX_MAP_ID_LENGTH} characters`);
  }
  return value;
}

/** The map fields of a body, type-checked; other keys are not this reader's. */
export function readFields(body: Record<string, unknown>): MapFields {
  const fields: MapFields = {};
  const take = <K extends keyof MapFields>(key: K, check: (value: unknown) => boolean, type: string) => {
    const value = body[key];
    if (value === undefined) return;
    if (!check(value)) throw badRequest(`${key} must be ${type}`);
    fields[key] = value as MapFields[K];
  };
  take("name", (v) => typeof v === "string", "a text");
  take("icon", isObject, "an object");
  take("canvas", isObject, "an object");
  take("theme", isObject, "an object");
  take("mapPreview", isObject, "an object");
  take("version", (v) => typeof v === "number" && Number.isFinite(v), "a number");
  take("isInQuickAccess", (v) => typeof v === "boolean", "a boolean");
  take("folderId", (v) => v === null || (typeof v === "string" && v.length > 0), "a folder identifier or null");
  if (body.lastInteraction !== undefined) fields.lastInteraction = body.lastInteraction;
  if (body.lastSync !== undefined) fields.lastSync = body.lastSync;
  return fields;
}

const emptyLists = (): ContentLists => ({ stacks: new Map(), areas: new Map(), connections: new Map(), previews: new Map() });

function entityId(kind: ContentKind, entity: unknown): string {
  const id = isObject(entity) ? entity[CONTENT_KINDS[kind]] : undefined;
  if (typeof id !== "string" || id.length === 0) throw badRequest(`Each of ${kind} needs its ${CONTENT_KINDS[kind]}`);
  return id;
}

/** Whole lists; a missing list is empty. */
function readLists(body: Record<string, unknown>): ContentLists {
  const lists = emptyLists();
  for (const kind of KINDS) {
    const list = body[kind];
    if (list === undefined) continue;
    if (!Array.isArray(list)) throw badRequest(`${kind} must be a list`);
    for (const entity of list) lists[kind].set(entityId(kind, entity), entity as Entity);
  }
  return lists;
}

/** For each kind and identifier, the data of the last recorded change and its stamp. */
function readPendingChanges(body: Record<string, unknown>): { changes: ContentLists; changedAt: Record<ContentKind, Map<string, number>> } {
  const changes = emptyLists();
  const changedAt: Record<ContentKind, Map<string, number>> = { stacks: new Map(), areas: new Map(), connections: new Map(), previews: new Map() };
  for (const kind of KINDS) {
    const byId = body[kind];
    if (byId === undefined) continue;
    for (const [id, list] of Object.entries(byId as Record<string, unknown>)) {
      if (!Array.isArray(list) || list.length === 0) throw badRequest(`${kind}.${id} must be a non-empty list of changes`);
      const last: unknown = list[list.length - 1];
      const data = isObject(last) ? last.data : undefined;
      if (!isObject(data) || entityId(kind, data) !== id) throw badRequest(`The last change of ${kind}.${id} must carry the entity with ${CONTENT_KINDS[kind]} ${id}`);
      changes[kind].set(id, data);
      const stamp = validDateText((last as Record<string, unknown>).lastInteraction);
      if (stamp !== undefined) changedAt[kind].set(id, Date.parse(stamp));
    }
  }
  return { changes, changedAt };
}

function readDeleted(value: unknown): Record<ContentKind, string[]> {
  const deleted: Record<ContentKind, string[]> = { stacks: [], areas: [], connections: [], previews: [] };
  if (value === undefined) return deleted;
  if (!isObject(value)) throw badRequest("deletedItems must be an object of identifier lists");
  for (const kind of KINDS) {
    const ids = value[kind];
    if (ids === undefined) continue;
    if (!Array.isArray(ids) || !ids.every((id) => typeof id === "string")) throw badRequest(`deletedItems.${kind} must be a list of identifiers`);
    deleted[kind] = ids;
  }
  return deleted;
}
