import type { MapPreviewContent, Position, PreviewData, TSize, WebPreviewContent } from "../../stores/types";
import { getMapContent } from "../../stores/mapDocument";
import { generalStore } from "../../stores/generalStore";
import { setField, storeEntity } from "../../stores/entityValues";
import { newUuid } from "../helpers/uuid";

/** "preview_" + UUID. */
export const createNewPreviewId = (): string => `preview_${newUuid()}`;

export const DEFAULT_PREVIEW_SIZE: TSize = { width: 514, height: 321 };

/**
 * Adds a preview centred on a world point to a map; no undo step. A map without a
 * previews list gets a new list holding it.
 */
export function createPreview(
  position: Position,
  content: WebPreviewContent | MapPreviewContent,
  mapId: string,
  size: TSize = DEFAULT_PREVIEW_SIZE,
): void {
  const map = getMapContent(mapId);
  if (!map) return;
  const preview: PreviewData = {
    previewId: createNewPreviewId(),
    type: content.type,
    name: "PREVIEW",
    content,
    connections: [],
    lastInteraction: new Date(),
    delete: false,
    size: { ...size },
    position: {
      x: Math.round(position.x - size.width / 2) || 0,
      y: Math.round(position.y - size.height / 2) || 0,
    },
    style: { border: { thickness: "_0" } },
    scrollPosition: { x: 0, y: 0 },
  };
  storeEntity(preview);
  if (map.previews) map.previews.push(preview);
  else map.previews = [preview];
}

/**
 * A preview of a map (default the open map) and its index; finding it stamps it, so every
 * change made through it redraws the preview and is recorded.
 */
export function getPreview(
  previewId: string,
  mapId: string | null = generalStore.mapID,
): { preview: PreviewData; previewIndex: number } | undefined {
  const previews = previewId && mapId ? getMapContent(mapId)?.previews : undefined;
  const previewIndex = previews?.findIndex((preview) => preview.previewId === previewId) ?? -1;
  if (previewIndex < 0) return undefined;
  const preview = previews![previewIndex]!;
  setField(preview, "lastInteraction", new Date());
  return { preview, previewIndex };
}
