import type { MapData } from "../stores/types";
import { fallback } from "../utils/helpers/fallback";

/**
 * Where the named requests reach stores owned by other modules. Each holds a no-op, which
 * warns in development, until its owner registers the real function in `app/wiring`.
 */
export interface ApiSeams {
  /** Drops the offline dashboard edit of a map or folder once the service has it. */
  dropOfflineDashboardEdit: (kind: "map" | "folder", id: string) => void;
  /** Empties the offline dashboard edits after they were all sent. */
  clearOfflineDashboardEdits: () => void;
  /** Opens a map in a desktop window of its own. */
  openMapInWindow: (mapId: string, map: MapData) => void;
}

export const apiSeams: ApiSeams = {
  dropOfflineDashboardEdit: fallback("apiSeams.dropOfflineDashboardEdit", () => {}),
  clearOfflineDashboardEdits: fallback("apiSeams.clearOfflineDashboardEdits", () => {}),
  openMapInWindow: fallback("apiSeams.openMapInWindow", () => {}),
};

export function registerApiSeams(seams: Partial<ApiSeams>): void {
  Object.assign(apiSeams, seams);
}
