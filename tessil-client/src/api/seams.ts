import type { MapData } from "../stores/types";
import { fallback } from "../utils/helpers/fallback";

/**
 * Where the named requests reach stores owned by other modules. Each holds a no-op, which
 * warns in development, until its owner registers the real function in `app/wiring`.
 */
export interface ApiSeams {
  /** The service accepted `sent` for a map or folder: its offline dashboard edit drops what was sent. */
  dropOfflineDashboardEdit: (kind: "map" | "folder", id: string, sent: Record<string, unknown>) => void;
  /** An update of a map or folder failed: kept to send later when it got no answer, else dropped. */
  failOfflineDashboardEdit: (kind: "map" | "folder", id: string, sent: Record<string, unknown>, error: unknown) => void;
  /** A synchronisation answered: the offline dashboard edits drop what it carried. */
  clearOfflineDashboardEdits: (sent: { folders: { folderId: string }[]; maps: { mapId: string }[] }) => void;
  /** Opens a map in a desktop window of its own. */
  openMapInWindow: (mapId: string, map: MapData) => void;
}

export const apiSeams: ApiSeams = {
  dropOfflineDashboardEdit: fallback("apiSeams.dropOfflineDashboardEdit", () => {}),
  failOfflineDashboardEdit: fallback("apiSeams.failOfflineDashboardEdit", () => {}),
  clearOfflineDashboardEdits: fallback("apiSeams.clearOfflineDashboardEdits", () => {}),
  openMapInWindow: fallback("apiSeams.openMapInWindow", () => {}),
};

export function registerApiSeams(seams: Partial<ApiSeams>): void {
  Object.assign(apiSeams, seams);
}
