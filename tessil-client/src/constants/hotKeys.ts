/**
 * The shortcut configuration: one entry per named action in four categories, its stored
 * form, the text of a key combination, and the default table, which is also the list of every
 * named shortcut action. The host reads the same stored record to register and match the
 * `global` entries, so field names and the stored shape are shared with it.
 */
import { RUNNING_IN_HOST } from "quillo-common-components";

export const SHORTCUT_CATEGORIES = ["global", "general", "map", "style"] as const;
export type ShortcutCategory = (typeof SHORTCUT_CATEGORIES)[number];

/** One action's entry (the host reads the same object). */
export interface ShortcutConfigData {
  /** The main key combination. */
  shortcut: string;
  /** A second combination for the same action; always written, null when there is none. */
  alternativeShortcut: string | null;
  /** Whether the shortcut overview offers the entry for change; absent counts as true. */
  isCustomizable?: boolean;
  description?: string;
  /** The action exists only inside the desktop host. */
  hostOnly?: boolean;
  /** The host registers the entry system-wide (only in the `global` category). */
  isGlobal?: boolean;
  category: ShortcutCategory;
}

/** A category: action display name → entry, in the default table's order. */
export type ShortcutCategoryConfig = Record<string, ShortcutConfigData>;
export type ShortcutConfig = Record<ShortcutCategory, ShortcutCategoryConfig>;

/** What the configuration store holds; the two flags are never stored. */
export interface ShortcutConfigurationState extends ShortcutConfig {
  /** A load or a save is under way. */
  isLoading: boolean;
  /** Set by an edit, cleared by the next save. */
  hasUnsavedChanges: boolean;
}

/** The stored form, written whole at every save. */
export interface StoredShortcuts {
  version: string;
  config: ShortcutConfig;
  /** Milliseconds since 1970 as an integer: the host's reader refuses fractions. */
  timestamp: number;
}

export const SHORTCUT_CONFIG_VERSION = "1.0.0";

/**
 * A key combination the shortcut overview accepts, tested on the lower-cased text: modifiers
 * each followed by "+", then one run of letters and digits naming the key ("keyd", "arrowup",
 * "digit7", "s"). Note that "mod+shift" passes, with "shift" read as the key.
 */
export const SHORTCUT_TEXT_PATTERN = /^(mod\+|alt\+|shift\+|ctrl\+)*(key|arrow|enter|escape|tab|space|backspace|delete|[a-z0-9])+$/;

export const isValidShortcutText = (text: string): boolean => SHORTCUT_TEXT_PATTERN.test(text.toLowerCase());

type Extras = Pick<ShortcutConfigData, "description" | "hostOnly" | "isGlobal">;

/** One row of the default table; optional fields are present only when the table sets them. */
function entry(
  category: ShortcutCategory,
  shortcut: string,
  alternativeShortcut: string | null,
  isCustomizable: boolean,
  extras: Extras = {},
): ShortcutConfigData {
  const data: ShortcutConfigData = { shortcut, alternativeShortcut, isCustomizable, category };
  if (extras.description !== undefined) data.description = extras.description;
  if (extras.hostOnly !== undefined) data.hostOnly = extras.hostOnly;
  if (extras.isGlobal !== undefined) data.isGlobal = extras.isGlobal;
  return data;
}

const CREATE_BELOW = "Create a new note item under a selected item";

/**
 * The default configuration. "Open Custom Desktop Search" exists only inside the desktop host:
 * a plain browser has 48 actions instead of 49.
 */
export function buildDefaultShortcutConfiguration(runningInHost: boolean): ShortcutConfigurationState {
  const global = (shortcut: string, extras: Extras = {}) => entry("global", shortcut, null, true, { ...extras, isGlobal: true });
  const general = (shortcut: string, alternative: string | null, customisable: boolean) => entry("general", shortcut, alternative, customisable);
  const map = (shortcut: string, customisable: boolean, description?: string) => entry("map", shortcut, null, customisable, { description });
  const style = (shortcut: string, alternative: string | null, customisable: boolean) => entry("style", shortcut, alternative, customisable);

  return {
    global: {
      "Open Current Daily Notes": global("mod+alt+shift+KeyD"),
      "Open Current Tasks": global("mod+alt+shift+KeyT"),
      "Focus Last Map": global("mod+alt+shift+KeyS"),
      "Open Overview Page": global("mod+shift+KeyP", { hostOnly: true }),
    },
    general: {
      "Show Map Folder Search": general("mod+shift+KeyO", null, true),
      "Show Quick Access Modal": general("mod+shift+KeyB", null, true),
      "Show Map Text Search Modal": general("mod+shift+KeyF", null, true),
      "New Map Modal": general("mod+shift+KeyN", "mod+shift+KeyK", false),
      ...(runningInHost ? { "Open Custom Desktop Search": general("mod+KeyF", null, false) } : {}),
      "Shortcut overview modal": general("mod+shift+KeyG", null, true),
    },
    map: {
      Cut: map("mod+KeyX", false, "Cut a selected item and save to the clipboard for pasting elsewhere."),
      Undo: map("mod+KeyZ", false, "Undo previous actions"),
      Redo: map("mod+shift+KeyZ", false, "Redo last undone actions"),
      "Create Mapshot": map("mod+shift+KeyM", true, "Take a screenshot of the entire map file"),
      "Highlight Map": map("mod+KeyA", true, "Select every item on the map file"),
      "Stack Selected Note Items": map("mod+alt+s", false),
      "Create New Note Below": map("mod+enter", false, CREATE_BELOW),
      "Create New Note Below without previous style": map("shift+enter", false, CREATE_BELOW),
      "Create New Note Above": map("mod+shift+enter", false, "Create a new note item above a selected item"),
      "Wrap Text": map("mod+alt+shift+KeyR", true),
      "multiple Note Split": map("shift+KeyX", false),
      "Move item up in a stack": map("mod+arrowUp", false),
      "Move item down in a stack": map("mod+arrowDown", false),
      "Select item down in a stack": map("shift+arrowDown", false),
      "Select item up in a stack": map("shift+arrowUp", false),
      "Theme Shortcut Modal": map("mod+shift+KeyS", true, "Open Style shortcuts modal for both general and map style shortcuts"),
      "Mapshots Overview Modal": map("mod+alt+shift+KeyM", true),
      "Open Templates and Snippets Modal": map("mod+shift+KeyT", true),
      "Open ActionBar Sequence Picker": map("mod+alt+shift+KeyS", true),
      "Toggle Sequence Switch": map("alt+shift+KeyS", true),
      "Open Inspector": map("mod+shift+KeyI", true, "Open the context menu on a map"),
      "Open Add Style Shortcut": map("mod+alt+shift+KeyK", true, "Open modal used to add a style to the style shortcuts"),
    },
    style: {
      "Apply Fade": style("mod+shift+KeyD", null, true),
      "Border Color Selection": style("mod+alt+KeyB", null, true),
      "Text Color Selection": style("mod+alt+KeyT", null, true),
      "Fill Color Selection": style("mod+alt+KeyF", null, true),
      "Border Thickness Selection": style("mod+alt+KeyO", null, true),
      "Text Alignment Right": style("alt+arrowRight", null, true),
      "Text Alignment Left": style("alt+ArrowLeft", null, true),
      "Text Bold": style("mod+KeyB", null, false),
      "Text Underline": style("mod+KeyU", null, false),
      "Text Italic": style("mod+KeyI", null, false),
      "Glowy Border": style("mod+KeyG", null, true),
      "Forward Indentation": style("tab", "mod+ArrowRight", false),
      "Backward Indentation": style("shift+tab", "mod+ArrowLeft", false),
      "Font Size Increase": style("mod+alt+period", "mod+alt+equal", true),
      "Font Size Decrease": style("mod+alt+minus", "mod+alt+comma", true),
      Task: style("mod+alt+KeyA", null, true),
      Headline: style("mod+alt+KeyH", null, true),
    },
    isLoading: false,
    hasUnsavedChanges: false,
  };
}

/** The defaults of this page: inside the host, or in a plain browser. */
export const defaultShortcutConfiguration: ShortcutConfigurationState = buildDefaultShortcutConfiguration(RUNNING_IN_HOST);
