let currentMapId: string | null = null;

/** The map of the map page opened last in this window; null before any. */
export const getMapID = (): string | null => currentMapId;

export function setMapID(mapId: string): void {
  currentMapId = mapId;
}
