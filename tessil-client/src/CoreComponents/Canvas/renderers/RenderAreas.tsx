import { useSnapshot } from "valtio";
import { currentMapContentStore } from "../../../stores/mapStore";
import type { BandHandle } from "../selection/bandHandle";
import { RenderSelectedContent } from "./RenderSelectedContent";

/** Each area gets its observed copy to draw and the live record, at the same index, to edit. */
export function RenderAreas({ mapId, selectoRef }: { mapId: string; selectoRef?: BandHandle }) {
  const areas = useSnapshot(currentMapContentStore)[mapId]?.value?.areas;
  if (!areas) return null;
  const live = currentMapContentStore[mapId]?.value?.areas;
  return areas.map((area, index) => (
    <RenderSelectedContent
      key={area.areaId}
      mapID={mapId}
      ID={area.areaId}
      renderComponentType="AREA"
      childprops={{ area, lastInteraction: area.lastInteraction, liveArea: live?.[index], mapId, selectoRef }}
    />
  ));
}
