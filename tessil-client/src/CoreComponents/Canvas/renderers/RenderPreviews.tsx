import { useSnapshot } from "valtio";
import { currentMapContentStore } from "../../../stores/mapStore";
import { RenderSelectedContent } from "./RenderSelectedContent";

export function RenderPreviews({ mapId }: { mapId: string }) {
  const content = useSnapshot(currentMapContentStore)[mapId]?.value;
  if (!content) return null;
  return (content.previews ?? []).map((preview) => (
    <RenderSelectedContent
      key={preview.previewId}
      mapID={mapId}
      ID={preview.previewId}
      renderComponentType="PREVIEW"
      childprops={{ preview, lastInteraction: preview.lastInteraction, mapId }}
    />
  ));
}
