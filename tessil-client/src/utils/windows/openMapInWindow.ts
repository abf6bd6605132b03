import { logger } from "quillo-common-components";
import { toast } from "sonner";
import { openDailyNotesMap, openLastMap, openTasksMap, type OpenMapArgs } from "../host/commands";
import { trackMapAccess } from "./recentMaps";

/** The window kinds a map can be opened in; "last-map" is the reused general map window. */
export type MapWindowType = "daily-notes" | "tasks" | "last-map";

const MAP_PATH_PREFIX = "/map/";

/** The identifier of a map given bare or as its page address, without any query after it. */
export function mapIdOf(mapOrPath: string): string {
  const id = mapOrPath.startsWith(MAP_PATH_PREFIX) ? mapOrPath.slice(MAP_PATH_PREFIX.length) : mapOrPath;
  const query = id.indexOf("?");
  return query === -1 ? id : id.slice(0, query);
}

const OPEN_COMMAND: Record<MapWindowType, (args: OpenMapArgs) => Promise<null>> = {
  "daily-notes": openDailyNotesMap,
  tasks: openTasksMap,
  "last-map": openLastMap,
};

/**
 * Asks the host to show a map in a window: its daily-notes or tasks window, or the general map
 * window (a window of its own with `forceNewWindow`). The access is recorded first; a refusal
 * is reported to the user and never thrown.
 */
export default async function openMapInWindow(
  mapOrPath: string,
  windowTitle = "Tessil",
  windowType: string = "last-map",
  forceNewWindow = false,
): Promise<void> {
  try {
    const mapId = mapIdOf(mapOrPath);
    trackMapAccess(mapId, windowType === "daily-notes" ? "dailyNotes" : windowType === "tasks" ? "tasks" : undefined);
    const open = Object.hasOwn(OPEN_COMMAND, windowType) ? OPEN_COMMAND[windowType as MapWindowType] : openLastMap;
    await open({ mapId, windowTitle, forceNewWindow });
  } catch (error) {
    logger.error("Error opening map window:", error);
    toast.error("Failed to open map window");
  }
}
