/**
 * The map's copy and paste. The canvas routes the document's clipboard events here; the map
 * tools fill these in.
 */

/** Pastes the clipboard into the map; pastes into input elements are left to them. */
export function handlePastev2(_event: ClipboardEvent, _mapId: string): void {}

/** Copies (or cuts) the map selection to the clipboard. */
export function handleCopy(_mapId: string, _kind: "copy" | "cut" = "copy"): void {}
