/** Plain document key bindings for fixed keys, and the canvas's Backspace binding on them. */
import { useMemo } from "react";
import type { CommandRow } from "./commands";
import { isInField, TEXT_FIELDS } from "./keyMatch";
import { useCommands } from "./useCommands";

/**
 * Calls `callback` for every keydown of one of `keys` (key values, whatever modifiers are
 * held) on the document, key repeats left out; with "preventDefault" the key's default
 * action is suppressed first. An unnamed command of the registry, so a clash with another
 * command's keys is noticed.
 */
export function useKeyDownLayout(callback: (event: KeyboardEvent) => void, keys: readonly string[], mode?: "preventDefault"): void {
  const keyList = keys.join("\n");
  const rows = useMemo(
    (): CommandRow[] => [
      {
        name: `keyDownLayout:${keyList.replaceAll("\n", "|")}`,
        label: keyList.replaceAll("\n", ", "),
        keys: keyList.split("\n"),
        anyModifiers: true,
        repeat: false,
        ignoreIn: [],
        preventDefault: mode === "preventDefault",
      },
    ],
    [keyList, mode],
  );
  useCommands(rows, { [rows[0]!.name]: { perform: (event?: KeyboardEvent) => event && callback(event) } });
}

/** Backspace outside text fields: what is typed into a field never deletes map content. */
export function useBackspaceForDelete(callback: (event: KeyboardEvent) => void): void {
  useKeyDownLayout((event) => {
    if (!isInField(event.target, TEXT_FIELDS)) callback(event);
  }, ["Backspace"]);
}
