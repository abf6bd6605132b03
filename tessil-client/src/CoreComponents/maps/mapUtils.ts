import type { IconType, MapData } from "../../stores/types";

/** A map record before the service has given it an identifier. */
export type NewMapData = Omit<MapData, "mapId">;

export const NEW_MAP_TRANSFORM = "matrix(1, 0, 0, 1, 0, 0)";

export const MapUtils = {
  /**
   * The new-map record. The proposed identifier is not kept: the create request's reply
   * supplies the identifier that every later step uses.
   */
  Map(_proposedId: string, name: string, icon?: IconType): NewMapData {
    const now = new Date();
    return {
      name,
      ...(icon ? { icon } : {}),
      stacks: [],
      areas: [],
      previews: [],
      connections: [],
      lastInteraction: now,
      lastSync: now,
      canvas: { CanvasTransform: NEW_MAP_TRANSFORM },
    };
  },
};
