import { randomUUID } from "node:crypto";
import type { ServiceContext } from "../context.js";
import { isoText, validDateText } from "../context.js";
import { badRequest, notFound } from "../http/errors.js";
import { jsonOrNull, targetFolder, touchFolder } from "./folders.js";
import { CONTENT_KINDS, type ContentKind, type ContentLists, type MapCommand, type MapFields } from "./mapBodies.js";
import { MAP_COLUMNS, MAP_FROM, mapRecord, type MapRowInFolder } from "./records.js";
import { mapTheme, ownedThemeId, themeIdOrFirst } from "./styles.js";

const KINDS = Object.keys(CONTENT_KINDS) as ContentKind[];

export function findMap(ctx: ServiceContext, userId: number, mapId: string): MapRowInFolder | undefined {
  return ctx.db.prepare(`SELECT ${MAP_COLUMNS} FROM ${MAP_FROM} WHERE m.user_id = ? AND m.map_id = ?`).get(userId, mapId) as
    | MapRowInFolder
    | undefined;
}

/** A map of the user; anyone else's answers as unknown. */
export function ownedMap(ctx: ServiceContext, userId: number, mapId: string): MapRowInFolder {
  const map = findMap(ctx, userId, mapId);
  if (!map) throw notFound("Map");
  return map;
}

/** What a map request answers: the whole map (`full`), or the map without its lists. */
export interface MapAnswer {
  full: boolean;
  map: MapRowInFolder;
}

/** Applies one map request in one transaction, stamping the map as the sync protocol expects. */
export function applyMapCommand(ctx: ServiceContext, userId: number, command: MapCommand): MapAnswer {
  return ctx.db.transaction((): MapAnswer => {
    const now = isoText(ctx.clock.now());
    switch (command.shape) {
      case "create": {
        const id = insertMap(ctx, userId, randomUUID(), command.fields, now);
        replaceContent(ctx, id, command.lists, now);
        return { full: true, map: stamp(ctx, userId, id, command.fields, now) };
      }
      case "save": {
        const existing = findMap(ctx, userId, command.mapId);
        if (!existing && !command.isNew) throw notFound("Map");
        const id = existing?.id ?? insertMap(ctx, userId, command.mapId, command.fields, now);
        if (existing) updateScalars(ctx, id, command.fields);
        applyChanges(ctx, id, command.changes, command.deleted, now);
        return { full: false, map: stamp(ctx, userId, id, command.fields, now) };
      }
      case "replace": {
        const existing = findMap(ctx, userId, command.mapId);
        const id = existing?.id ?? insertMap(ctx, userId, command.mapId, command.fields, now);
        if (existing) {
          updateScalars(ctx, id, command.fields);
          mergeContent(ctx, id, command.lists, validDateText(command.fields.lastSync) ?? new Date(0).toISOString(), now);
        } else replaceContent(ctx, id, command.lists, now);
        return { full: true, map: stamp(ctx, userId, id, command.fields, now) };
      }
      case "patch": {
        const { id } = ownedMap(ctx, userId, command.mapId);
        updateScalars(ctx, id, command.fields);
        // A theme switch names one of the user's themes; the map keeps its own style shortcuts.
        const themeId = command.fields.theme === undefined ? null : ownedThemeId(ctx, userId, (command.fields.theme as { id?: unknown }).id);
        if (themeId !== null || command.fields.isInQuickAccess !== undefined) {
          ctx.db
            .prepare("UPDATE maps SET theme_id = coalesce(?, theme_id), is_in_quick_access = coalesce(?, is_in_quick_access) WHERE id = ?")
            .run(themeId, command.fields.isInQuickAccess === undefined ? null : Number(command.fields.isInQuickAccess), id);
        }
        if (command.fields.folderId !== undefined) {
          ctx.db.prepare("UPDATE maps SET folder_id = ? WHERE id = ?").run(targetFolder(ctx, userId, command.fields.folderId), id);
        }
        return { full: false, map: stamp(ctx, userId, id, command.fields, now) };
      }
    }
  })();
}

/** A new map row; its folder is the body's (the user's own) or the top level. */
function insertMap(ctx: ServiceContext, userId: number, mapId: string, fields: MapFields, now: string): number {
  if (fields.name === undefined) throw badRequest("name is required for a new map");
  const folder = targetFolder(ctx, userId, fields.folderId);
  const { lastInsertRowid } = ctx.db
    .prepare(
      `INSERT INTO maps (user_id, map_id, folder_id, name, icon, canvas, theme_id, map_preview, is_in_quick_access, version,
                         created_at, last_interaction, last_sync)
       VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
    )
    .run(
      userId,
      mapId,
      folder,
      fields.name,
      jsonOrNull(fields.icon),
      jsonOrNull(fields.canvas),
      themeIdOrFirst(ctx, userId, (fields.theme as { id?: unknown } | undefined)?.id),
      jsonOrNull(fields.mapPreview),
      fields.isInQuickAccess ? 1 : 0,
      fields.version ?? 1,
      now,
      now,
      now,
    );
  return Number(lastInsertRowid);
}

/** Replaces the stored name, canvas, icon, version and thumbnail with those the body carries. */
function updateScalars(ctx: ServiceContext, id: number, fields: MapFields): void {
  ctx.db
    .prepare(
      `UPDATE maps SET name = coalesce(?, name), canvas = coalesce(?, canvas), icon = coalesce(?, icon),
                       version = coalesce(?, version), map_preview = coalesce(?, map_preview)
       WHERE id = ?`,
    )
    .run(fields.name ?? null, jsonOrNull(fields.canvas), jsonOrNull(fields.icon), fields.version ?? null, jsonOrNull(fields.mapPreview), id);
}

/** The stamp rule: the service's now as `lastSync`, the client's stamp (or now) as `lastInteraction`. */
function stamp(ctx: ServiceContext, userId: number, id: number, fields: MapFields, now: string): MapRowInFolder {
  const lastInteraction = validDateText(fields.lastInteraction) ?? now;
  ctx.db.prepare("UPDATE maps SET last_sync = ?, last_interaction = ? WHERE id = ?").run(now, lastInteraction, id);
  const map = ctx.db.prepare(`SELECT ${MAP_COLUMNS} FROM ${MAP_FROM} WHERE m.id = ?`).get(id) as MapRowInFolder;
  touchFolder(ctx, map.folder_id, now);
  return map;
}

function replaceContent(ctx: ServiceContext, id: number, lists: ContentLists, now: string): void {
  ctx.db.prepare("DELETE FROM map_entities WHERE map = ?").run(id);
  const insert = ctx.db.prepare("INSERT INTO map_entities (map, kind, entity_id, position, data, written_at) VALUES (?, ?, ?, ?, ?, ?)");
  for (const kind of KINDS) {
    let position = 0;
    for (const [entityId, entity] of lists[kind]) insert.run(id, kind, entityId, position++, JSON.stringify(entity), now);
  }
}

const upsertSql = `INSERT INTO map_entities (map, kind, entity_id, position, data, written_at)
   VALUES (@map, @kind, @id, (SELECT coalesce(max(position), -1) + 1 FROM map_entities WHERE map = @map AND kind = @kind), @data, @now)
   ON CONFLICT (map, kind, entity_id) DO UPDATE SET data = excluded.data, written_at = excluded.written_at`;
const forgetDeletionSql = "DELETE FROM map_deletions WHERE map = ? AND kind = ? AND entity_id = ?";

/** Upserts each changed entity (an update keeps its place, a new one goes last), then removes the deleted. */
function applyChanges(ctx: ServiceContext, id: number, changes: ContentLists, deleted: Record<ContentKind, string[]>, now: string): void {
  const upsert = ctx.db.prepare(upsertSql);
  const forgetDeletion = ctx.db.prepare(forgetDeletionSql);
  const remove = ctx.db.prepare("DELETE FROM map_entities WHERE map = ? AND kind = ? AND entity_id = ?");
  const recordDeletion = ctx.db.prepare(
    `INSERT INTO map_deletions (map, kind, entity_id, deleted_at) VALUES (?, ?, ?, ?)
     ON CONFLICT (map, kind, entity_id) DO UPDATE SET deleted_at = excluded.deleted_at`,
  );
  for (const kind of KINDS) {
    for (const [entityId, entity] of changes[kind]) {
      upsert.run({ map: id, kind, id: entityId, data: JSON.stringify(entity), now });
      forgetDeletion.run(id, kind, entityId);
    }
    for (const entityId of deleted[kind]) {
      remove.run(id, kind, entityId);
      recordDeletion.run(id, kind, entityId, now);
    }
  }
}

const entityStamp = (entity: Record<string, unknown>): number => {
  const text = validDateText(entity.lastInteraction);
  return text === undefined ? -Infinity : Date.parse(text);
};

/**
 * Merges a whole-map post into the stored content entity by entity, as a careful service
 * reconciles two copies: the client's copy is as of its `lastSync`. A posted entity replaces
 * the stored one unless the service wrote that entity after `clientSync` (another window's
 * change the client never saw) and the entity's own stamp is not later; an entity deleted
 * after `clientSync` stays deleted on the same terms; entities only the service holds stay
 * (the client sends its own deletions with its pending changes).
 */
function mergeContent(ctx: ServiceContext, id: number, lists: ContentLists, clientSync: string, now: string): void {
  const stored = ctx.db.prepare("SELECT written_at AS at FROM map_entities WHERE map = ? AND kind = ? AND entity_id = ?");
  const deletion = ctx.db.prepare("SELECT deleted_at AS at FROM map_deletions WHERE map = ? AND kind = ? AND entity_id = ?");
  const upsert = ctx.db.prepare(upsertSql);
  const forgetDeletion = ctx.db.prepare(forgetDeletionSql);
  const seenBy = Date.parse(clientSync);
  // A stored write of before this column existed counts as seen by every client.
  const newerThanClient = (at: string | undefined) => at !== undefined && at !== "" && Date.parse(at) > seenBy;
  for (const kind of KINDS) {
    for (const [entityId, entity] of lists[kind]) {
      const row = (stored.get(id, kind, entityId) ?? deletion.get(id, kind, entityId)) as { at: string } | undefined;
      if (row && newerThanClient(row.at) && entityStamp(entity) <= Date.parse(row.at)) continue;
      upsert.run({ map: id, kind, id: entityId, data: JSON.stringify(entity), now });
      forgetDeletion.run(id, kind, entityId);
    }
  }
}

/**
 * The whole map as JSON text. Entities are stored as the JSON text they came in, so they are
 * spliced in rather than parsed and written again: a map of thousands of entities stays quick.
 */
export function fullMapJson(ctx: ServiceContext, map: MapRowInFolder): string {
  const lists: Record<ContentKind, string[]> = { stacks: [], areas: [], connections: [], previews: [] };
  const rows = ctx.db.prepare("SELECT kind, data FROM map_entities WHERE map = ? ORDER BY kind, position").raw().all(map.id) as [ContentKind, string][];
  for (const [kind, data] of rows) lists[kind].push(data);
  const scalars = JSON.stringify(answeredMap(ctx, map));
  const content = KINDS.map((kind) => `"${kind}":[${lists[kind].join(",")}]`).join(",");
  return scalars === "{}" ? `{${content}}` : `${scalars.slice(0, -1)},${content}}`;
}

/** A map without its content lists, its theme resolved from the user's themes at read time. */
export const answeredMap = (ctx: ServiceContext, map: MapRowInFolder): Record<string, unknown> =>
  mapRecord(map, mapTheme(ctx, map.user_id, map.id, map.theme_id));

/** `{data: ...}` around a whole map. */
export const fullMapAnswer = (ctx: ServiceContext, map: MapRowInFolder): string => `{"data":${fullMapJson(ctx, map)}}`;
