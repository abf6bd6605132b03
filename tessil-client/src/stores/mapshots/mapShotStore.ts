import { proxy } from "valtio";

/** The window's mapshot dialog: whether it is open (its menus then take the picker context). */
export const mapShotStore = proxy({ mapshotModal: false });
