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
    return () => window.removeEventListener("beforeunload", handleBeforeUnload);
  }, [handleBeforeUnload]);

  return { mutate, handleBeforeUnload };
}
