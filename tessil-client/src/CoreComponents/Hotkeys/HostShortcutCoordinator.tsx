/**
 * Inside the desktop host, a window opened by a system-wide shortcut is told its type right
 * after it is created; half a second later the matching quick action runs. An event raised
 * before this listens is missed, and the window's route alone decides what it shows.
 */
import { useEffect } from "react";
import { RUNNING_IN_HOST } from "quillo-common-components";
import { onPageEvent } from "../../utils/host/events";
import { useQuickAccess, type QuickAccessOperations } from "../../hooks/dashboard/useQuickAccess";

export const HAND_OVER_DELAY_MS = 500;

/**
 * Listens for the window's type; returns the removal. An action already scheduled still runs:
 * the operations change as the folder data loads, often within the delay.
 */
export function listenForWindowType(quickAccess: QuickAccessOperations): () => void {
  return onPageEvent("window-type-set", (type) => {
    setTimeout(() => {
      if (type === "daily-notes") quickAccess.handleQuickOpenActions("currentDailyNotes");
      else if (type === "tasks") quickAccess.handleQuickOpenActions("currentTasks");
      else if (type === "last-map") quickAccess.handleFocusLastMap();
    }, HAND_OVER_DELAY_MS);
  });
}

export function HostShortcutCoordinator(): null {
  const quickAccess = useQuickAccess();
  useEffect(() => (RUNNING_IN_HOST ? listenForWindowType(quickAccess) : undefined), [quickAccess]);
  return null;
}
