/**
 * Arranges the page's hotkey tables from the action tables and the shortcut configuration.
 * `general` true means no map is open: the item, theme and map tables are emptied.
 */
import { useEffect, useMemo } from "react";
import { useSnapshot } from "valtio";
import { RUNNING_IN_HOST } from "quillo-common-components";
import { shortcutConfigStore, runtimeShortcutStore } from "../../stores/shortcutConfigStore";
import { generalStore } from "../../stores/generalStore";
import { hotKeysStore, type HotkeysProps } from "../../stores/hotKeysStore";
import type { ShortcutCategory } from "../../constants/hotKeys";
import { useQuickAccess } from "../../hooks/dashboard/useQuickAccess";
import { useGetMyGlobalStyles } from "../../hooks/api/useGetMyGlobalStyles";
import { arrangeCategory } from "./arrangement";
import { generalHotkeysTable, globalHotkeysTable } from "./pageHotkeys";
import { themeHotkeysTable, type GlobalStyleShortcutsResponseProps } from "./themeHotkeys";
import { useItemKeys, useMapHotkeys } from "./mapHotkeys";

export interface ArrangementInput {
  general: boolean;
  mapId: string | null;
  globalTable: HotkeysProps;
  generalTable: HotkeysProps;
  itemTable: HotkeysProps;
  mapTable: HotkeysProps;
  globalStyles: GlobalStyleShortcutsResponseProps | null | undefined;
}

function arrangeInto(category: ShortcutCategory, table: HotkeysProps): HotkeysProps {
  const { hotkeys, runtime } = arrangeCategory(table, shortcutConfigStore[category]);
  for (const [name, entry] of Object.entries(runtime)) runtimeShortcutStore[category][name] = entry;
  return hotkeys;
}

/** One run: every table written anew. */
export function arrangeHotkeys({ general, mapId, globalTable, generalTable, itemTable, mapTable, globalStyles }: ArrangementInput): void {
  hotKeysStore.generalHotkeys = arrangeInto("general", generalTable);
  hotKeysStore.globalHotkeys = arrangeInto("global", globalTable);
  if (general) {
    hotKeysStore.itemHotkeys = {};
    hotKeysStore.themeHotkeys = {};
    hotKeysStore.mapHotkeys = {};
    return;
  }
  hotKeysStore.itemHotkeys = arrangeInto("style", itemTable);
  hotKeysStore.mapHotkeys = arrangeInto("map", mapTable);
  hotKeysStore.themeHotkeys = globalStyles ? arrangeCategory(themeHotkeysTable(globalStyles, mapId), {}).hotkeys : {};
}

export function useHotkeysArrangement({ general }: { general: boolean }): void {
  const configuration = useSnapshot(shortcutConfigStore);
  const { mapID } = useSnapshot(generalStore);
  const quickAccess = useQuickAccess();
  const { data: globalStyles } = useGetMyGlobalStyles();
  const mapId = general ? null : mapID;
  const itemTable = useItemKeys(mapId);
  const mapTable = useMapHotkeys(mapId);
  // Re-run on the configuration's categories only, not on its loading flags.
  const { global, general: generalConfig, map, style } = configuration;
  const globalTable = useMemo(() => globalHotkeysTable(RUNNING_IN_HOST, quickAccess), [quickAccess]);
  useEffect(() => {
    arrangeHotkeys({ general, mapId, globalTable, generalTable: generalHotkeysTable(RUNNING_IN_HOST), itemTable, mapTable, globalStyles });
  }, [general, mapId, global, generalConfig, map, style, globalTable, itemTable, mapTable, globalStyles]);
}
