import { useCallback } from "react";
import { MapUtils } from "../../../CoreComponents/maps/mapUtils";
import { useCreateFolder } from "../../../hooks/api/folders";
import { useCreateMap, useCreateMapFromOverlay } from "../../../hooks/api/maps";
import { useClientDashboardMutation } from "../../../hooks/api/useClientDashboardMutation";
import { addMapBeingCreated } from "../../../stores/generalStore";
import type { IconType } from "../../../stores/types";
import type { SuggestedIcon } from "../../../utils/constants";
import { newUuid } from "../../../utils/helpers/uuid";

export const DEFAULT_FOLDER_ICON: IconType = { name: "📂", color: "", type: "emoji" };
export const DEFAULT_MAP_ICON: IconType = { name: "🗺️", color: "", type: "emoji" };

/** The icon a strip suggestion stands for. */
export const iconOfSuggestion = (entry: SuggestedIcon): IconType => ({ name: entry.icon, color: "", type: "emoji" });

/** The request's own toast reports a failure; nothing else is to be done with it here. */
const settled = (write: Promise<unknown>) => void write.catch(() => undefined);

/**
 * Creates a folder under `parentFolderId` (the top level without one): it shows in the cached
 * tree at once and goes back out of it when the service refuses it.
 */
export function useCreateFolderNow(parentFolderId: string | null) {
  const edits = useClientDashboardMutation();
  const { mutateAsync } = useCreateFolder(parentFolderId);
  return useCallback(
    (name: string, icon: IconType | null) => {
      const folder = { name, description: "", icon: icon ?? DEFAULT_FOLDER_ICON };
      const edit = edits.createNewFolder(folder, parentFolderId ?? undefined);
      const write = mutateAsync(parentFolderId ? { ...folder, parentFolderId } : folder);
      settled(edit ? edit.follow(write) : write);
    },
    [edits, mutateAsync, parentFolderId],
  );
}

/** A new map record; its proposed identifier is only registered, the service's reply names the map. */
function newMapRecord(name: string, icon: IconType | null) {
  const proposedId = newUuid();
  addMapBeingCreated(proposedId);
  return MapUtils.Map(proposedId, name, icon ?? DEFAULT_MAP_ICON);
}

/** Creates a map in `folderId` (the top level without one) and opens it in this window. */
export function useCreateMapNow(folderId: string | null) {
  const { mutateAsync } = useCreateMap();
  return useCallback(
    (name: string, icon: IconType | null) => settled(mutateAsync({ data: newMapRecord(name, icon), folderId, redirect: true })),
    [mutateAsync, folderId],
  );
}

/** Creates a map in `folderId` and opens it in a window of its own. */
export function useCreateMapInNewWindow(folderId: string | null) {
  const { mutateAsync } = useCreateMapFromOverlay(true, folderId);
  return useCallback((name: string, icon: IconType | null) => settled(mutateAsync(newMapRecord(name, icon))), [mutateAsync]);
}
