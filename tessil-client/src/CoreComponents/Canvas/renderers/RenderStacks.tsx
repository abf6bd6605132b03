import { useSnapshot } from "valtio";
import { currentMapContentStore } from "../../../stores/mapStore";
import { insertMode } from "../../../stores/modeStore";
import type { BandHandle } from "../selection/bandHandle";
import { StackView } from "./contentViews";

/** Every stack of the map, keyed by identifier; all of them change their look with insert mode. */
export function RenderStacks({ mapId, selectoRef }: { mapId: string; selectoRef?: BandHandle }) {
  const stacks = useSnapshot(currentMapContentStore)[mapId]?.value?.stacks;
  const insertModeActive = useSnapshot(insertMode).isActive;
  if (!stacks) return null;
  return stacks.map((stack, index) => (
    <StackView
      key={stack.stackId}
      stack={stack}
      insertModeActive={insertModeActive}
      selectoRef={selectoRef}
      index={index}
      mapId={mapId}
      useSelectionV2
    />
  ));
}
