import { logger } from "quillo-common-components";
import { currentMapStateStore } from "../mapDocument";
import type { MapPreviewImg } from "../types";

/**
 * A map's preview picture address: the record's own, which is then kept in the map's state
 * record (stamped now), else the one the state record holds, else nothing.
 */
export function getMapPreview(mapId: string | null | undefined, map?: { mapPreview?: Partial<MapPreviewImg> | null } | null): string | undefined {
  const url = map?.mapPreview?.url;
  if (url && mapId) {
    try {
      const state = currentMapStateStore[mapId];
      if (!state) throw new Error(`no state record for map ${mapId}`);
      state.mapPreview = { url, lastUpdated: new Date().toISOString() };
    } catch (error) {
      logger.warn("The map preview was not kept:", error);
    }
    return url;
  }
  return mapId ? currentMapStateStore[mapId]?.mapPreview?.url || undefined : undefined;
}
