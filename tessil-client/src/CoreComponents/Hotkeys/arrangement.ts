/**
 * From action tables and configured entries to key bindings: the arrangement of one category,
 * the combined table in order of precedence, and the commands it registers.
 */
import type { ShortcutCategoryConfig } from "../../constants/hotKeys";
import type { RuntimeShortcutEntry } from "../../stores/shortcutConfigStore";
import type { HotkeyProps, HotkeysProps, HotkeyTables } from "../../stores/hotKeysStore";
import { HOTKEY_TABLES, hotKeysStore, type HotkeyTableName } from "../../stores/hotKeysStore";
import type { CommandBody, CommandRow } from "./commands";
import { normalisedShortcut, shortcutTextOf, type KeyEventLike } from "./keyMatch";

export interface ArrangedCategory {
  /** Main shortcut text → action, with `label` set. */
  hotkeys: HotkeysProps;
  /** Action name → configured entry with the action (only actions that have an entry). */
  runtime: Record<string, RuntimeShortcutEntry>;
}

const own = <T>(record: Record<string, T>, key: string): T | undefined => (Object.hasOwn(record, key) ? record[key] : undefined);

/**
 * One category: a customisable action takes the configured main keys (the table's when the
 * configured text is empty) and alternative (the table's when empty or null); a fixed action
 * keeps the table's keys. Two actions with one main text: the later keeps it.
 */
export function arrangeCategory(table: HotkeysProps, configured: ShortcutCategoryConfig = {}): ArrangedCategory {
  const hotkeys: HotkeysProps = {};
  const runtime: Record<string, RuntimeShortcutEntry> = {};
  for (const [name, props] of Object.entries(table)) {
    const entry = own(configured, name);
    let { shortcut, alternativeShortcut } = props;
    if (entry && props.isCustomizable) {
      if (entry.shortcut) shortcut = entry.shortcut;
      if (entry.alternativeShortcut) alternativeShortcut = entry.alternativeShortcut;
    }
    if (entry) runtime[name] = { ...entry, action: props.action };
    if (shortcut) hotkeys[shortcut] = { ...props, shortcut, alternativeShortcut, label: name };
  }
  return { hotkeys, runtime };
}

/** The five tables as one, general first and global last: a later entry replaces an earlier one with the same main text. */
export function combineTables(tables: HotkeyTables): HotkeyProps[] {
  const combined = new Map<string, HotkeyProps>();
  for (const name of HOTKEY_TABLES) {
    for (const [shortcut, props] of Object.entries(tables[name])) {
      combined.delete(shortcut);
      combined.set(shortcut, props);
    }
  }
  return [...combined.values()];
}

export interface Registration {
  row: CommandRow;
  body: CommandBody;
}

/**
 * The commands of the combined table: each entry's main keys, then its alternative, matched by
 * physical key and silent in text inputs; entries the host runs system-wide are left out.
 */
export function registrationsOf(combined: readonly HotkeyProps[]): Registration[] {
  const registrations: Registration[] = [];
  combined.forEach((props, index) => {
    if (props.isGlobalShortcut) return;
    const texts = [props.shortcut, props.alternativeShortcut].filter((text): text is string => Boolean(text));
    texts.forEach((text, which) => {
      registrations.push({
        row: {
          name: `shortcut.${index}.${which === 0 ? "main" : "alternative"}`,
          label: props.label ?? text,
          keys: [text],
          shortcutTexts: true,
          ignoreIn: ["INPUT", "TEXTAREA"],
          preventDefault: Boolean(props.shouldPreventDefault),
        },
        body: { perform: (event) => props.action(event) },
      });
    });
  });
  return registrations;
}

/**
 * The entry of a table whose main or alternative text equals the given text, or the text of a
 * key event in its fixed form ("mod+shift+alt+KeyD"); texts compare lower-cased without blanks.
 */
export function findShortcutIn(table: HotkeysProps, eventOrText: KeyEventLike | string): HotkeyProps | undefined {
  const wanted = normalisedShortcut(typeof eventOrText === "string" ? eventOrText : shortcutTextOf(eventOrText));
  if (wanted === "") return undefined;
  return Object.values(table).find((props) =>
    [props.shortcut, props.alternativeShortcut].some((text) => typeof text === "string" && normalisedShortcut(text) === wanted),
  );
}

/** The entry of one of the page's hotkey tables that a key event or text names (see `findShortcutIn`). */
export function findMatchingShortcut(table: HotkeyTableName, eventOrText: KeyEventLike | string): HotkeyProps | undefined {
  return findShortcutIn(hotKeysStore[table], eventOrText);
}
