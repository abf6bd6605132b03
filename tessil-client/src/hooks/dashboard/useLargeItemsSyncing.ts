import { useEffect, useRef } from "react";
import { useSnapshot } from "valtio";
import { useIsOnline } from "../api/useGet";
import { useLargeItemsSyncingReq } from "../api/folders";
import { dashboardItemPendingChangesStateStore, hasOfflineEdits, offlineEditsBody } from "../../stores/dashboardItemPendingChanges";

/** One synchronisation at a time per page, however many components run the hook. */
let inFlight = false;

/**
 * Sends the edits made offline in one request whenever the network comes back or new ones
 * appear while online, one request at a time. A failure keeps them for the next change.
 */
export function useLargeItemsSyncing(): void {
  const online = useIsOnline();
  const pending = useSnapshot(dashboardItemPendingChangesStateStore);
  const work = hasOfflineEdits(pending);
  // The latest send, read by the effect without being one of its causes: only the network
  // state and the presence of work start a synchronisation.
  const { mutateAsync } = useLargeItemsSyncingReq();
  const send = useRef(mutateAsync);
  send.current = mutateAsync;
  useEffect(() => {
    if (!online || !work || inFlight) return;
    inFlight = true;
    send
      .current(offlineEditsBody())
      .catch(() => undefined)
      .finally(() => {
        inFlight = false;
      });
  }, [online, work]);
}
