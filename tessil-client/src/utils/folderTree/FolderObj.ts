import type { DateLike, FolderData, FolderSettings, IconType, MapData } from "../../stores/types";
import { newUuid } from "../helpers/uuid";

/** Missing, false or empty: the field takes its default. */
const isBlank = (value: unknown): boolean =>
  value === undefined || value === null || value === false || value === "" || (Array.isArray(value) && value.length === 0);

const given = <T>(value: T | undefined | null, fallback: T): T => (isBlank(value) ? fallback : (value as T));

/**
 * A folder record made from a partial folder: every field has a default, and fields outside
 * the record (a request's `description` or `parentFolderId`) are left out.
 */
export class FolderObj implements FolderData {
  name: string;
  folderId: string;
  user_id?: string;
  icon?: IconType;
  settings?: FolderSettings;
  columnPosition?: number;
  maps: MapData[];
  subfolders: FolderData[];
  stamps: never[];
  mostRecentInteraction: DateLike;
  isInQuickAccess: boolean;
  folderType: string | null;
  createdAt: string;
  isChildInSearchResult: boolean;
  forceShowChildren: boolean;

  constructor(folder: Partial<FolderData> = {}) {
    const now = new Date();
    this.name = given(folder.name, "New Folder");
    this.folderId = given(folder.folderId, newUuid());
    this.user_id = given(folder.user_id, undefined);
    this.icon = given(folder.icon, undefined);
    this.settings = given(folder.settings, undefined);
    this.columnPosition = given(folder.columnPosition, undefined);
    this.maps = given(folder.maps, []);
    this.subfolders = given(folder.subfolders, []);
    this.stamps = given(folder.stamps, []);
    this.mostRecentInteraction = given(folder.mostRecentInteraction, now);
    this.isInQuickAccess = given(folder.isInQuickAccess, false);
    this.folderType = given(folder.folderType, null);
    this.createdAt = given(folder.createdAt, now.toISOString());
    this.isChildInSearchResult = given(folder.isChildInSearchResult, false);
    this.forceShowChildren = given(folder.forceShowChildren, false);
  }
}
