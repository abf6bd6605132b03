/** The user's folder tree. */
import type { DateLike } from "./dates";
import type { IconType, MapData } from "./map";

export interface FolderSettings {
  isShared: boolean;
  accessLevel: "private" | "public";
  color: string;
}

export interface FolderData {
  folderId: string;
  name: string;
  icon?: IconType;
  maps?: MapData[];
  subfolders?: FolderData[];
  user_id?: string;
  stamps?: never[];
  settings?: FolderSettings;
  columnPosition?: number;
  mostRecentInteraction?: DateLike;
  isInQuickAccess?: boolean;
  /** "currentDailyNotes", "currentTasks", or null for ordinary folders. */
  folderType?: string | null;
  createdAt?: string;
  /** Front end only: shown because something inside matches a search. */
  isChildInSearchResult?: boolean;
  /** Front end only: show the children while searching. */
  forceShowChildren?: boolean;
}

export interface FolderTreeRootProps {
  maps: MapData[];
  folders: FolderData[];
}

export interface FolderTree {
  root: FolderTreeRootProps;
}
