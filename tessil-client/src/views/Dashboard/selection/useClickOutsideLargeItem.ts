import { useEffect } from "react";
import { dashboardStore } from "../../../stores/dashboardStore";

export const LARGE_ITEM_ID_PREFIX = "large-item-";

/** Whether a press landed inside some card (an element whose id starts with the cards' prefix). */
export function insideLargeItem(target: EventTarget | null): boolean {
  return target instanceof Element && target.closest(`[id^="${LARGE_ITEM_ID_PREFIX}"]`) !== null;
}

/** A press anywhere outside every card empties both selection lists. */
export function useClickOutsideLargeItem(): void {
  useEffect(() => {
    const onPress = (event: MouseEvent) => {
      if (insideLargeItem(event.target)) return;
      if (dashboardStore.selectedFolderIds.length) dashboardStore.selectedFolderIds = [];
      if (dashboardStore.selectedMapIds.length) dashboardStore.selectedMapIds = [];
    };
    document.addEventListener("mousedown", onPress);
    return () => document.removeEventListener("mousedown", onPress);
  }, []);
}
