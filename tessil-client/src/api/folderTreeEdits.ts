import type { QueryClient } from "@tanstack/react-query";
import { logger } from "quillo-common-components";
import type { FolderData, FolderTree, MapData } from "../stores/types";
import { createFolder, createMap, deleteFolder, deleteMap, isFolderTree, ROOT_FOLDER_ID } from "../utils/folderTree";
import { FOLDER_TREE_KEY } from "./queryKeys";

/**
 * One optimistic edit of the cached folder tree. It keeps the tree as it was before; the
 * folder write that goes with it puts that tree back when it fails (once) and lets it go
 * when it succeeds.
 */
export interface OptimisticEdit {
  /** Puts the kept tree back and reads the tree again; only the first call does anything. */
  restore(): void;
  /** The write succeeded: nothing to put back. */
  drop(): void;
  /** Restores when `write` fails, drops when it succeeds; answers `write` unchanged. */
  follow<T>(write: Promise<T>): Promise<T>;
}

export interface MoveFolderArgs {
  to: { folderId: string };
  folder: { folderID: string; folderData?: FolderData };
}

export interface MoveMapArgs {
  to: { folderId: string };
  map: { mapID: string; mapData: MapData };
}

export interface DeleteItemsArgs {
  maps: string[];
  folders: string[];
}

function keptTree(queryClient: QueryClient, before: FolderTree): OptimisticEdit {
  let kept: FolderTree | undefined = before;
  const edit: OptimisticEdit = {
    restore() {
      if (!kept) return;
      queryClient.setQueryData([...FOLDER_TREE_KEY], kept);
      kept = undefined;
      // Waits for the network when offline, then replaces the kept tree with the service's.
      void queryClient.invalidateQueries({ queryKey: [...FOLDER_TREE_KEY] });
    },
    drop() {
      kept = undefined;
    },
    follow(write) {
      write.then(edit.drop, edit.restore);
      return write;
    },
  };
  return edit;
}

/**
 * Applies `change` to a JSON copy of the cached tree and puts the copy into the cache. With no
 * tree cached, or one that is not a tree, nothing happens and no edit is returned.
 */
export function editFolderTree(queryClient: QueryClient, what: string, change: (tree: FolderTree) => void): OptimisticEdit | undefined {
  const cached = queryClient.getQueryData<unknown>([...FOLDER_TREE_KEY]);
  if (cached === undefined || cached === null) return undefined;
  if (!isFolderTree(cached)) {
    logger.warn(`The cached folder tree is malformed; "${what}" was not applied`);
    return undefined;
  }
  // Through JSON text: the copy shares nothing with what views hold (dates become text).
  const copy = JSON.parse(JSON.stringify(cached)) as FolderTree;
  try {
    change(copy);
  } catch (error) {
    logger.warn(`"${what}" was not applied to the cached folder tree:`, error);
    return undefined;
  }
  queryClient.setQueryData([...FOLDER_TREE_KEY], copy);
  return keptTree(queryClient, cached);
}

/** The dashboard's optimistic edits of the cached folder tree. */
export function folderTreeEdits(queryClient: QueryClient) {
  return {
    createNewFolder: (folder: Partial<FolderData>, parentFolderId: string = ROOT_FOLDER_ID) =>
      editFolderTree(queryClient, "create folder", (tree) => void createFolder(tree, parentFolderId, folder)),

    moveFolder: ({ to, folder }: MoveFolderArgs) =>
      editFolderTree(queryClient, "move folder", (tree) => {
        const { success, deletedFolder } = deleteFolder(tree, folder.folderID);
        if (success && deletedFolder) createFolder(tree, to.folderId, JSON.parse(JSON.stringify(deletedFolder)) as FolderData);
      }),

    moveMap: ({ to, map }: MoveMapArgs) =>
      editFolderTree(queryClient, "move map", (tree) => {
        deleteMap(tree, map.mapID);
        createMap(tree, to.folderId, map.mapData);
      }),

    deleteMapOrFolder: ({ maps, folders }: DeleteItemsArgs) =>
      editFolderTree(queryClient, "delete maps and folders", (tree) => {
        for (const mapId of maps) deleteMap(tree, mapId);
        for (const folderId of folders) deleteFolder(tree, folderId);
      }),
  };
}

export type FolderTreeEdits = ReturnType<typeof folderTreeEdits>;
