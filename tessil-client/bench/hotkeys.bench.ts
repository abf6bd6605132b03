// @vitest-environment happy-dom
import { bench, describe } from "vitest";
import { buildDefaultShortcutConfiguration, type ShortcutCategory } from "../src/constants/hotKeys";
import type { HotkeysProps, HotkeyTableName, HotkeyTables } from "../src/stores/hotKeysStore";
import { arrangeCategory, combineTables, registrationsOf } from "../src/CoreComponents/Hotkeys/arrangement";
import { installCommand } from "../src/CoreComponents/Hotkeys/commands";
import { startKeyDispatcher } from "../src/CoreComponents/Hotkeys/keyDispatcher";
import { themeHotkeysTable } from "../src/CoreComponents/Hotkeys/themeHotkeys";

// The host's 49 actions as action tables (their keys as the defaults write them) and 15 user
// style shortcuts: about 70 registrations once alternatives are counted.
const config = buildDefaultShortcutConfiguration(true);
let fired = 0;
const tableOf = (category: ShortcutCategory): HotkeysProps =>
  Object.fromEntries(
    Object.entries(config[category]).map(([name, entry]) => [
      name,
      { shortcut: entry.shortcut, alternativeShortcut: entry.alternativeShortcut, isCustomizable: true, shouldPreventDefault: true, action: () => fired++ },
    ]),
  );
const styles = {
  userGlobalStyles: {
    styleShortcuts: Array.from({ length: 15 }, (_, i) => ({
      name: `Style ${i}`,
      shortcut: `mod+alt+shift+Digit${i % 10}${i >= 10 ? "x" : ""}`,
      alternativeShortcut: null,
      styleObject: "{}",
      isActive: true,
    })),
  },
};
const CATEGORY_OF: Record<Exclude<HotkeyTableName, "themeHotkeys">, ShortcutCategory> = {
  generalHotkeys: "general",
  itemHotkeys: "style",
  mapHotkeys: "map",
  globalHotkeys: "global",
};

function arrangeAll(): HotkeyTables {
  const tables = { themeHotkeys: arrangeCategory(themeHotkeysTable(styles, "m"), {}).hotkeys } as HotkeyTables;
  for (const [name, category] of Object.entries(CATEGORY_OF)) tables[name as HotkeyTableName] = arrangeCategory(tableOf(category), config[category]).hotkeys;
  return tables;
}

for (const { row, body } of registrationsOf(combineTables(arrangeAll()))) installCommand(row, body);
startKeyDispatcher();
document.body.innerHTML = '<button id="target"></button>';
const target = document.getElementById("target")!;
const CODES = ["KeyA", "KeyS", "KeyZ", "KeyO", "Digit3", "Period", "Tab", "KeyQ"];
const keyDowns = Array.from({ length: 1000 }, (_, i) => ({
  code: CODES[i % CODES.length]!,
  ctrlKey: i % 2 === 0,
  shiftKey: i % 3 === 0,
  altKey: i % 5 === 0,
}));

describe("hotkeys", () => {
  bench("1,000 key-downs against about 70 registrations (target < 500 ms)", () => {
    for (const init of keyDowns) target.dispatchEvent(new KeyboardEvent("keydown", { ...init, key: "x", bubbles: true, cancelable: true }));
  });
  bench("rebuilding the five tables after a configuration change (target < 5 ms)", () => {
    combineTables(arrangeAll());
  });
});

