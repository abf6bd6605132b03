import { useSnapshot } from "valtio";
import { storeStatus } from "../../stores/mapStore";

/** Whether the per-map stores have been restored from storage. */
export function useStoreStatus() {
  const { mapStateReady, mapContentReady } = useSnapshot(storeStatus);
  return { isBothStoresReady: mapStateReady && mapContentReady, mapStateReady, mapContentReady };
}
