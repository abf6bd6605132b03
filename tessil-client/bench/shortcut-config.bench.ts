import { bench, describe } from "vitest";
import { buildDefaultShortcutConfiguration, SHORTCUT_CATEGORIES } from "../src/constants/hotKeys";
import { detectShortcutConflicts, mergeWithDefaults } from "../src/stores/shortcutConfigStore";

// The host's 49 defaults as its storage hands them back (members in name order), each entry
// with its keys changed, so the merge checks and takes a field of every entry.
const hostDefaults = buildDefaultShortcutConfiguration(true);
const stored = Object.fromEntries(
  SHORTCUT_CATEGORIES.map((category) => [
    category,
    Object.fromEntries(
      Object.entries(hostDefaults[category])
        .sort(([a], [b]) => (a < b ? -1 : 1))
        .map(([action, data]) => [action, { ...data, shortcut: data.shortcut.toLowerCase() }]),
    ),
  ]),
);

describe("shortcut configuration", () => {
  bench("mergeWithDefaults over a 49-entry record, fields type-checked (target < 1 ms)", () => {
    mergeWithDefaults(stored);
  });
  bench("detectShortcutConflicts over the 49 defaults (target < 1 ms)", () => {
    detectShortcutConflicts(hostDefaults);
  });
});
