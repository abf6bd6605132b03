/**
 * Where a window the host has just created goes, by the window type it announces. Unlike quick
 * opening, the daily-notes and tasks windows take the newest map of their folder whatever its
 * month.
 */
import { logger } from "quillo-common-components";
import type { FolderTree } from "../../stores/types";
import { findTypedFolder, latestCreatedMap, type QuickOpenSection } from "../quickAccess/monthlyMaps";
import { lastRecentMap } from "./recentMaps";

export const DASHBOARD_PATH = "/dashboard";
/** How long a window waits, once, for the folder tree when the cache has none yet. */
export const TREE_RETRY_MS = 500;

export const mapPath = (mapId: string) => `/map/${encodeURIComponent(mapId)}`;

const FOLDER_OF_WINDOW: Record<string, QuickOpenSection> = { "daily-notes": "currentDailyNotes", tasks: "currentTasks" };

function newestMapPath(tree: FolderTree, type: QuickOpenSection): string {
  const newest = latestCreatedMap(findTypedFolder(tree, type)?.maps ?? []);
  return newest?.mapId ? mapPath(newest.mapId) : DASHBOARD_PATH;
}

/**
 * The route for a window type, or undefined when the type asks for nothing ("overview" and
 * unknown types). `readTree` reads the cached folder tree; `wait` is the retry's delay.
 */
export async function routeForWindowType(
  type: unknown,
  readTree: () => FolderTree | null | undefined,
  wait: (ms: number) => Promise<void>,
): Promise<string | undefined> {
  if (type === "daily-notes" || type === "tasks") {
    const folderType = FOLDER_OF_WINDOW[type]!;
    let tree = readTree();
    if (!tree) {
      await wait(TREE_RETRY_MS);
      tree = readTree();
    }
    return tree ? newestMapPath(tree, folderType) : DASHBOARD_PATH;
  }
  if (type === "last-map") {
    const last = lastRecentMap();
    return last ? mapPath(last) : DASHBOARD_PATH;
  }
  logger.log("Unknown window type:", type);
  return undefined;
}
