/**
 * The monthly daily-notes and tasks maps: the two quick-access sections, which map of a typed
 * folder is the current one, and how a new month's map is named.
 *
 * Which map is current goes by the UTC month of its creation; whether a folder already holds a
 * map of this month, and the name of a new one, go by the local month. Near the turn of a month
 * the two differ, and callers rely on exactly these rules.
 */
import type { FolderData, FolderTree, IconType, MapData } from "../../stores/types";
import { mapSuggestedIcons, type SuggestedIcon } from "../constants";
import { toEpochMs } from "../helpers/dates";

export type QuickOpenSection = "currentDailyNotes" | "currentTasks";

export interface QuickAccessSection {
  name: "Daily Notes" | "Tasks";
  type: QuickOpenSection;
  icon: IconType;
}

/** The two sections, in the order quick access shows them. */
export const dailyNotesTasksInitialData: readonly QuickAccessSection[] = [
  { name: "Daily Notes", type: "currentDailyNotes", icon: { name: "CabanaMapPennant", color: "#F4BDA5", type: "icon" } },
  { name: "Tasks", type: "currentTasks", icon: { name: "CabanaVariousSubtask", color: "#FB923C", type: "icon" } },
];

const TITLE_PREFIX: Record<QuickOpenSection, string> = {
  currentDailyNotes: "Daily Notes 📔- ",
  currentTasks: "Tasks 📋- ",
};

/** The name of a new month's map; without an emoji it ends in a blank. */
export function newMonthlyMapTitle(type: QuickOpenSection, month: string, year: number, emoji: string | null): string {
  return `${TITLE_PREFIX[type]}${month} ${year} - Part 1 ${emoji ?? ""}`;
}

const MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"] as const;

/** "Jan" to "Dec" for the month numbers 0 to 11. */
export function getMonthAbbreviation(month: number): string {
  return MONTHS[month] ?? "";
}

/** A uniformly random one of the map suggestions' emoji. */
export function getRandomEmoji(): SuggestedIcon {
  const emoji = mapSuggestedIcons.filter((entry) => entry.iconType === "emoji");
  return emoji[Math.floor(Math.random() * emoji.length)]!;
}

/** The creation time of a map, or NaN when it has none that reads as a date. */
const createdAtMs = (map: Pick<MapData, "createdAt">) => toEpochMs(map.createdAt);

/** The map created last; on equal times the one listed first. Maps without a readable date do not count. */
export function latestCreatedMap<M extends Pick<MapData, "createdAt">>(maps: readonly M[]): M | undefined {
  let latest: M | undefined;
  let latestMs = Number.NEGATIVE_INFINITY;
  for (const map of maps) {
    const ms = createdAtMs(map);
    if (!Number.isNaN(ms) && ms > latestMs) {
      latest = map;
      latestMs = ms;
    }
  }
  return latest;
}

/**
 * The folder's current map: created in this UTC month and year, with this UTC month's
 * abbreviation still in its name; the latest of those.
 */
export function getMostRecentlyCreatedMap(folder: Pick<FolderData, "maps"> | null | undefined, now = new Date()): MapData | undefined {
  const month = now.getUTCMonth();
  const year = now.getUTCFullYear();
  const abbreviation = getMonthAbbreviation(month);
  const candidates = (folder?.maps ?? []).filter((map) => {
    const ms = createdAtMs(map);
    if (Number.isNaN(ms)) return false;
    const created = new Date(ms);
    return created.getUTCMonth() === month && created.getUTCFullYear() === year && (map.name ?? "").includes(abbreviation);
  });
  return latestCreatedMap(candidates);
}

/** Whether some map was created (by its UTC date) in the current local month and year. */
export function isThereMapForMonth(maps: readonly Pick<MapData, "createdAt">[] | null | undefined, now = new Date()): boolean {
  return (maps ?? []).some((map) => {
    const ms = createdAtMs(map);
    if (Number.isNaN(ms)) return false;
    const created = new Date(ms);
    return created.getUTCMonth() === now.getMonth() && created.getUTCFullYear() === now.getFullYear();
  });
}

/** The UTC month (0 to 11) of a map's creation, or undefined without a readable date. */
export function createdUtcMonth(map: Pick<MapData, "createdAt">): number | undefined {
  const ms = createdAtMs(map);
  return Number.isNaN(ms) ? undefined : new Date(ms).getUTCMonth();
}

/** The first root folder of the given type; ordinary folders (no type) never match. */
export function findTypedFolder(tree: FolderTree | null | undefined, type: QuickOpenSection): FolderData | undefined {
  return tree?.root?.folders?.find((folder) => folder.folderType != null && folder.folderType === type);
}

/** An icon made of an emoji, as maps store it. */
export const emojiIcon = (emoji: string | null | undefined): IconType => ({ name: emoji ?? "", type: "emoji", color: "" });
