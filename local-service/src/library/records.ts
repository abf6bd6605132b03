/** Rows of the library tables and the records the client reads from them. */

export interface FolderRow {
  id: number;
  user_id: number;
  folder_id: string;
  parent_id: number | null;
  name: string;
  icon: string | null;
  folder_type: string | null;
  is_in_quick_access: number;
  most_recent_interaction: string;
  created_at: string;
}

export interface MapRow {
  id: number;
  user_id: number;
  map_id: string;
  folder_id: number | null;
  name: string;
  icon: string | null;
  canvas: string | null;
  theme: string | null;
  /** The user theme the map names. */
  theme_id: string | null;
  map_preview: string | null;
  is_in_quick_access: number;
  version: number;
  created_at: string;
  last_interaction: string;
  last_sync: string;
}

/** A map row with the public identifier of its folder. */
export type MapRowInFolder = MapRow & { folder_public_id: string | null };

export const MAP_COLUMNS = "m.*, f.folder_id AS folder_public_id";
export const MAP_FROM = "maps m LEFT JOIN folders f ON f.id = m.folder_id";

const parsed = (text: string | null): unknown => (text === null ? undefined : JSON.parse(text));

export interface MapSummary {
  mapId: string;
  name: string;
  icon?: unknown;
  folderId?: string;
  createdAt: string;
  lastInteraction: string;
  lastSync: string;
  isInQuickAccess: boolean;
  mapPreview?: unknown;
}

/** What the folder tree shows of a map. Absent optional fields stay absent (a root map has no `folderId`). */
export function mapSummary(row: MapRowInFolder): MapSummary {
  return {
    mapId: row.map_id,
    name: row.name,
    icon: parsed(row.icon),
    folderId: row.folder_public_id ?? undefined,
    createdAt: row.created_at,
    lastInteraction: row.last_interaction,
    lastSync: row.last_sync,
    isInQuickAccess: row.is_in_quick_access === 1,
    mapPreview: parsed(row.map_preview),
  };
}

/** A map with everything but its content lists; its theme is resolved by the caller (library/styles.ts). */
export function mapRecord(row: MapRowInFolder, theme?: unknown): Record<string, unknown> {
  return { ...mapSummary(row), canvas: parsed(row.canvas), theme, version: row.version };
}

export interface FolderData {
  folderId: string;
  name: string;
  icon?: unknown;
  maps: MapSummary[];
  subfolders: FolderData[];
  stamps: never[];
  folderType: string | null;
  isInQuickAccess: boolean;
  parentFolderId: string | null;
  mostRecentInteraction: string;
  createdAt: string;
}

export function folderData(row: FolderRow, parentFolderId: string | null): FolderData {
  return {
    folderId: row.folder_id,
    name: row.name,
    icon: parsed(row.icon),
    maps: [],
    subfolders: [],
    stamps: [],
    folderType: row.folder_type,
    isInQuickAccess: row.is_in_quick_access === 1,
    parentFolderId,
    mostRecentInteraction: row.most_recent_interaction,
    createdAt: row.created_at,
  };
}
