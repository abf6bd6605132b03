import { logger } from "quillo-common-components";
import { currentMapStateStore } from "../mapDocument";
import type { MapData, MapPreviewImg } from "../types";

/**
 * A map's preview picture address: the record's own, which is then kept in the map's state
 * record (stamped now), else the one the state record holds, else nothing.
 */
export function getMapPreview(mapId: string | null | undefined, map?: (Partial<MapData> & { mapPreview?: Partial<MapPreviewImg> | null }) | null): string | undefined {
  const url = map?.mapPreview?.url;
  if (url && mapId) {
    try {
      const state = currentMapStateStore[mapId];
      if (!state) throw new Error(`no state record for map ${mapId}`);
      // Views call this as they draw: an address already kept is not written again.
      if (state.mapPreview?.url !== url) state.mapPreview = { url, lastUpdated: new Date().toISOString() };
    } catch (error) {
      logger.warn("The map preview was not kept:", error);
    }
    return url;
  }
  return mapId ? currentMapStateStore[mapId]?.mapPreview?.url || undefined : undefined;
}
