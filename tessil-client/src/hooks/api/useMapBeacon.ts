import { onlineManager } from "@tanstack/react-query";
import { useCallback, useEffect } from "react";
import { buildLeaveMapPayload, hasChanges, type MapSavePayload } from "../../api/sync/payloads";
import { getCurrentMapData } from "../../stores/mapStore";
import { confirmSaved, restorePending, takePendingForSave } from "../../utils/mapStoreFN/trackingChanges";
import { useMutateWithKeepAlive } from "./useMutateWithKeepAlive";

/**
 * The leave-map save: when the window unloads (and when the back button runs it), sends what
 * is pending for the map. It empties only the in-memory records: the stored entries stay until
 * a confirmed save, so a request cut short by the unload is sent again by a later pass.
 */
/** The leave-map saves of the map pages mounted now: one per page, reachable without the unload. */
const openMapSaves = new Set<() => void>();

/**
 * Runs the open map's leave-map save now, for a window that is about to show another map
 * without unloading (the map page's own instance, so nothing is sent twice).
 */
export function saveOpenMapBeforeLeaving(): void {
  for (const save of openMapSaves) save();
}

export function useMapBeacon(mapId: string) {
  const { mutate, mutateAsync } = useMutateWithKeepAlive<MapSavePayload>({ url: "/api/map", method: "POST" });

  const handleBeforeUnload = useCallback(() => {
    if (!mapId || !onlineManager.isOnline()) return;
    let map;
    try {
      map = getCurrentMapData(mapId);
    } catch {
      return;
    }
    const taken = takePendingForSave(mapId);
    if (!hasChanges(taken)) return;
    mutateAsync(buildLeaveMapPayload(map, taken)).then(
      () => confirmSaved(mapId, taken),
      // Still alive (the back button): what was taken goes back for the next save.
      () => restorePending(mapId, taken),
    );
  }, [mapId, mutateAsync]);

  useEffect(() => {
    window.addEventListener("beforeunload", handleBeforeUnload);
    openMapSaves.add(handleBeforeUnload);
    return () => {
      window.removeEventListener("beforeunload", handleBeforeUnload);
      openMapSaves.delete(handleBeforeUnload);
    };
  }, [handleBeforeUnload]);

  return { mutate, handleBeforeUnload };
}
