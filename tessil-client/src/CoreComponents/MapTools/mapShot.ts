/** Mapshots: a picture of part of the canvas, saved alone or into a sequence. The map tools fill this in. */
import { proxy } from "valtio";
import { getCmss } from "../../stores/mapDocument";
import type { MapData, MapPreviewImg } from "../../stores/types";

export interface WindowBox {
  x: number;
  y: number;
  width: number;
  height: number;
}

/** A picture of that window rectangle of the canvas. */
export async function takeMapshotAndSaveToClipboard(_box: WindowBox): Promise<Blob | undefined> {
  return undefined;
}

export interface MapShotSequenceStore {
  actionBar: {
    sequencePicker: boolean;
    activeSequence: { item: { id: string }; currentStep: { position: number } } | null;
  };
}

export const mapShotSequenceStore = proxy<MapShotSequenceStore>({
  actionBar: { sequencePicker: false, activeSequence: null },
});

export type SaveMapShot = (image: Blob | undefined, event: unknown, sequence?: { id: string; position: number }) => void;

const mapShotSaver: { saveMapShot: SaveMapShot } = { saveMapShot: () => {} };

/** Uploads a picture as a mapshot of the open map. */
export function useMapShot(): { saveMapShot: SaveMapShot } {
  return mapShotSaver;
}

/**
 * The address of a map's preview image: the one its record carries, else the one kept in the
 * map's state record; nothing when neither has one.
 */
export function getMapPreview(mapId: string, map?: Partial<MapData> & { mapPreview?: MapPreviewImg | null }): string | undefined {
  return map?.mapPreview?.url || getCmss(mapId)?.mapPreview?.url || undefined;
}
