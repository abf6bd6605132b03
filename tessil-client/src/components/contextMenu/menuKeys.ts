/**
 * The keys of a context menu, as a reducer over the focus index: −1 before any arrow key,
 * only the arrows move it, and the menu acts on the result (focus an entry, click it, close).
 * With no entries no key is consumed, so the page keeps them, Escape included.
 */
export type MenuKeyAction =
  | { kind: "ignore" }
  | { kind: "focus"; index: number }
  | { kind: "click"; index: number }
  | { kind: "consume" }
  | { kind: "close" };

export interface MenuKeyResult {
  index: number;
  action: MenuKeyAction;
}

export function reduceMenuKey(key: string, index: number, entries: number): MenuKeyResult {
  if (entries === 0) return { index, action: { kind: "ignore" } };
  switch (key) {
    case "ArrowDown": {
      const next = (index + 1) % entries;
      return { index: next, action: { kind: "focus", index: next } };
    }
    case "ArrowUp": {
      const next = index < 0 ? entries - 1 : (index - 1 + entries) % entries;
      return { index: next, action: { kind: "focus", index: next } };
    }
    case "Enter":
      return { index, action: index >= 0 && index < entries ? { kind: "click", index } : { kind: "consume" } };
    case "Escape":
      return { index, action: { kind: "close" } };
    default:
      return { index, action: { kind: "ignore" } };
  }
}

/** Runs a key on a menu's entries; true when the key was the menu's (prevent and stop it). */
export function applyMenuKey(
  key: string,
  index: number,
  entries: readonly HTMLElement[],
  close: () => void,
): { index: number; consumed: boolean } {
  const result = reduceMenuKey(key, index, entries.length);
  const { action } = result;
  if (action.kind === "focus") entries[action.index]?.focus();
  else if (action.kind === "click") entries[action.index]?.click();
  else if (action.kind === "close") close();
  return { index: result.index, consumed: action.kind !== "ignore" };
}
