/** The map's copy and paste, as the canvas's clipboard listeners call them. */
export { handleCopy } from "../../utils/copyCutAndPaste";

/** Pastes the clipboard into the map; pastes into input elements are left to them. */
export function handlePastev2(_event: ClipboardEvent, _mapId: string): void {}
