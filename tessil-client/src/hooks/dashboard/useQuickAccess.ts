/**
 * The quick-access operations of the daily-notes and tasks sections. The sidebar's quick access
 * fills these bodies; until then they do nothing.
 */
import { useMemo } from "react";

export type QuickOpenSection = "currentDailyNotes" | "currentTasks";

export interface QuickAccessOperations {
  /** Opens the section's current map, creating the month's map when there is none. */
  handleQuickOpenActions(section: QuickOpenSection): void;
  /** Inside the desktop host, focuses the last map's window; elsewhere nothing. */
  handleFocusLastMap(): void;
}

const operations: QuickAccessOperations = {
  handleQuickOpenActions: () => {},
  handleFocusLastMap: () => {},
};

export function useQuickAccess(_autoSetCurrentItems = false): QuickAccessOperations {
  return useMemo(() => operations, []);
}
