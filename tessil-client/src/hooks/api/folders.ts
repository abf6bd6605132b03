import { useQueryClient } from "@tanstack/react-query";
import { useAuth } from "quillo-common-components";
import { apiSeams } from "../../api/seams";
import { FOLDER_TREE_KEY } from "../../api/queryKeys";
import type { FolderData, FolderTree, IconType, MapData } from "../../stores/types";
import { useGet } from "./useGet";
import { useMutate } from "./useMutate";

/** The user's folder tree, read while signed in and never stale. */
export function useGetUserFolderStructure() {
  const { account } = useAuth();
  return useGet<FolderTree>([...FOLDER_TREE_KEY], "/api/folder/structure", { enabled: Boolean(account), staleTime: Infinity });
}

function useInvalidateFolderTree() {
  const queryClient = useQueryClient();
  return (...extraKeys: string[][]) => {
    void queryClient.invalidateQueries({ queryKey: [...FOLDER_TREE_KEY] });
    for (const queryKey of extraKeys) void queryClient.invalidateQueries({ queryKey });
  };
}

export type MoveVariables = { mapIds: string[] } | { folderIds: string[] };

/** Moves maps or folders into `targetFolderId` ("root" for the top level). */
export function useMoveMapFolder(targetFolderId: string) {
  const invalidate = useInvalidateFolderTree();
  return useMutate<MoveVariables>({
    url: `/api/folder/${targetFolderId}/move`,
    method: "POST",
    toastMessage: { message: "Drop successful", successMessage: "Drop successful", errorMessage: "Failed to move map or folder" },
    onSuccess: () => invalidate(),
  });
}

export interface DeleteVariables {
  selectedMapIds: string[];
  selectedFolderIds: string[];
}

export function useDeleteMultipleMapsAndFoldersFromBackend() {
  const invalidate = useInvalidateFolderTree();
  return useMutate<DeleteVariables>({
    url: "/api/folder/deleteMapsAndFolders",
    method: "DELETE",
    toastMessage: { message: "saving   💾", successMessage: "saved    👍", errorMessage: "Failed to delete maps and folders" },
    onSuccess: () => invalidate(["folder"], ["All maps"], ["All folders"]),
  });
}

export interface NewFolderVariables {
  name: string;
  description?: string;
  icon?: IconType;
  parentFolderId?: string | null;
}

/** Creates a folder under `parentFolderId`, or at the top level without one (or with "root"). */
export function useCreateFolder(parentFolderId?: string | null) {
  const invalidate = useInvalidateFolderTree();
  const atTop = !parentFolderId || parentFolderId === "root";
  return useMutate<NewFolderVariables>({
    url: atTop ? "/api/folder" : `/api/folder/${parentFolderId}/subfolder`,
    method: "POST",
    toastMessage: { message: "Creating folder", successMessage: "Folder created successfully", errorMessage: "Failed to create folder" },
    onSuccess: () => invalidate(),
  });
}

export interface UpdateFolderVariables {
  folderId: string;
  data: Partial<Pick<FolderData, "name" | "icon" | "isInQuickAccess">>;
}

export function useUpdateFolder() {
  const invalidate = useInvalidateFolderTree();
  return useMutate<UpdateFolderVariables>({
    url: (variables) => `/api/folder/${variables.folderId}`,
    method: "PUT",
    data: (variables) => variables.data,
    toastMessage: { message: "Updating folder", successMessage: "Folder updated successfully", errorMessage: "Failed to update folder" },
    onSuccess: (_answer, variables) => {
      invalidate();
      apiSeams.dropOfflineDashboardEdit("folder", variables.folderId, variables.data);
    },
    onError: (error, variables) => apiSeams.failOfflineDashboardEdit("folder", variables.folderId, variables.data, error),
  });
}

export interface OfflineDashboardEdits {
  folders: (Partial<FolderData> & { folderId: string })[];
  maps: (Partial<MapData> & { mapId: string })[];
}

/** Sends the offline dashboard edits in one go; with a result, what was sent is dropped from them. */
export function useLargeItemsSyncingReq() {
  const invalidate = useInvalidateFolderTree();
  return useMutate<OfflineDashboardEdits>({
    url: "/api/folder/syncFoldersAndMaps",
    method: "PUT",
    toastMessage: {
      message: "Folders and Maps Syncing",
      successMessage: "Folders and Maps Synced successfully",
      errorMessage: "Folders and Maps Syncing Failed",
    },
    onSuccess: (answer, sent) => {
      if (!answer) return;
      invalidate();
      apiSeams.clearOfflineDashboardEdits(sent);
    },
  });
}
