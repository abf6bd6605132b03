import { generalStore, setContextMenuForItem, setItemInContext } from "../../stores/generalStore";
import { selectedContentsStore } from "../../stores/selectionStore";
import type { ItemData, Position } from "../../stores/types";

export type MapMenuContext = "selectedItems" | "nothingSelected";

type MenuEvent = Pick<MouseEvent, "preventDefault" | "clientX" | "clientY">;

/** The first source that is not 0: a custom point, the event's, then the last pointer over the map. */
export function menuPoint(event: MenuEvent, position?: Position): { x: number; y: number } {
  const pointer = generalStore.mousePosition.mouse;
  const pick = (...values: (number | undefined)[]) => values.find((value) => value !== undefined && value !== 0) ?? 0;
  return { x: pick(position?.x, event.clientX, pointer.x), y: pick(position?.y, event.clientY, pointer.y) };
}

/**
 * Opens the map's context menu: the given context, else the selection's; the item in context
 * holds the given items (an item's own menu) or none (the canvas's). Both are written in the
 * same turn, so the menu never sees one without the other.
 */
export function triggerMapContextMenu(event: MenuEvent, context?: MapMenuContext, items?: ItemData[], position?: Position): void {
  const notesSelected = selectedContentsStore.getAllSelected("Note").querriedContentIDs.length > 0;
  event.preventDefault();
  setItemInContext({ type: "item", items: items ?? [] });
  setContextMenuForItem({ position: menuPoint(event, position), context: context ?? (notesSelected ? "selectedItems" : "nothingSelected") });
}

