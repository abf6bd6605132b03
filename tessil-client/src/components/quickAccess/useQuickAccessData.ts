import type { MouseEvent } from "react";
import type { FolderData, MapData } from "../../stores/types";

export interface QuickAccessData {
  folders: FolderData[];
  maps: MapData[];
  isLoading: boolean;
  handleSelection: (id: string, event?: MouseEvent) => void;
}

const empty: QuickAccessData = { folders: [], maps: [], isLoading: false, handleSelection: () => {} };

/** The folders and maps in quick access, with their offline edits laid over. The quick-access module fills this in. */
export function useQuickAccessData(): QuickAccessData {
  return empty;
}
