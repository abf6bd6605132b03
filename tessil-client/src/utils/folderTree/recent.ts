import type { FolderData, FolderTreeRootProps, MapData } from "../../stores/types";

/** The pseudo-folder shown first among recent folders: the top level of the tree. */
export const rootFolder: FolderData = {
  folderId: "Root-folder",
  user_id: "",
  name: "Root Folder",
  maps: [],
  subfolders: [],
  stamps: [],
  icon: { name: "📂", type: "emoji", color: "" },
};

const interactionTime = (map: MapData) => new Date(map.lastInteraction ?? 0).getTime() || 0;

function walkMaps(maps: MapData[] | undefined, folders: FolderData[] | undefined, found: Map<string, MapData>): void {
  for (const map of maps ?? []) if (map.mapId && map.lastInteraction) found.set(map.mapId, map);
  for (const folder of folders ?? []) walkMaps(folder.maps, folder.subfolders, found);
}

/**
 * Every map of a tree or folder at any depth that has an identifier and a last interaction,
 * in order of first meeting; a map met again replaces the kept value in its place.
 */
export function collectMaps(from: FolderTreeRootProps | FolderData): MapData[] {
  const found = new Map<string, MapData>();
  if ("folderId" in from) walkMaps(from.maps, from.subfolders, found);
  else walkMaps(from.maps, from.folders, found);
  return [...found.values()];
}

// Array.prototype.sort is stable: equal times keep the order of collection.
const newestFirst = <T>(entries: { item: T; time: number }[]) => entries.sort((a, b) => b.time - a.time).map((entry) => entry.item);

/** Up to `count` maps of the tree, most recently used first. */
export function handleGetRecentMaps(root: FolderTreeRootProps | undefined, count = 12): MapData[] {
  if (!root) return [];
  return newestFirst(collectMaps(root).map((item) => ({ item, time: interactionTime(item) }))).slice(0, count);
}

/** `rootFolder` followed by up to `count` root folders, ordered by their newest map. */
export function handleGetRecentFolders(root: FolderTreeRootProps | undefined, count = 6): FolderData[] {
  if (!root) return [];
  const used = (root.folders ?? []).flatMap((item) => {
    const times = collectMaps(item).map(interactionTime);
    return times.length ? [{ item, time: Math.max(...times) }] : [];
  });
  return [rootFolder, ...newestFirst(used).slice(0, count)];
}
