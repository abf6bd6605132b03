/**
 * Keys of the selection layer. They act in text fields too, unless a handler nearer the focus
 * (such as the note editor) has already stopped the key. Enter and Escape are the canvas's
 * commands (canvasKeys.ts), which begin with this layer's part.
 */
import { createArea } from "../../Areas/createArea";
import type { CommandRow } from "../../Hotkeys/commands";
import { useCommands } from "../../Hotkeys/useCommands";
import { createItemFromPseudoPreview } from "../../Inspector/createItemFromPseudoPreview";
import { dashboardStore } from "../../../stores/dashboardStore";
import { onEnter } from "../../../stores/mapStore";
import { anchorMode, creatingAreaMode, creatingItemMode } from "../../../stores/modeStore";

const areaBoxActive = () => creatingAreaMode.isActive && creatingAreaMode.default;

export const SELECTION_LAYER_COMMANDS = [
  { name: "areas.toggleCreating", label: "Create an area", keys: ["mod+shift+KeyA"], ignoreIn: [] },
] as const satisfies readonly CommandRow[];

/** Enter: creates the area or the item being made, else opens the first selected item. */
export function enterOnSelectionLayer(mapId: string): void {
  if (anchorMode.isActive || dashboardStore.searchModal) return;
  if (areaBoxActive()) {
    createArea(false, mapId);
    creatingAreaMode.reset();
  } else if (creatingItemMode.isActive) {
    createItemFromPseudoPreview(mapId);
  } else {
    onEnter(mapId);
  }
}

/** Escape: leaves area and item creation. */
export function leaveCreatingModes(): void {
  if (creatingAreaMode.isActive) creatingAreaMode.reset();
  if (creatingItemMode.isActive) creatingItemMode.reset();
}

export function useSelectionLayerKeys(_mapId: string): void {
  useCommands(SELECTION_LAYER_COMMANDS, {
    "areas.toggleCreating": {
      perform: () => {
        if (areaBoxActive()) creatingAreaMode.reset();
        else creatingAreaMode.activate();
      },
    },
  });
}
