/**
 * Mapshots on the map page: the capture hook that uploads a picture with the view it shows,
 * and the capture itself (`mapShotCapture`).
 */
import { toast } from "sonner";
import { useSnapshot } from "valtio";
import { generalStore } from "../../stores/generalStore";
import { getCmss } from "../../stores/mapDocument";
import { mapShotSequenceStore } from "../../stores/mapshots/mapShotSequenceStore";
import { useCreateMapShot, useGetMapShotsForAMap } from "../../stores/mapshots/requests";
import type { MapshotSequencePlacement, MapshotUploadData } from "../../stores/mapshots/types";
import { getNormalizedCoordinates, getScaleFromMatrix, getStoredMatrix } from "../Canvas/viewport";

export { dataUrlToBlob, takeMapshotAndSaveToClipboard, takeMapshotForPreview } from "./mapShotCapture";
export { mapShotSequenceStore } from "../../stores/mapshots/mapShotSequenceStore";
export { getMapPreview } from "../../stores/mapshots/mapPreview";

/** The dragged box of a selection event, in window pixels. */
export interface MapshotBox {
  left: number;
  top: number;
  width: number;
  height: number;
}

export type SaveMapShot = (image: Blob | null | undefined, event: { rect: MapshotBox } | unknown, sequence?: MapshotSequencePlacement) => void;

/**
 * The record of a mapshot of `box` on the map: the zoom of its stored viewport, and the negated
 * map point under the box's centre.
 */
export function mapshotUploadData(mapId: string, box: MapshotBox, sequence?: MapshotSequencePlacement): MapshotUploadData {
  const state = getCmss(mapId);
  const transform = state?.canvas?.CanvasTransform;
  const centre = getNormalizedCoordinates(transform, box.left + box.width / 2, box.top + box.height / 2);
  const data: MapshotUploadData = {
    name: "Mapshot",
    zoomLevel: getScaleFromMatrix(getStoredMatrix(mapId)),
    positions: { boxWidth: box.width, boxHeight: box.height, canvasPosition: { x: -centre.x + 0, y: -centre.y + 0 } },
    map_id: mapId,
    map_name: state?.name ?? "",
    is_public: false,
  };
  if (sequence) data.sequence = sequence;
  return data;
}

/** The upload form: the picture first, then its record. */
export function mapshotForm(image: Blob, data: MapshotUploadData): FormData {
  const form = new FormData();
  form.append("image", image, `mapshot-${data.map_name}.png`);
  form.append("data", JSON.stringify(data));
  return form;
}

const boxOf = (event: unknown): MapshotBox | undefined => (event as { rect?: MapshotBox } | null)?.rect;

/** The capture hook of the map page: keeps the open map's mapshots loaded and uploads new ones. */
export function useMapShot(): { saveMapShot: SaveMapShot } {
  const { mapID } = useSnapshot(generalStore);
  useGetMapShotsForAMap(mapID, true);
  const createMapShot = useCreateMapShot();

  const saveMapShot: SaveMapShot = (image, event, sequence) => {
    const box = boxOf(event);
    const mapId = generalStore.mapID;
    if (!image || !box || !mapId) {
      toast.error("The mapShot process was not executed well");
      return;
    }
    const data = mapshotUploadData(mapId, box, sequence);
    createMapShot.mutate(
      { data: mapshotForm(image, data), mapId },
      {
        onSuccess: (answer) => {
          // The sequence the capture went into, with the new step; the current step stays.
          const active = mapShotSequenceStore.actionBar.activeSequence;
          if (answer?.sequence && active) active.item = answer.sequence;
        },
      },
    );
  };
  return { saveMapShot };
}

