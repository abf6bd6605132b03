import { FOLDER_TREE_KEY, QUERYCLIENT } from "../../src/api";
import { folderLoader } from "../../src/app/loaders/folderLoader";
import type { FolderData, FolderTree, MapData } from "../../src/stores/types";

/** A tree of `maps` maps spread over `folders` root folders. */
function bigTree(folders: number, maps: number): FolderTree {
  const now = Date.now();
  const map = (i: number) => ({ mapId: `map_${i}`, name: `Map ${i}`, lastInteraction: new Date(now - i * 1000).toISOString() }) as MapData;
  const roots: FolderData[] = Array.from({ length: folders }, (_, f) => ({ folderId: `folder_${f}`, name: `Folder ${f}`, maps: [], subfolders: [] }));
  for (let i = 0; i < maps; i++) roots[i % folders]!.maps!.push(map(i));
  return { root: { maps: [], folders: roots } };
}

/** Median time of the folder page's loader while the cache holds a fresh tree. */
export async function timeCachedFolderLoader({ folders, maps, runs }: { folders: number; maps: number; runs: number }): Promise<number> {
  QUERYCLIENT.setQueryData([...FOLDER_TREE_KEY], bigTree(folders, maps));
  const times: number[] = [];
  for (let run = 0; run < runs; run++) {
    const start = performance.now();
    await folderLoader({ request: new Request(`${location.origin}/dashboard/folder/folder_${run}?name=Folder%20${run}`), params: { folderId: `folder_${run}` }, context: undefined } as never);
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)]!;
}
