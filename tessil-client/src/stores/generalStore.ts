/** Window-wide state: the open map, the pointer, the operating system and a few flags. */
import { proxy } from "valtio";
import type { ContextMenuContext, FolderData, ItemData, MapData, OS } from "./types";

export interface GeneralStore {
  /** The map shown in the window; null when none. Readers treat any falsy value as none. */
  mapID: string | null;
  isMapFocused: boolean;
  flags?: { tessil_selectionv2: boolean };
  /** The pointer's last window position over the map page. */
  mousePosition: { mouse: { x: number; y: number } };
  OS: { name: OS; modKey: string };
  /** Replaced by a new list on every change. */
  mapsBeingCreated: string[];
  /** Replaced by a new list on every change. */
  mapsBeingLoaded: string[];
  frequentlUsedIcons: string[];
  customDesktopSearch: { isActive: boolean };
}

export const generalStore = proxy<GeneralStore>({
  mapID: null,
  isMapFocused: false,
  mousePosition: { mouse: { x: 0, y: 0 } },
  OS: { name: "Windows", modKey: "Control" },
  mapsBeingCreated: [],
  mapsBeingLoaded: [],
  frequentlUsedIcons: [],
  customDesktopSearch: { isActive: false },
});

type MapListField = "mapsBeingCreated" | "mapsBeingLoaded";

const addTo = (field: MapListField, mapId: string) => {
  if (!generalStore[field].includes(mapId)) generalStore[field] = [...generalStore[field], mapId];
};
const removeFrom = (field: MapListField, mapId: string) => {
  generalStore[field] = generalStore[field].filter((id) => id !== mapId);
};

export const addMapBeingCreated = (mapId: string) => addTo("mapsBeingCreated", mapId);
export const removeMapBeingCreated = (mapId: string) => removeFrom("mapsBeingCreated", mapId);
export const addMapBeingLoaded = (mapId: string) => addTo("mapsBeingLoaded", mapId);
export const removeMapBeingLoaded = (mapId: string) => removeFrom("mapsBeingLoaded", mapId);

/** The thing a context menu acts on. */
export type ItemInContext =
  | FolderData
  | MapData
  | { type: "item"; items: ItemData[] }
  | Record<string, unknown>;

export interface ContextMenuStore {
  position: { x: number; y: number };
  context?: ContextMenuContext;
  mode?: "updatingEmojiAndIcon";
  itemPassedFromContext?: ItemInContext;
}

export const contextMenuStore = proxy<ContextMenuStore>({ position: { x: 0, y: 0 } });

/**
 * With a state, copies its fields over the store's (opening that menu); with nothing,
 * closes the menu: position back to (0, 0), context and mode cleared, the item kept.
 */
export function setContextMenuForItem(state?: Partial<ContextMenuStore>): void {
  if (state) {
    Object.assign(contextMenuStore, state);
    return;
  }
  contextMenuStore.position = { x: 0, y: 0 };
  delete contextMenuStore.context;
  delete contextMenuStore.mode;
}

export function setItemInContext(item?: ItemInContext): void {
  contextMenuStore.itemPassedFromContext = item;
}
