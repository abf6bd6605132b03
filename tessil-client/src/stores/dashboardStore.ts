/** Which application-wide dialogs are open, the dashboard's breadcrumbs and card selection, and the searches' texts. */
import { proxy } from "valtio";
import { createSnippetMode } from "./modeStore";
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

/** The query of the map and folder name search. */
export const folderSearchQueries = proxy({ mapFolderSearch: "" });

/** The last full-text search, shown again when the minimised dialog reopens. */
export const mapTextSearchHistory = proxy<{ query: string; result: unknown }>({ query: "", result: null });

export const toggleMapFolderSearchView = () => void (dashboardStore.searchModal = !dashboardStore.searchModal);
export const toggleQuickAccessModal = () => void (dashboardStore.quickAccessModal = !dashboardStore.quickAccessModal);
export const toggleMapTextSearchModal = () => void (dashboardStore.textSearchModal = !dashboardStore.textSearchModal);
export const toggleNewMapModal = () => void (dashboardStore.newMapModal = !dashboardStore.newMapModal);
export const toggleShortCutModal = () => void (dashboardStore.showShortCutModal = !dashboardStore.showShortCutModal);
export const toggleThemeModal = () => void (dashboardStore.themeStyleShortcutModal = !dashboardStore.themeStyleShortcutModal);

/** Closing the templates and snippets dialog also ends snippet creation, which the dialog started. */
export function toggleTemplateAndSnippetModal(): void {
  if (dashboardStore.templateAndSnippetModal) createSnippetMode.reset();
  dashboardStore.templateAndSnippetModal = !dashboardStore.templateAndSnippetModal;
}

export function updateBreadcrumbs(breadcrumbs: FolderData[]): void {
  dashboardStore.breadcrumbs = breadcrumbs;
}

export function setMapFolderSearchQuery(query: string): void {
  folderSearchQueries.mapFolderSearch = query;
}
