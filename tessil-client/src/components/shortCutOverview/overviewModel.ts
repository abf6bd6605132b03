/**
 * What the shortcut overview shows and counts, apart from React: its sections, the rows a
 * search leaves, the values the editor started from, how many of them have changed since, and
 * putting them back.
 */
import { SHORTCUT_CATEGORIES, type ShortcutCategory, type ShortcutConfig } from "../../constants/hotKeys";
import type { ShortcutConflict } from "../../stores/shortcutConfigStore";

export interface OverviewSection {
  title: string;
  text: string;
  category: ShortcutCategory;
}

export const OVERVIEW_SECTIONS: readonly OverviewSection[] = [
  { title: "Global Shortcuts", text: "These are shortcuts that can be used from outside the app", category: "global" },
  { title: "General Shortcuts", text: "These are shortcuts that can be used both on the dashboard layout and the map view", category: "general" },
  { title: "Map Shortcuts", text: "These are shortcuts are specific to just the map view for an open map", category: "map" },
  { title: "Style Shortcuts", text: "These are shortcuts are specific to styling items on a map", category: "style" },
];

export interface OverviewRow {
  name: string;
  shortcut: string;
  alternativeShortcut: string | null;
  /** None for the global section. */
  description?: string;
  customizable: boolean;
}

/** A section's rows in configuration order, narrowed to names holding `term` (letter case ignored). */
export function sectionRows(config: ShortcutConfig, category: ShortcutCategory, term: string): OverviewRow[] {
  const wanted = term.toLowerCase();
  return Object.entries(config[category])
    .filter(([name]) => name.toLowerCase().includes(wanted))
    .map(([name, data]) => ({
      name,
      shortcut: data.shortcut,
      alternativeShortcut: data.alternativeShortcut ?? null,
      description: category === "global" ? undefined : data.description,
      customizable: data.isCustomizable !== false,
    }));
}

/** Each action's two key fields, by category. */
export type StartingValues = Record<ShortcutCategory, Record<string, { shortcut: string; alternativeShortcut: string | null }>>;

export function startingValues(config: ShortcutConfig): StartingValues {
  const values = {} as StartingValues;
  for (const category of SHORTCUT_CATEGORIES) {
    values[category] = {};
    for (const [action, data] of Object.entries(config[category])) {
      values[category][action] = { shortcut: data.shortcut, alternativeShortcut: data.alternativeShortcut ?? null };
    }
  }
  return values;
}

/** One for every starting field that now differs; actions not in the starting values do not count. */
export function countChanges(start: StartingValues, config: ShortcutConfig): number {
  let changes = 0;
  for (const category of SHORTCUT_CATEGORIES) {
    for (const [action, started] of Object.entries(start[category])) {
      const now = Object.hasOwn(config[category], action) ? config[category][action] : undefined;
      if (!now) continue;
      if (now.shortcut !== started.shortcut) changes++;
      if ((now.alternativeShortcut ?? null) !== started.alternativeShortcut) changes++;
    }
  }
  return changes;
}

/** Writes the starting values back into `config` (an absent alternative becomes none again). */
export function revertTo(start: StartingValues, config: ShortcutConfig): void {
  for (const category of SHORTCUT_CATEGORIES) {
    for (const [action, started] of Object.entries(start[category])) {
      const entry = Object.hasOwn(config[category], action) ? config[category][action] : undefined;
      if (!entry) continue;
      entry.shortcut = started.shortcut;
      entry.alternativeShortcut = started.alternativeShortcut;
    }
  }
}

/** Whether an action takes part in any conflict. */
export const inConflict = (conflicts: readonly ShortcutConflict[], category: ShortcutCategory, action: string): boolean =>
  conflicts.some(({ conflicts: pairs }) => pairs.some((pair) => pair.category === category && pair.action === action));
