import type { Position } from "../../stores/types";

export type MapMenuContext = "selectedItems" | "nothingSelected";

/** Opens the map's context menu at the pointer; the menus fill this in. */
export function triggerMapContextMenu(_event: Pick<MouseEvent, "preventDefault" | "clientX" | "clientY">, _context?: MapMenuContext, _items?: unknown[], _position?: Position): void {}
