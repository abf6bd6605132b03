/** Plain document key listeners for fixed keys, and the canvas's Backspace listener on them. */
import { useEffect, useRef } from "react";
import { isInField, TEXT_FIELDS } from "./keyMatch";

/**
 * Calls `callback` for every keydown of one of `keys` (key values) on the document, key
 * repeats left out; with "preventDefault" the key's default action is suppressed first.
 */
export function useKeyDownLayout(callback: (event: KeyboardEvent) => void, keys: readonly string[], mode?: "preventDefault"): void {
  const latest = useRef(callback);
  latest.current = callback;
  const keyList = keys.join("\n");
  useEffect(() => {
    const wanted = new Set(keyList.split("\n"));
    const listener = (event: KeyboardEvent) => {
      if (event.repeat || !wanted.has(event.key)) return;
      if (mode === "preventDefault") event.preventDefault();
      latest.current(event);
    };
    document.addEventListener("keydown", listener);
    return () => document.removeEventListener("keydown", listener);
  }, [keyList, mode]);
}

/** Backspace outside text fields: what is typed into a field never deletes map content. */
export function useBackspaceForDelete(callback: (event: KeyboardEvent) => void): void {
  useKeyDownLayout((event) => {
    if (!isInField(event.target, TEXT_FIELDS)) callback(event);
  }, ["Backspace"]);
}
