import { proxy } from "valtio";

/** The window's mapshot dialog: whether it is open (its menus then take the picker context). */
export const mapShotStore = proxy({ mapshotModal: false });

/** Opens or closes the mapshot dialog. */
export const toggleMapshotModal = () => void (mapShotStore.mapshotModal = !mapShotStore.mapshotModal);
