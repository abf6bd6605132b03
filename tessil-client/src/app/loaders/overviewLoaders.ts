import { handleGetRecentFolders, handleGetRecentMaps, ROOT_FOLDER_ID } from "../../utils/folderTree";
import { fetchFolderTree, type LoaderResponse } from "./folderLoader";

const RECENT_COUNT = 12;

/** Loader of "/dashboard/overview": any cached tree serves; the title is left as it is. */
export async function overviewLoaders(): Promise<LoaderResponse> {
  try {
    const tree = await fetchFolderTree(Infinity);
    return {
      path: ROOT_FOLDER_ID,
      maps: handleGetRecentMaps(tree?.root, RECENT_COUNT),
      folders: handleGetRecentFolders(tree?.root, RECENT_COUNT),
    };
  } catch {
    return { path: ROOT_FOLDER_ID, maps: [], folders: [] };
  }
}
