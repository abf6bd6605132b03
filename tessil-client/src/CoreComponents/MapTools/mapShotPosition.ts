import type { Position } from "../../stores/types";

/** Shows and stores the viewport of a mapshot link; the mapshot tools fill this in. */
export function scrollToMapShotPosition(_position: Position, _baseZoom = 1.6, _mapId?: string | null): string | undefined {
  return undefined;
}
