import type { LoaderFunctionArgs } from "react-router";
import { FOLDER_TREE_KEY, QUERYCLIENT } from "../../api";
import type { FolderData, MapData } from "../../stores/types";
import { ROOT_FOLDER_ID } from "../../utils/folderTree";
import { setWindowTitleFromAddress } from "../windowTitle";
import { fetchDataStructure } from "./fetchDataStructure";

/** What the dashboard loaders give their page. */
export interface LoaderResponse {
  /** The page's folder identifier, or "root". */
  path: string;
  folders?: FolderData[];
  maps?: MapData[];
}

/**
 * The folder tree through the cache. Without a freshness limit of its own the cache's default
 * (five minutes) decides whether a cached tree is reused.
 */
export function fetchFolderTree(staleTime?: number) {
  // An explicit undefined would override the cache's default, so the key is left out instead.
  const freshness = staleTime === undefined ? {} : { staleTime };
  return QUERYCLIENT.fetchQuery({ queryKey: [...FOLDER_TREE_KEY], queryFn: fetchDataStructure, retry: false, ...freshness });
}

/** Loader of "/dashboard" and "/dashboard/folder/:folderId". */
export async function folderLoader({ request, params }: LoaderFunctionArgs): Promise<LoaderResponse> {
  try {
    await fetchFolderTree();
  } catch {
    // Reported by its toast; the page shows no folder and the next visit fetches again.
  }
  setWindowTitleFromAddress(request.url);
  return { path: params.folderId ?? ROOT_FOLDER_ID };
}
