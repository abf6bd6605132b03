import { randomUUID } from "node:crypto";
import type { ServiceContext } from "../context.js";
import { isoText } from "../context.js";
import { badRequest, notFound } from "../http/errors.js";
import { folderData, MAP_COLUMNS, MAP_FROM, mapSummary, type FolderData, type FolderRow, type MapRowInFolder } from "./records.js";

export const ROOT_TARGET = "root";

/** A folder of the user by its public identifier; anyone else's answers as unknown. */
export function ownedFolder(ctx: ServiceContext, userId: number, folderId: string): FolderRow {
  const row = findFolder(ctx, userId, folderId);
  if (!row) throw notFound("Folder");
  return row;
}

export function findFolder(ctx: ServiceContext, userId: number, folderId: string): FolderRow | undefined {
  return ctx.db.prepare("SELECT * FROM folders WHERE user_id = ? AND folder_id = ?").get(userId, folderId) as FolderRow | undefined;
}

export interface NewFolder {
  name: string;
  icon?: unknown;
  folderType?: string | null;
  parent: number | null;
}

export function createFolder(ctx: ServiceContext, userId: number, folder: NewFolder): FolderRow {
  const now = isoText(ctx.clock.now());
  const { lastInsertRowid } = ctx.db
    .prepare(
      `INSERT INTO folders (user_id, folder_id, parent_id, name, icon, folder_type, most_recent_interaction, created_at)
       VALUES (?, ?, ?, ?, ?, ?, ?, ?)`,
    )
    .run(userId, randomUUID(), folder.parent, folder.name, jsonOrNull(folder.icon), folder.folderType ?? null, now, now);
  return ctx.db.prepare("SELECT * FROM folders WHERE id = ?").get(lastInsertRowid) as FolderRow;
}

export interface FolderPatch {
  name?: string;
  icon?: unknown;
  isInQuickAccess?: boolean;
}

export function updateFolder(ctx: ServiceContext, folder: FolderRow, patch: FolderPatch): void {
  ctx.db
    .prepare(
      `UPDATE folders SET name = coalesce(?, name), icon = coalesce(?, icon), is_in_quick_access = coalesce(?, is_in_quick_access)
       WHERE id = ?`,
    )
    .run(patch.name ?? null, jsonOrNull(patch.icon), patch.isInQuickAccess === undefined ? null : Number(patch.isInQuickAccess), folder.id);
}

/** Marks a folder as holding the newest change (its maps' saves call this). */
export function touchFolder(ctx: ServiceContext, folderId: number | null, now: string): void {
  if (folderId !== null) ctx.db.prepare("UPDATE folders SET most_recent_interaction = ? WHERE id = ?").run(now, folderId);
}

/** The internal id of a move or create target: null for the top level, else the user's folder. */
export function targetFolder(ctx: ServiceContext, userId: number, target: string | null | undefined): number | null {
  if (target === undefined || target === null || target === ROOT_TARGET) return null;
  return ownedFolder(ctx, userId, target).id;
}

/** Moves the user's maps or folders under a target; all are checked before anything moves. */
export function moveItems(ctx: ServiceContext, userId: number, target: string, items: { mapIds?: string[]; folderIds?: string[] }): void {
  ctx.db.transaction(() => {
    const destination = targetFolder(ctx, userId, target);
    if (items.mapIds) {
      const ids = items.mapIds.map((mapId) => ownedMapId(ctx, userId, mapId));
      const move = ctx.db.prepare("UPDATE maps SET folder_id = ? WHERE id = ?");
      for (const id of ids) move.run(destination, id);
    } else if (items.folderIds) {
      const folders = items.folderIds.map((folderId) => ownedFolder(ctx, userId, folderId));
      const move = ctx.db.prepare("UPDATE folders SET parent_id = ? WHERE id = ?");
      for (const folder of folders) {
        if (destination !== null && isWithin(ctx, destination, folder.id)) throw badRequest("A folder cannot be moved into itself or one of its subfolders");
        move.run(destination, folder.id);
      }
    }
  })();
}

function ownedMapId(ctx: ServiceContext, userId: number, mapId: string): number {
  const row = ctx.db.prepare("SELECT id FROM maps WHERE user_id = ? AND map_id = ?").get(userId, mapId) as { id: number } | undefined;
  if (!row) throw notFound("Map");
  return row.id;
}

/** Whether `folder` is `ancestor` or lies below it. */
function isWithin(ctx: ServiceContext, folder: number, ancestor: number): boolean {
  const row = ctx.db
    .prepare(
      `WITH RECURSIVE up(id) AS (SELECT ? UNION SELECT f.parent_id FROM folders f JOIN up ON f.id = up.id WHERE f.parent_id IS NOT NULL)
       SELECT 1 AS hit FROM up WHERE id = ?`,
    )
    .get(folder, ancestor);
  return row !== undefined;
}

/**
 * Deletes the user's selected maps and folders, each folder with everything inside. Unknown and
 * foreign identifiers are left alone. Answers every map and folder that went.
 */
export function deleteMapsAndFolders(
  ctx: ServiceContext,
  userId: number,
  selected: { mapIds: string[]; folderIds: string[] },
): { deletedMapIds: string[]; deletedFolderIds: string[] } {
  return ctx.db.transaction(() => {
    const folderIds = new Set<string>();
    const mapIds = new Set<string>();
    const subtree = ctx.db.prepare(
      `WITH RECURSIVE down(id) AS (SELECT id FROM folders WHERE user_id = ? AND folder_id = ?
                                    UNION SELECT f.id FROM folders f JOIN down ON f.parent_id = down.id)
       SELECT f.folder_id, m.map_id FROM down JOIN folders f ON f.id = down.id LEFT JOIN maps m ON m.folder_id = f.id`,
    );
    for (const folderId of selected.folderIds) {
      for (const row of subtree.all(userId, folderId) as { folder_id: string; map_id: string | null }[]) {
        folderIds.add(row.folder_id);
        if (row.map_id !== null) mapIds.add(row.map_id);
      }
    }
    const deleteMap = ctx.db.prepare("DELETE FROM maps WHERE user_id = ? AND map_id = ?");
    for (const mapId of selected.mapIds) if (deleteMap.run(userId, mapId).changes > 0) mapIds.add(mapId);
    // Deleting a folder takes its subfolders, maps and their content with it (foreign keys cascade).
    const deleteFolder = ctx.db.prepare("DELETE FROM folders WHERE user_id = ? AND folder_id = ?");
    for (const folderId of selected.folderIds) deleteFolder.run(userId, folderId);
    return { deletedMapIds: [...mapIds], deletedFolderIds: [...folderIds] };
  })();
}

/** The user's whole tree, folders and maps each in creation order. */
export function folderTree(ctx: ServiceContext, userId: number): { root: { folders: FolderData[]; maps: ReturnType<typeof mapSummary>[] }; byId: Map<string, FolderData> } {
  const folders = ctx.db.prepare("SELECT * FROM folders WHERE user_id = ? ORDER BY id").all(userId) as FolderRow[];
  const publicIds = new Map(folders.map((f) => [f.id, f.folder_id]));
  const nodes = new Map<number, FolderData>(folders.map((f) => [f.id, folderData(f, f.parent_id === null ? null : (publicIds.get(f.parent_id) ?? null))]));
  const root = { folders: [] as FolderData[], maps: [] as ReturnType<typeof mapSummary>[] };
  for (const folder of folders) {
    const node = nodes.get(folder.id)!;
    (folder.parent_id === null ? root.folders : nodes.get(folder.parent_id)!.subfolders).push(node);
  }
  const maps = ctx.db.prepare(`SELECT ${MAP_COLUMNS} FROM ${MAP_FROM} WHERE m.user_id = ? ORDER BY m.id`).all(userId) as MapRowInFolder[];
  for (const map of maps) (map.folder_id === null ? root.maps : nodes.get(map.folder_id)!.maps).push(mapSummary(map));
  return { root, byId: new Map([...nodes.values()].map((node) => [node.folderId, node])) };
}

export const jsonOrNull = (value: unknown): string | null => (value === undefined || value === null ? null : JSON.stringify(value));
