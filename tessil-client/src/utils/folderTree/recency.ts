/**
 * Read-only walks of the folder tree for the dashboard, the breadcrumbs, quick access and the
 * name search. Each walks the tree once: trees come from the service or a restore, so any list
 * may be missing or null, and every function then gives its empty result.
 */
import type { FolderData, FolderTree, FolderTreeRootProps, MapData } from "../../stores/types";
import { toEpochMs } from "../helpers/dates";
import { rootFolder } from "../../stores/rootFolder";

const listOf = <T>(value: T[] | null | undefined): T[] => (Array.isArray(value) ? value : []);

type RootLike = Partial<FolderTreeRootProps> | null | undefined;
/** A tree, its root record or one folder. */
type TreeLike = FolderTree | FolderTreeRootProps | FolderData | null | undefined;

/** The folders from a root folder down to and including `folderId`; depth first, first hit. */
export function findAncestors(folderId: string, root: RootLike): FolderData[] | undefined {
  const walk = (folders: FolderData[] | null | undefined, path: FolderData[]): FolderData[] | undefined => {
    for (const folder of listOf(folders)) {
      if (folder.folderId === folderId) return [...path, folder];
      const inside = walk(folder.subfolders, [...path, folder]);
      if (inside) return inside;
    }
    return undefined;
  };
  return walk(root?.folders, []);
}

/** The folder holding `mapId`: a folder's own maps before its sub-folders; null at the root or when absent. */
export function findFolderIdByMapId(root: RootLike, mapId: string): string | null {
  const walk = (folders: FolderData[] | null | undefined): string | null => {
    for (const folder of listOf(folders)) {
      if (listOf(folder.maps).some((map) => map.mapId === mapId)) return folder.folderId;
      const inside = walk(folder.subfolders);
      if (inside !== null) return inside;
    }
    return null;
  };
  return walk(root?.folders);
}

/**
 * Icon names (type "icon" only), most used first; equal counts keep the order in which the
 * names were first met (root maps, then each folder, its maps, its sub-folders).
 */
export function getMostFrequentIcons(tree: FolderTree | null | undefined): string[] {
  // A Map keeps insertion order, and the sort below is stable.
  const counts = new Map<string, number>();
  const count = (item: FolderData | MapData) => {
    if (item.icon?.type === "icon" && item.icon.name) counts.set(item.icon.name, (counts.get(item.icon.name) ?? 0) + 1);
  };
  const walk = (folders: FolderData[] | null | undefined) => {
    for (const folder of listOf(folders)) {
      count(folder);
      listOf(folder.maps).forEach(count);
      walk(folder.subfolders);
    }
  };
  listOf(tree?.root?.maps).forEach(count);
  walk(tree?.root?.folders);
  return [...counts].sort((a, b) => b[1] - a[1]).map(([name]) => name);
}

const isRecent = (map: MapData | null | undefined): map is MapData =>
  Boolean(map && map.mapId && map.lastInteraction !== undefined && map.lastInteraction !== null && map.lastInteraction !== "");

/** Splits a tree, a root record or a folder into its own maps and the folders below it. */
function partsOf(from: TreeLike): { maps: MapData[]; folders: FolderData[] } {
  if (!from) return { maps: [], folders: [] };
  if ("root" in from) return { maps: listOf(from.root?.maps), folders: listOf(from.root?.folders) };
  if ("folderId" in from) return { maps: listOf(from.maps), folders: listOf(from.subfolders) };
  return { maps: listOf(from.maps), folders: listOf(from.folders) };
}

/** Every map at every depth with a `lastInteraction` and an identifier, keyed by identifier in order of first meeting. */
export function collectMaps(from: TreeLike): Map<string, MapData> {
  const found = new Map<string, MapData>();
  const keep = (map: MapData) => {
    if (isRecent(map)) found.set(map.mapId, map);
  };
  const walk = (folders: FolderData[]) => {
    for (const folder of folders) {
      listOf(folder.maps).forEach(keep);
      walk(listOf(folder.subfolders));
    }
  };
  const { maps, folders } = partsOf(from);
  maps.forEach(keep);
  walk(folders);
  return found;
}

/**
 * The maps for the quick-access lists: every map below the folders, except one in quick
 * access inside a folder in quick access (the folder's entry shows it), then the root maps.
 */
export function collectQuickAccessMaps(from: FolderTree | FolderData | null | undefined): Map<string, MapData> {
  const found = new Map<string, MapData>();
  const walkFolder = (folder: FolderData) => {
    for (const map of listOf(folder.maps)) {
      if (isRecent(map) && !(map.isInQuickAccess && folder.isInQuickAccess)) found.set(map.mapId, map);
    }
    listOf(folder.subfolders).forEach(walkFolder);
  };
  if (!from) return found;
  if ("root" in from) {
    listOf(from.root?.folders).forEach(walkFolder);
    for (const map of listOf(from.root?.maps)) if (isRecent(map)) found.set(map.mapId, map);
  } else walkFolder(from);
  return found;
}

/**
 * The `count` newest of `items` by `at`, newest first; equal times keep their order and an
 * unreadable date (NaN) comes last. One pass keeping a short sorted list: O(n · count), far
 * cheaper than sorting every map for the dozen shown.
 */
function newest<T>(items: Iterable<T>, at: (item: T) => number, count: number): T[] {
  const kept: { item: T; time: number }[] = [];
  if (count <= 0) return [];
  for (const item of items) {
    const raw = at(item);
    const time = Number.isNaN(raw) ? -Infinity : raw;
    if (kept.length === count && !(time > kept[count - 1]!.time)) continue;
    // After every kept item at least as new, so equal times keep their order.
    let i = kept.length;
    while (i > 0 && kept[i - 1]!.time < time) i--;
    kept.splice(i, 0, { item, time });
    if (kept.length > count) kept.pop();
  }
  return kept.map(({ item }) => item);
}

/** `rootFolder`, then up to `count` root folders by their most recently used map, newest first. */
export function handleGetRecentFolders(root: RootLike, count = 6): FolderData[] {
  if (!root) return [];
  const dated: { folder: FolderData; at: number }[] = [];
  for (const folder of listOf(root.folders)) {
    const maps = collectMaps(folder);
    if (!maps.size) continue;
    let at = Number.NaN;
    for (const map of maps.values()) {
      const time = toEpochMs(map.lastInteraction);
      if (Number.isNaN(at) || time > at) at = time;
    }
    dated.push({ folder, at });
  }
  return [rootFolder, ...newest(dated, (entry) => entry.at, count).map(({ folder }) => folder)];
}

/** Up to `count` maps by `lastInteraction`, newest first, equal times in order of collection. */
export function handleGetRecentMaps(root: RootLike, count = 12): MapData[] {
  if (!root) return [];
  return newest(collectMaps(root as FolderTreeRootProps).values(), (map) => toEpochMs(map.lastInteraction), count);
}

/** The name search's pseudo-folder of recent maps and folders. */
export function getRecentMapsMapFolderSearchItem(root: RootLike): FolderData {
  return {
    name: "Recent Maps",
    folderId: "folderUniqueID",
    icon: { name: "🕒", type: "emoji", color: "" },
    maps: handleGetRecentMaps(root, 10),
    user_id: "userUniqueID",
    stamps: [],
    settings: { isShared: false, accessLevel: "private", color: "" },
    subfolders: handleGetRecentFolders(root, 5),
  };
}
