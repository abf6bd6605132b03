import { proxy } from "valtio";
import type { IMapshot, MapshotVariant } from "./types";

export interface MapShotStore {
  /** The mapshot dialog is open (its menus then take the picker context). */
  mapshotModal: boolean;
  /** What the dialog opens with. */
  activeVariant: MapshotVariant | null;
  /** The card whose title is being edited; set by the card menu. */
  mapshotItems: { itemToRename?: IMapshot };
}

/** The window's mapshot dialog. */
export const mapShotStore = proxy<MapShotStore>({ mapshotModal: false, activeVariant: null, mapshotItems: {} });

/** Opens the dialog with `variant` when it is closed; closes it (ignoring `variant`) when it is open. */
export function toggleMapshotModal(variant: MapshotVariant = "mapshotsTakenOnThisMap"): void {
  if (mapShotStore.mapshotModal) {
    mapShotStore.mapshotModal = false;
    mapShotStore.activeVariant = null;
    return;
  }
  mapShotStore.activeVariant = variant;
  mapShotStore.mapshotModal = true;
}
