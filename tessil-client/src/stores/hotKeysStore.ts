/**
 * The page's key bindings, arranged from the action tables and the shortcut configuration:
 * five tables, each from a main shortcut text to the action bound to it.
 */
import { proxy } from "valtio";

/** One bindable action. */
export interface HotkeyProps {
  shortcut: string | null;
  alternativeShortcut: string | null;
  /** The action's name; set by the arrangement. */
  label?: string;
  description?: string;
  action: (event?: KeyboardEvent) => void;
  /** Whether the configured keys replace the table's keys. */
  isCustomizable?: boolean;
  /** Whether a matching key's default browser behaviour is suppressed. */
  shouldPreventDefault?: boolean;
  /** Run by the host system-wide; never registered in the page. */
  isGlobalShortcut?: boolean;
}

/** An action table: action name → action. */
export type HotkeysProps = Record<string, HotkeyProps>;

export const HOTKEY_TABLES = ["generalHotkeys", "itemHotkeys", "themeHotkeys", "mapHotkeys", "globalHotkeys"] as const;
/** In this order a later table's entry replaces an earlier one with the same main text. */
export type HotkeyTableName = (typeof HOTKEY_TABLES)[number];
export type HotkeyTables = Record<HotkeyTableName, HotkeysProps>;

export const hotKeysStore = proxy<HotkeyTables>({
  generalHotkeys: {},
  itemHotkeys: {},
  themeHotkeys: {},
  mapHotkeys: {},
  globalHotkeys: {},
});
