/**
 * Keys of the selection layer. They act in text fields too, unless a handler nearer the focus
 * (such as the note editor) has already stopped the key.
 */
import { createArea } from "../../Areas/createArea";
import { useKeys } from "../../Hotkeys/keyMatch";
import { createItemFromPseudoPreview } from "../../Inspector/createItemFromPseudoPreview";
import { dashboardStore } from "../../../stores/dashboardStore";
import { onEnter } from "../../../stores/mapStore";
import { anchorMode, creatingAreaMode, creatingItemMode } from "../../../stores/modeStore";

const EVERYWHERE = { ignoreIn: [] } as const;
const areaBoxActive = () => creatingAreaMode.isActive && creatingAreaMode.default;

export function useSelectionLayerKeys(mapId: string): void {
  useKeys(
    "mod+shift+KeyA",
    () => {
      if (areaBoxActive()) creatingAreaMode.reset();
      else creatingAreaMode.activate();
    },
    EVERYWHERE,
  );

  useKeys(
    "Enter",
    () => {
      if (anchorMode.isActive || dashboardStore.searchModal) return;
      if (areaBoxActive()) {
        createArea(false, mapId);
        creatingAreaMode.reset();
      } else if (creatingItemMode.isActive) {
        createItemFromPseudoPreview(mapId);
      } else {
        onEnter(mapId);
      }
    },
    EVERYWHERE,
  );

  useKeys(
    "Escape",
    () => {
      if (creatingAreaMode.isActive) creatingAreaMode.reset();
      if (creatingItemMode.isActive) creatingItemMode.reset();
    },
    EVERYWHERE,
  );
}
