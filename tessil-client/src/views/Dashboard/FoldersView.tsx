import { useMemo } from "react";
import { useLoaderData } from "react-router";
import type { LoaderResponse } from "../../app/loaders/folderLoader";
import type { FolderData, FolderTree, MapData } from "../../stores/types";
import { getFolderById, ROOT_FOLDER_ID } from "../../utils/folderTree";
import { toEpochMs } from "../../utils/helpers/dates";
import { DashboardContent } from "./DashboardContent";
import { TASKS_FOLDER_NAME } from "./folderNames";
import { LargeItemComplexRenderer } from "./LargeItem/LargeItemComplexRenderer";
import { useDashboardSelection } from "./selection/useDashboardSelection";
import { useFolderTreeQuery } from "./useFolderTreeQuery";
import sty from "./dashboardPages.module.css";

export { TASKS_FOLDER_NAME };

export interface ShownContent {
  folders: FolderData[];
  maps: MapData[];
  /** The folder shown is the tasks folder. */
  isTasks: boolean;
  /** The folder exists in the tree (the root always does once the tree is there). */
  found: boolean;
}

const listOf = <T,>(value: T[] | null | undefined): T[] => (Array.isArray(value) ? value : []);
const NOTHING: ShownContent = { folders: [], maps: [], isTasks: false, found: false };

/** What the folder page shows of the tree for `path` ("root" or a folder's identifier). */
export function shownContent(tree: FolderTree | undefined, path: string): ShownContent {
  if (!tree?.root) return NOTHING;
  if (path === ROOT_FOLDER_ID) return { folders: listOf(tree.root.folders), maps: listOf(tree.root.maps), isTasks: false, found: true };
  const folder = getFolderById(tree, path);
  if (!folder) return NOTHING;
  const isTasks = folder.name === TASKS_FOLDER_NAME;
  const maps = listOf(folder.maps);
  return {
    folders: listOf(folder.subfolders),
    // Newest first; equal or unreadable dates keep their order.
    maps: isTasks ? [...maps].sort((a, b) => (toEpochMs(b.createdAt) || 0) - (toEpochMs(a.createdAt) || 0)) : maps,
    isTasks,
    found: true,
  };
}

/** The folder page of "/dashboard" and "/dashboard/folder/:folderId". */
export function FoldersView() {
  const { path } = useLoaderData<LoaderResponse>();
  const { data: tree, isLoading } = useFolderTreeQuery();
  const shown = useMemo(() => shownContent(tree, path), [tree, path]);
  const content = useMemo<FolderTree>(() => ({ root: { folders: shown.folders, maps: shown.maps } }), [shown]);
  const { handleItemSelection } = useDashboardSelection(shown.folders, shown.maps);
  const loaded = tree !== undefined && !isLoading;
  return (
    <main data-testid="folders-view" data-path={path} className={sty.page}>
      {/* Keyed by the folder, so the fade runs again for each folder shown. */}
      <DashboardContent
        key={path}
        tree={tree}
        content={content}
        folderId={path === ROOT_FOLDER_ID ? null : path}
        noMapsAndFolders={loaded && shown.found && shown.folders.length === 0 && shown.maps.length === 0}
        hideCreation={shown.isTasks || isLoading}
        folderGrid={<LargeItemComplexRenderer items={shown.folders} itemType="folder" loading={isLoading} onItemSelect={handleItemSelection} />}
        mapGrid={<LargeItemComplexRenderer items={shown.maps} itemType="map" loading={isLoading} onItemSelect={handleItemSelection} />}
      />
    </main>
  );
}
