import { apiClient, checkAccessToken, handleAuth, isUserLoggedIn, logger } from "quillo-common-components";
import { toast } from "sonner";
import type { FolderTree } from "../../stores/types";

export const AUTH_FAILED = "Auth failed, please log in again.";
export const FOLDER_TREE_FAILED = "Error fetching folder structure.";
// The folder page's query retries this fetch: one failure shows one toast, not one per try.
const TOAST_ID = "fetch-folder-structure";

/**
 * The user's folder tree, or nothing after an error toast. Returning nothing fails a cache
 * query without storing anything (the cache refuses undefined data), so the next read fetches
 * again.
 */
export async function fetchDataStructure(): Promise<FolderTree | undefined> {
  // Signed out altogether: the signed-in guard signs the window out, which also closes the
  // other windows. Sending the window to the entry page from here would race it and could
  // unload the page before the other windows are closed.
  if (!isUserLoggedIn()) return undefined;
  try {
    const check = await checkAccessToken();
    if (!check.continueToRequest) {
      toast.error(AUTH_FAILED, { id: TOAST_ID });
      handleAuth();
      return undefined;
    }
    const answer = await apiClient.get<{ data?: FolderTree }>("/api/folder/structure", {
      headers: { Authorization: `Bearer ${check.accessToken ?? ""}` },
    });
    const tree = answer.data?.data;
    if (!tree || typeof tree !== "object") throw new Error("The folder structure answer holds no tree");
    return tree;
  } catch (error) {
    logger.error(FOLDER_TREE_FAILED, error);
    toast.error(FOLDER_TREE_FAILED, { id: TOAST_ID });
    return undefined;
  }
}
