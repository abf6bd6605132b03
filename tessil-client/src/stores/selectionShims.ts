/** The map store's selection operations, each on the open map unless a map is named. */
import { anchorMode } from "./modeStore";
import { selectedContentsStore, type SelectedContent } from "./selectionStore";

/** The content becomes the only selection. */
export function setSelected(content: SelectedContent, mapId?: string | null): void {
  selectedContentsStore.select(content, true, mapId);
}

export function addItemToSelected(content: SelectedContent, mapId?: string | null): void {
  selectedContentsStore.select(content, false, mapId);
}

export function removeItemFromSelected(content: Pick<SelectedContent, "contentID">, mapId?: string | null): void {
  selectedContentsStore.unselect(content.contentID, mapId);
}

/** Clears the selection and closes the anchored pop-up. */
export function resetSelected(mapId?: string | null): void {
  selectedContentsStore.unselect(undefined, mapId);
  anchorMode.reset();
}

/** Closes the anchored pop-up. */
export function closeColorPicker(_mapId?: string | null): void {
  anchorMode.reset();
}

/** Everything selected in the open map, in kind order. */
export function getSelectedIDs(excludeId?: string): string[] {
  return selectedContentsStore.getAllSelected(undefined, excludeId).querriedContentIDs;
}
