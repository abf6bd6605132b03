/**
 * The recent-maps list: the maps this user opened, oldest first, in the web view's local
 * storage, which every window of the application shares (the last write wins).
 */
import { logger } from "quillo-common-components";

export const RECENT_MAPS_KEY = "tessil-recent-maps";
export const MAX_RECENT_MAPS = 10;

export type MapAccessKind = "dailyNotes" | "tasks";

/** Only the texts of a stored value; anything that is not an array holds none. */
const textsOf = (value: unknown): string[] =>
  Array.isArray(value) ? value.filter((entry): entry is string => typeof entry === "string" && entry !== "") : [];

/**
 * The stored list; a missing value is empty. Throws when the stored text is not JSON, so that
 * each reader decides what that means for it.
 */
export function readRecentMapsStrictly(): string[] {
  const stored = localStorage.getItem(RECENT_MAPS_KEY);
  return stored === null ? [] : textsOf(JSON.parse(stored));
}

/** The newest entry, or undefined when the list is missing, empty or unreadable. */
export function lastRecentMap(): string | undefined {
  try {
    return readRecentMapsStrictly().at(-1);
  } catch {
    return undefined;
  }
}

/** Records that a map was opened: it becomes the newest entry, once, and the oldest beyond ten drop. */
export function trackMapAccess(mapId: string, kind?: MapAccessKind): void {
  if (!mapId) return;
  try {
    let list: string[];
    try {
      list = readRecentMapsStrictly();
    } catch (error) {
      logger.error("Error reading recent maps from localStorage:", error);
      list = [];
    }
    const next = [...new Set(list.filter((id) => id !== mapId)), mapId].slice(-MAX_RECENT_MAPS);
    localStorage.setItem(RECENT_MAPS_KEY, JSON.stringify(next));
    logger.log("📝 Map access tracked:", mapId, kind ?? "map");
  } catch (error) {
    logger.error("Failed to track map access:", error);
  }
}
