import { useEffect, useRef } from "react";
import { useSnapshot } from "valtio";
import { useIsOnline } from "../api/useGet";
import { useLargeItemsSyncingReq } from "../api/folders";
import { dashboardItemPendingChangesStateStore, hasOfflineEdits, offlineEditsBody } from "../../stores/dashboardItemPendingChanges";

/**
 * Sends the edits made offline in one request whenever the network comes back or new ones
 * appear while online, one request at a time. A failure keeps them for the next change.
 */
export function useLargeItemsSyncing(): void {
  const online = useIsOnline();
  const pending = useSnapshot(dashboardItemPendingChangesStateStore);
  const work = hasOfflineEdits(pending);
  const inFlight = useRef(false);
  const { mutateAsync } = useLargeItemsSyncingReq();
  useEffect(() => {
    if (!online || !work || inFlight.current) return;
    inFlight.current = true;
    mutateAsync(offlineEditsBody())
      .catch(() => undefined)
      .finally(() => {
        inFlight.current = false;
      });
  }, [online, work, mutateAsync]);
}
