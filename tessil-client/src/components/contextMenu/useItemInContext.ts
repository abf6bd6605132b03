import { useEffect, useState } from "react";
import { useSnapshot } from "valtio";
import { contextMenuStore } from "../../stores/generalStore";

export interface ItemAndPrevious<T> {
  /** The item in context, as the store holds it (not a snapshot, so it can be stored again). */
  item: T | undefined;
  /** The item this menu showed before the latest one; none when it has shown only one. */
  previous: T | undefined;
}

/** The item a menu acts on, followed through every change of the context-menu state. */
export function useItemInContext<T>(): ItemAndPrevious<T> {
  // Read so the menu re-renders when the item is replaced.
  void useSnapshot(contextMenuStore).itemPassedFromContext;
  const item = contextMenuStore.itemPassedFromContext as T | undefined;
  const [seen, setSeen] = useState<ItemAndPrevious<T>>({ item, previous: undefined });
  if (seen.item === item) return seen;
  const next = { item, previous: seen.item };
  setSeen(next);
  return next;
}

/** A menu that declines to show clears the state once, so the page is never left blocked. */
export function useDecline(declined: boolean, closeFn: () => void): void {
  useEffect(() => {
    if (declined) closeFn();
  }, [declined, closeFn]);
}
