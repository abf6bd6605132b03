/** Which application-wide dialogs are open, and the dashboard's breadcrumbs and card selection. */
import { proxy } from "valtio";
import type { FolderData, MapData } from "./types";

export interface DashboardStore {
  searchModal: boolean;
  quickAccessModal: boolean;
  textSearchModal: boolean;
  newMapModal: boolean;
  showShortCutModal: boolean;
  themeStyleShortcutModal: boolean;
  templateAndSnippetModal: boolean;
  breadcrumbs: FolderData[];
  selectedFolderIds: string[];
  selectedMapIds: string[];
  largeItems: { itemToRename: FolderData | MapData | null };
  mapFolderSearchFromShortcut: boolean;
}

export const dashboardStore = proxy<DashboardStore>({
  searchModal: false,
  quickAccessModal: false,
  textSearchModal: false,
  newMapModal: false,
  showShortCutModal: false,
  themeStyleShortcutModal: false,
  templateAndSnippetModal: false,
  breadcrumbs: [],
  selectedFolderIds: [],
  selectedMapIds: [],
  largeItems: { itemToRename: null },
  mapFolderSearchFromShortcut: false,
});
