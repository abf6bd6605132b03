/**
 * The action tables of the global and general categories. Global actions are system-wide: inside
 * the desktop host the host runs them, so the page's own do nothing there; in a browser the page
 * runs them while it has the focus. General actions open the application-wide dialogs.
 */
import { getShortcut } from "../../stores/shortcutConfigStore";
import {
  dashboardStore,
  toggleMapFolderSearchView,
  toggleMapTextSearchModal,
  toggleNewMapModal,
  toggleQuickAccessModal,
  toggleShortCutModal,
} from "../../stores/dashboardStore";
import { generalStore } from "../../stores/generalStore";
import type { HotkeyProps, HotkeysProps } from "../../stores/hotKeysStore";
import type { QuickAccessOperations } from "../../hooks/dashboard/useQuickAccess";

const nothing = () => {};

export function globalHotkeysTable(runningInHost: boolean, quickAccess: QuickAccessOperations): HotkeysProps {
  const inPage = (action: () => void) => (runningInHost ? nothing : action);
  return {
    "Open Current Daily Notes": {
      shortcut: "mod+alt+shift+KeyD",
      alternativeShortcut: null,
      isCustomizable: true,
      shouldPreventDefault: true,
      action: inPage(() => quickAccess.handleQuickOpenActions("currentDailyNotes")),
    },
    "Open Current Tasks": {
      shortcut: "mod+alt+shift+KeyT",
      alternativeShortcut: null,
      isCustomizable: true,
      shouldPreventDefault: true,
      action: inPage(() => quickAccess.handleQuickOpenActions("currentTasks")),
    },
    // Fixed in the page: the overview still offers it for change, and the host registers the configured keys.
    "Focus Last Map": {
      shortcut: "mod+alt+shift+s",
      alternativeShortcut: null,
      isCustomizable: false,
      shouldPreventDefault: true,
      action: inPage(() => quickAccess.handleFocusLastMap()),
    },
    "Open Overview Page": {
      shortcut: "mod+shift+p",
      alternativeShortcut: null,
      isCustomizable: true,
      shouldPreventDefault: true,
      isGlobalShortcut: true,
      action: nothing,
    },
  };
}

/** Closing the new-map dialog first, so the name search opens in its place. */
export function showMapFolderSearch(): void {
  if (dashboardStore.newMapModal) {
    toggleNewMapModal();
    dashboardStore.mapFolderSearchFromShortcut = true;
  }
  toggleMapFolderSearchView();
}

function toggleCustomDesktopSearch(): void {
  generalStore.customDesktopSearch.isActive = !generalStore.customDesktopSearch.isActive;
}

type GeneralRow = [name: string, shortcut: string, alternative: string | null, customisable: boolean, action: () => void];

const GENERAL_ROWS: GeneralRow[] = [
  ["Show Map Folder Search", "mod+shift+KeyO", null, true, showMapFolderSearch],
  ["Show Quick Access Modal", "mod+shift+KeyB", null, true, toggleQuickAccessModal],
  ["Show Map Text Search Modal", "mod+shift+KeyF", null, true, toggleMapTextSearchModal],
  ["Shortcut overview modal", "mod+shift+KeyG", null, true, toggleShortCutModal],
  ["New Map Modal", "mod+shift+KeyN", "mod+shift+KeyK", false, toggleNewMapModal],
];
const DESKTOP_SEARCH_ROW: GeneralRow = ["Open Custom Desktop Search", "mod+KeyF", null, false, toggleCustomDesktopSearch];

/** Each action's keys and customisable flag as configured, the defaults where the configuration has none. */
export function generalHotkeysTable(runningInHost: boolean): HotkeysProps {
  const table: HotkeysProps = {};
  for (const [name, shortcut, alternative, customisable, action] of runningInHost ? [...GENERAL_ROWS, DESKTOP_SEARCH_ROW] : GENERAL_ROWS) {
    const configured = getShortcut("general", name);
    const props: HotkeyProps = {
      shortcut: configured?.shortcut || shortcut,
      alternativeShortcut: configured ? configured.alternativeShortcut : alternative,
      isCustomizable: configured?.isCustomizable ?? customisable,
      shouldPreventDefault: true,
      action,
    };
    table[name] = props;
  }
  return table;
}
