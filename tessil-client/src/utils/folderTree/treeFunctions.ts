import type { FolderData, FolderTree, MapData } from "../../stores/types";
import { FolderObj } from "./FolderObj";

/** The top level, for the tree functions and the move request. */
export const ROOT_FOLDER_ID = "root";

const isTopLevel = (parentId: string | null | undefined) => parentId === null || parentId === undefined || parentId === ROOT_FOLDER_ID;
const listOf = <T>(value: T[] | undefined): T[] => (Array.isArray(value) ? value : []);

/** Appends in place; a missing list is made, a field that holds something else is refused. */
function appendTo<K extends "maps" | "subfolders">(folder: FolderData, key: K, item: NonNullable<FolderData[K]>[number]): void {
  const list: unknown = folder[key];
  if (list === undefined || list === null) (folder[key] as unknown) = [item];
  else if (Array.isArray(list)) list.push(item);
  else throw new TypeError(`The folder's ${key} is not a list`);
}

/** Depth first: each folder, then its sub-folders, before the next folder. */
export function findFolderById(folders: FolderData[] | undefined, folderId: string): FolderData | undefined {
  for (const folder of listOf(folders)) {
    if (folder.folderId === folderId) return folder;
    const inside = findFolderById(folder.subfolders, folderId);
    if (inside) return inside;
  }
  return undefined;
}

/** The top-level folders first, then the whole tree depth first. */
export function getFolderById(tree: FolderTree, folderId: string): FolderData | undefined {
  const folders = listOf(tree.root.folders);
  return folders.find((folder) => folder.folderId === folderId) ?? findFolderById(folders, folderId);
}

function removeFolder(folders: FolderData[] | undefined, folderId: string): FolderData | undefined {
  const list = listOf(folders);
  for (let i = 0; i < list.length; i++) {
    const folder = list[i]!;
    if (folder.folderId === folderId) return list.splice(i, 1)[0];
    const inside = removeFolder(folder.subfolders, folderId);
    if (inside) return inside;
  }
  return undefined;
}

/** Removes the first folder with that ID, depth first from the top-level folders. */
export function deleteFolder(tree: FolderTree, folderId: string): { success: boolean; deletedFolder: FolderData | undefined } {
  const deletedFolder = removeFolder(tree.root.folders, folderId);
  return { success: deletedFolder !== undefined, deletedFolder };
}

function removeMap(maps: MapData[] | undefined, mapId: string): boolean {
  const list = listOf(maps);
  const index = list.findIndex((map) => map.mapId === mapId);
  if (index === -1) return false;
  list.splice(index, 1);
  return true;
}

function removeMapFromFolders(folders: FolderData[] | undefined, mapId: string): boolean {
  return listOf(folders).some((folder) => removeMap(folder.maps, mapId) || removeMapFromFolders(folder.subfolders, mapId));
}

/** Removes the first map with that ID: the top-level maps first, then each folder's maps before its sub-folders. */
export function deleteMap(tree: FolderTree, mapId: string): boolean {
  return removeMap(tree.root.maps, mapId) || removeMapFromFolders(tree.root.folders, mapId);
}

/** Appends `folder`, made a full record, to the top level or to the parent's sub-folders. */
export function createFolder(tree: FolderTree, parentId: string | null | undefined, folder: Partial<FolderData>): boolean {
  if (isTopLevel(parentId)) {
    tree.root.folders.push(new FolderObj(folder));
    return true;
  }
  const parent = getFolderById(tree, parentId!);
  if (!parent) return false;
  appendTo(parent, "subfolders", new FolderObj(folder));
  return true;
}

/** Appends `map` to the top-level maps or to the parent's maps. */
export function createMap(tree: FolderTree, parentId: string | null | undefined, map: MapData): { successful: boolean; map: MapData } {
  if (isTopLevel(parentId)) {
    tree.root.maps.push(map);
    return { successful: true, map };
  }
  const parent = getFolderById(tree, parentId!);
  if (!parent) return { successful: false, map };
  appendTo(parent, "maps", map);
  return { successful: true, map };
}

/** A tree the edits can work on: a root with lists of folders and maps. */
export function isFolderTree(value: unknown): value is FolderTree {
  if (typeof value !== "object" || value === null) return false;
  const root = (value as { root?: unknown }).root;
  return typeof root === "object" && root !== null && Array.isArray((root as FolderTree["root"]).folders) && Array.isArray((root as FolderTree["root"]).maps);
}
