/** The entries of the action bar's two menus. Their key labels are fixed texts, not the user's configuration. */
import { toggleMapFolderSearchView, toggleMapTextSearchModal, toggleQuickAccessModal, toggleShortCutModal, toggleTemplateAndSnippetModal, toggleThemeModal } from "../stores/dashboardStore";
import { toggleMapshotModal } from "../stores/mapshots/mapShotStore";

export interface ActionBarMenuOption {
  id: number;
  text: string;
  /** The key label shown beside it; empty for none. */
  shortcut: string;
  trigger: () => void;
  /** False marks an entry offered but not doing anything yet. */
  active: boolean;
}

export const searchOptions: readonly ActionBarMenuOption[] = [
  { id: 1, text: "Map Text Search", shortcut: "mod+shift+f", trigger: toggleMapTextSearchModal, active: true },
  { id: 2, text: "Map Folder Search", shortcut: "mod+shift+o", trigger: toggleMapFolderSearchView, active: true },
];

/** The id of the entry shown only while a sequence is active. */
export const ACTIVE_SEQUENCE_OVERVIEW_ID = 7;

export const moreOptions: readonly ActionBarMenuOption[] = [
  { id: 1, text: "Shortcut overview", shortcut: "mod+shift+g", trigger: toggleShortCutModal, active: true },
  { id: 2, text: "Styles and theme overview", shortcut: "mod+shift+s", trigger: toggleThemeModal, active: true },
  { id: 3, text: "Inspector", shortcut: "", trigger: () => {}, active: false },
  { id: 4, text: "Quick Access", shortcut: "mod+shift+b", trigger: toggleQuickAccessModal, active: true },
  { id: 5, text: "MapShot Modal", shortcut: "mod+alt+shift+m", trigger: () => toggleMapshotModal("mapshotsTakenOnThisMap"), active: true },
  { id: 6, text: "Templates and Snippets Modal", shortcut: "mod+shift+t", trigger: toggleTemplateAndSnippetModal, active: true },
  { id: ACTIVE_SEQUENCE_OVERVIEW_ID, text: "Active MapShot Sequence Overview", shortcut: "", trigger: () => toggleMapshotModal("mapshotSequenceOverview"), active: true },
];
