import { fallback } from "../../utils/helpers/fallback";

/**
 * Where the map page reaches tools owned by other modules. Each holds a stand-in, which warns
 * in development, until its owner registers the real one in `app/wiring`.
 */
export interface MapPageSeams {
  /** A silent capture of the visible map as a PNG data address; nothing when none was made. */
  takeMapshotForPreview: () => Promise<string | undefined>;
  /** Applies a map's theme whenever its data changes (a hook, called on every render). */
  useMapTheme: (map: unknown) => void;
  /** Records that the map was opened. */
  trackMapAccess: (mapId: string, kind?: "dailyNotes" | "tasks") => void;
}

export const mapPageSeams: MapPageSeams = {
  takeMapshotForPreview: fallback("mapPageSeams.takeMapshotForPreview", async () => undefined),
  useMapTheme: fallback("mapPageSeams.useMapTheme", () => {}),
  trackMapAccess: fallback("mapPageSeams.trackMapAccess", () => {}),
};

export function registerMapPageSeams(seams: Partial<MapPageSeams>): void {
  Object.assign(mapPageSeams, seams);
}
