/**
 * Quick access to the month's daily-notes and tasks maps: the two sections with their current
 * maps, opening or creating the month's map, the global shortcuts' quick opening and the
 * focusing of the last map.
 *
 * Every operation reads the folder tree and the monthly record as they are when it runs, so the
 * page-wide listeners, installed once, never act on an old tree.
 */
import { useQueryClient } from "@tanstack/react-query";
import { logger, RUNNING_IN_HOST } from "quillo-common-components";
import { useEffect, useMemo, useRef, useState } from "react";
import { useNavigate } from "react-router";
import { toast } from "sonner";
import { useSnapshot } from "valtio";
import { FOLDER_TREE_KEY } from "../../api/queryKeys";
import { MapUtils } from "../../CoreComponents/maps/mapUtils";
import {
  dailyNotesAndTaskStateStore,
  setCurrentMonth,
  setDailyNotesAndTaskItems,
  type DailyNotesAndTaskItems,
  type MonthlyMapEntry,
} from "../../stores/dailyNotesAndTaskStateStore";
import { storeStatus } from "../../stores/mapDocument";
import type { FolderData, FolderTree, IconType, MapData } from "../../stores/types";
import { newUuid } from "../../utils/helpers/uuid";
import { focusLastMapWithId, focusWindow, openDailyNotesMap, openTasksMap } from "../../utils/host/commands";
import { onPageEvent } from "../../utils/host/events";
import {
  createdUtcMonth,
  dailyNotesTasksInitialData,
  emojiIcon,
  findTypedFolder,
  getMonthAbbreviation,
  getMostRecentlyCreatedMap,
  getRandomEmoji,
  isThereMapForMonth,
  newMonthlyMapTitle,
  type QuickAccessSection,
  type QuickOpenSection,
} from "../../utils/quickAccess/monthlyMaps";
import openMapInWindow from "../../utils/windows/openMapInWindow";
import { readRecentMapsStrictly, trackMapAccess } from "../../utils/windows/recentMaps";
import { mapPath } from "../../utils/windows/windowRouting";
import { useCreateMap, useUpdateMap } from "../api/maps";
import { useGetUserFolderStructure } from "../api/folders";

export type { QuickAccessSection, QuickOpenSection };

/** What a section shows: its current map, the placeholder of a month without one, or only an icon. */
export type QuickAccessCurrentItem = Partial<MapData> & { icon: IconType };

export interface QuickAccessItem extends QuickAccessSection {
  currentItem?: QuickAccessCurrentItem;
}

export interface CurrentItemAndFolder {
  currentItem: MapData | undefined;
  currentFolder: FolderData;
}

/** What the shortcut tables and the host hand-over call. */
export interface QuickAccessOperations {
  /** Opens the section's current map in its dedicated window, creating the month's map when there is none. */
  handleQuickOpenActions(section: QuickOpenSection): void;
  /** Inside the desktop host, focuses the last map's window; elsewhere nothing. */
  handleFocusLastMap(): void;
}

export interface QuickAccessFunctions extends QuickAccessOperations {
  handleQuickOpenActions(section: QuickOpenSection): Promise<void>;
  handleFocusLastMap(): Promise<void>;
  /** Opens the section's current map, or creates the month's map. */
  handleSectionClick(section: QuickAccessSection, fromShortcut?: boolean): Promise<void>;
  getCurrentItemAndFolder(section: QuickAccessSection): CurrentItemAndFolder | undefined;
  /** Restarts the entries of a month that has passed. */
  updateDailyNotesAndTasksStore(): void;
  /** The sections with their current items; also brings the monthly record up to date. */
  arrangeQuickAccessItems(): QuickAccessItem[];
  trackMapAccess: typeof trackMapAccess;
}

export interface QuickAccess extends QuickAccessFunctions {
  quickAccessItems: QuickAccessItem[];
}

const ACCESS_KIND = { currentDailyNotes: "dailyNotes", currentTasks: "tasks" } as const;

/** The item a section shows while its month has no map yet. */
export const placeholderItem = (section: QuickAccessSection, emoji: string | null): QuickAccessCurrentItem => ({
  icon: emojiIcon(emoji),
  mapId: section.type,
  name: section.name,
  isInQuickAccess: false,
});

const sameEntry = (a: MonthlyMapEntry, b: MonthlyMapEntry) => a.month === b.month && a.emoji === b.emoji && a.isCreated === b.isCreated;

function writeEntry(type: QuickOpenSection, entry: MonthlyMapEntry): void {
  const items = dailyNotesAndTaskStateStore.items;
  if (sameEntry(items[type], entry)) return;
  void setDailyNotesAndTaskItems({ ...items, [type]: { ...entry } });
}

/** Maps whose icon repair is under way, across every hook instance: one request per map at a time. */
const repairsInFlight = new Set<string>();

/** The operations of the most recently rendered hook instance, which the page-wide listeners call. */
let pageOperations: QuickAccessFunctions | undefined;
let pageListenersInstalled = false;

function installPageListeners(): void {
  if (pageListenersInstalled || !RUNNING_IN_HOST) return;
  pageListenersInstalled = true;
  onPageEvent("open-current-daily-notes", () => void pageOperations?.handleQuickOpenActions("currentDailyNotes"));
  onPageEvent("open-current-tasks", () => void pageOperations?.handleQuickOpenActions("currentTasks"));
  onPageEvent("focus-last-map", () => void pageOperations?.handleFocusLastMap());
}

export function useQuickAccess(autoSetCurrentItems = false): QuickAccess {
  const queryClient = useQueryClient();
  const navigate = useNavigate();
  const { data: fetchedTree } = useGetUserFolderStructure();
  const createMap = useCreateMap();
  const updateMap = useUpdateMap();
  const record = useSnapshot(dailyNotesAndTaskStateStore);
  const { dailyNotesAndTaskReady } = useSnapshot(storeStatus);

  // What the operations call, always from the latest render.
  const latest = useRef({ navigate, createMap: createMap.mutateAsync, updateMap: updateMap.mutateAsync, fetchedTree });
  useEffect(() => {
    latest.current = { navigate, createMap: createMap.mutateAsync, updateMap: updateMap.mutateAsync, fetchedTree };
  });

  const operations = useMemo<QuickAccessFunctions>(() => {
    // The hook's own read lands in the same cache entry, which holds it as soon as it arrives,
    // before this instance renders again.
    const readTree = () => queryClient.getQueryData<FolderTree>([...FOLDER_TREE_KEY]) ?? latest.current.fetchedTree;

    const getCurrentItemAndFolder = (section: QuickAccessSection): CurrentItemAndFolder | undefined => {
      const currentFolder = findTypedFolder(readTree(), section.type);
      return currentFolder && { currentFolder, currentItem: getMostRecentlyCreatedMap(currentFolder) };
    };

    const createMonthMap = async (section: QuickAccessSection, folder: FolderData, fromShortcut: boolean) => {
      const now = new Date();
      // A map of this month that is not current (its name lost the month) blocks a second one.
      if (isThereMapForMonth(folder.maps, now)) return;
      const entry = dailyNotesAndTaskStateStore.items[section.type];
      const name = newMonthlyMapTitle(section.type, getMonthAbbreviation(now.getMonth()), now.getFullYear(), entry.emoji);
      const created = latest.current.createMap({
        data: MapUtils.Map(newUuid(), name, emojiIcon(entry.emoji)),
        folderId: folder.folderId,
        redirect: true,
      });
      writeEntry(section.type, { ...dailyNotesAndTaskStateStore.items[section.type], isCreated: true });
      let answer;
      try {
        answer = await created;
      } catch (error) {
        // The request's own toast has told the user; a shortcut also reports that nothing opened.
        if (fromShortcut) throw error;
        logger.error("Could not create the month's map:", error);
        return;
      }
      const map = answer?.data;
      if (!map?.mapId) return;
      if (fromShortcut) await openMapInWindow(map.mapId, map.name);
      else writeEntry(section.type, { ...dailyNotesAndTaskStateStore.items[section.type], isCreated: true });
    };

    const handleSectionClick = async (section: QuickAccessSection, fromShortcut = false) => {
      const found = getCurrentItemAndFolder(section);
      if (!found) return;
      const { currentItem, currentFolder } = found;
      if (!currentItem) {
        if (!dailyNotesAndTaskStateStore.items[section.type].isCreated) await createMonthMap(section, currentFolder, fromShortcut);
        return;
      }
      if (RUNNING_IN_HOST) {
        // Recorded as a recent map by `openMapInWindow` before it asks the host.
        await openMapInWindow(currentItem.mapId, `${section.name} - ${currentItem.name || "Map"}`);
      } else {
        void latest.current.navigate(mapPath(currentItem.mapId));
      }
    };

    const handleQuickOpenActions = async (type: QuickOpenSection) => {
      try {
        const section = dailyNotesTasksInitialData.find((candidate) => candidate.type === type);
        if (!section) return;
        const currentItem = getCurrentItemAndFolder(section)?.currentItem;
        if (!currentItem) {
          await handleSectionClick(section, true);
          return;
        }
        const windowTitle = `${section.name} - ${currentItem.name || "Map"}`;
        if (RUNNING_IN_HOST) {
          trackMapAccess(currentItem.mapId, ACCESS_KIND[type]);
          const open = type === "currentDailyNotes" ? openDailyNotesMap : openTasksMap;
          await open({ mapId: currentItem.mapId, windowTitle });
        } else {
          void latest.current.navigate(mapPath(currentItem.mapId));
        }
      } catch (error) {
        logger.error("Failed to open map:", error);
        toast.error("Failed to open map");
      }
    };

    const handleFocusLastMap = async () => {
      if (!RUNNING_IN_HOST) return;
      try {
        const last = readRecentMapsStrictly().at(-1);
        if (last) await focusLastMapWithId(last);
        else await focusWindow("main");
      } catch (error) {
        logger.error("Error focusing last map:", error);
        toast.error("Error focusing last map");
        await focusWindow("main").catch((focusError: unknown) => logger.error("Error focusing the main window:", focusError));
      }
    };

    const updateDailyNotesAndTasksStore = () => {
      if (!storeStatus.dailyNotesAndTaskReady) return;
      const now = new Date();
      const month = getMonthAbbreviation(now.getMonth());
      const tree = readTree();
      const items: DailyNotesAndTaskItems = { ...dailyNotesAndTaskStateStore.items };
      let restarted = false;
      for (const section of dailyNotesTasksInitialData) {
        if (items[section.type].month === month) continue;
        if (isThereMapForMonth(findTypedFolder(tree, section.type)?.maps, now)) continue;
        items[section.type] = { month, emoji: getRandomEmoji().icon, isCreated: false };
        restarted = true;
      }
      if (restarted) void setDailyNotesAndTaskItems(items);
      if (dailyNotesAndTaskStateStore.currentMonth !== now.getMonth()) void setCurrentMonth(now.getMonth());
    };

    const repairIcon = (mapId: string, emoji: string) => {
      if (repairsInFlight.has(mapId)) return;
      repairsInFlight.add(mapId);
      latest.current
        .updateMap({ data: { mapId, icon: emojiIcon(emoji), lastInteraction: new Date() } })
        .catch((error: unknown) => logger.error("Could not repair the map's icon:", error))
        .finally(() => repairsInFlight.delete(mapId));
    };

    const arrangeQuickAccessItems = (): QuickAccessItem[] => {
      const localMonth = new Date().getMonth();
      return dailyNotesTasksInitialData.map((section) => {
        const found = getCurrentItemAndFolder(section);
        const stored = dailyNotesAndTaskStateStore.items[section.type];
        const map = found?.currentItem;
        let entry = stored;
        let shown: QuickAccessCurrentItem | undefined;
        if (map && createdUtcMonth(map) === localMonth) {
          entry = { month: getMonthAbbreviation(localMonth), emoji: map.icon?.name || stored.emoji || getRandomEmoji().icon, isCreated: true };
          shown = map.icon?.name ? { ...map, icon: map.icon } : { ...map, icon: emojiIcon(entry.emoji) };
          if (!map.icon?.name && entry.emoji) repairIcon(map.mapId, entry.emoji);
        } else if (found) {
          entry = { ...stored, isCreated: false };
          shown = placeholderItem(section, stored.emoji);
        }
        writeEntry(section.type, entry);
        return { ...section, currentItem: shown ?? { icon: emojiIcon(stored.emoji) } };
      });
    };

    return {
      handleQuickOpenActions,
      handleFocusLastMap,
      handleSectionClick,
      getCurrentItemAndFolder,
      updateDailyNotesAndTasksStore,
      arrangeQuickAccessItems,
      trackMapAccess,
    };
  }, [queryClient]);

  useEffect(() => {
    pageOperations = operations;
    installPageListeners();
  }, [operations]);

  useEffect(() => {
    if (dailyNotesAndTaskReady) operations.updateDailyNotesAndTasksStore();
  }, [operations, dailyNotesAndTaskReady, record.currentMonth, record.items]);

  const [quickAccessItems, setQuickAccessItems] = useState<QuickAccessItem[]>(() => [...dailyNotesTasksInitialData]);
  useEffect(() => {
    if (autoSetCurrentItems && dailyNotesAndTaskReady) setQuickAccessItems(operations.arrangeQuickAccessItems());
  }, [operations, autoSetCurrentItems, dailyNotesAndTaskReady, fetchedTree]);

  return useMemo(() => ({ ...operations, quickAccessItems }), [operations, quickAccessItems]);
}
