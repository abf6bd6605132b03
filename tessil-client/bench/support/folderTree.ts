import type { FolderData, FolderTree, MapData } from "../../src/stores/types";

/**
 * A dashboard-sized tree: `folderCount` folders and `mapCount` maps spread over them. Without
 * `depth`, 30 folders at the top with the rest one level below; with it, chains of folders
 * `depth` levels deep.
 */
export function makeFolderTree(mapCount = 2000, folderCount = 300, depth?: number): FolderTree {
  const created = "2026-01-01T10:00:00.000Z";
  const folders: FolderData[] = Array.from({ length: folderCount }, (_, i) => ({
    folderId: `folder-${i}`,
    name: `Folder ${i}`,
    icon: { name: "📁", type: "emoji", color: "" },
    maps: [],
    subfolders: [],
    stamps: [],
    mostRecentInteraction: created,
    isInQuickAccess: i % 17 === 0,
    folderType: null,
    createdAt: created,
  }));
  const topCount = depth ? Math.ceil(folderCount / depth) : 30;
  const top = folders.slice(0, topCount);
  // Chained, folder i sits under folder i - topCount, one level further down.
  folders.slice(topCount).forEach((folder, i) => (depth ? folders[i] : top[i % top.length])!.subfolders!.push(folder));
  const maps: MapData[] = [];
  for (let i = 0; i < mapCount; i++) {
    const map: MapData = {
      mapId: `map-${i}`,
      name: `Map number ${i} with a title of ordinary length`,
      icon: { name: "🗺️", type: "emoji", color: "" },
      lastInteraction: created,
      lastSync: created,
      createdAt: created,
      isInQuickAccess: false,
    };
    if (i % 20 === 0) maps.push(map);
    else {
      const folder = folders[i % folderCount]!;
      map.folderId = folder.folderId;
      folder.maps!.push(map);
    }
  }
  return { root: { folders: top, maps } };
}
