/** The zoom that a resize handle divides pointer travel by, so sizes change in world pixels. */
import { getScaleFromMatrix, getStoredMatrix } from "../Canvas/viewport";

/** Sets `setScale` to the current zoom of map `mapId`, read from its stored viewport transform. */
export function getDragScale(setScale: (scale: number) => void, mapId: string | null | undefined): void {
  setScale(getScaleFromMatrix(getStoredMatrix(mapId ?? null)));
}
