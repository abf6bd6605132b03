/**
 * The map stores as the rest of the front end uses them: the per-map document (the two
 * persisted stores, the load, the stamps and change tracking, from `mapDocument`), the
 * content operations that create stacks and select what they made, the viewport operations
 * and the selection shims. Modules below the views import `mapDocument` itself.
 */
import type { Position, RichTextDocument, StackData, Style } from "./types";
import { currentMapStateStore, getMapContent } from "./mapDocument";
import { storeEntity } from "./entityValues";
import { generalStore } from "./generalStore";
import { ItemClass } from "../CoreComponents/Item/noteUtils";
import { selectedContentsStore, type SelectedContent } from "./selectionStore";
import { setPrevSelectPos } from "./gestureStore";
import { addItemToSelected, getSelectedIDs } from "./selectionShims";
import { createNewItemId } from "../utils/mapStoreFN/mapStoreFN_items";
import { connectionIdForPair } from "../utils/mapStoreFN/mapStoreFN_connection";
import { StackObj } from "../CoreComponents/stacks/stackUtils";

export * from "./mapDocument";
export { createNewImageAndNewStack, type ImageStackOptions } from "./imageStack";

// ── content operations ──────────────────────────────────────────────────────────────────

export interface NewNoteOptions {
  areaId?: string;
  useStackID?: string;
  noteStyle?: Style;
  noteText?: string | null;
  withConnection?: boolean;
  /** Accepted: a note without a document opens for editing when it is first drawn. */
  shouldEnterEditModeAfterCreation?: boolean;
}

/**
 * A new stack at a world point holding one new note, selected alone, appended to the open
 * map; no history step (the note's first committed text records it). With
 * `withConnection`, a "line" connection joins the last selected note of a stack to it.
 */
export function createNewNoteAndNewStack(
  position: Position,
  document: RichTextDocument | null,
  { areaId, useStackID, noteStyle = {}, noteText = null, withConnection = false }: NewNoteOptions = {},
): StackData | undefined {
  const map = getMapContent();
  if (!map) return undefined;
  const [, last] = selectedContentsStore.getSelectedContentAtPosition("Note", "LAST");
  const from = withConnection && last?.parentType === "STACK" ? last : undefined;
  const noteID = from ? createNewItemId("STACK", "Default") : undefined;
  const connectionId = from && noteID ? connectionIdForPair(from.contentID, noteID, map.connections) : undefined;
  const note = new ItemClass({
    newNote: true,
    slateContent: document,
    type: "Note",
    ...(noteID ? { noteID } : {}),
    style: noteStyle,
    text: noteText,
    connections: connectionId ? [connectionId] : [],
  });
  const stack = new StackObj(position, useStackID, [note], false, areaId);
  selectedContentsStore.select({ contentID: note.itemId, type: "Note", parentType: "STACK", parentID: stack.stackId });
  if (from && connectionId) {
    map.connections.push(storeEntity({
      connectionId,
      name: "CONNECTION",
      type: "line",
      from: { nodeId: from.contentID, parentID: from.parentID, nodeType: "STACK", pointing: false },
      to: { nodeId: note.itemId, parentID: stack.stackId, nodeType: "STACK" },
      lastInteraction: new Date(),
    }));
  }
  map.stacks.push(storeEntity(stack));
  return stack;
}

// ── viewport operations ─────────────────────────────────────────────────────────────────

export {
  detectOverScroll,
  getCurrentPosition,
  getItemNormalisedPositon,
  zoomToContent,
} from "../CoreComponents/Canvas/viewport";

// ── selection shims ─────────────────────────────────────────────────────────────────────

/** Starts a shift-click range at the window point and adds the content. */
export function handleShiftSelection(content: SelectedContent, point: Position, mapId?: string | null): void {
  setPrevSelectPos(point);
  addItemToSelected(content, mapId);
}

/**
 * Lets the first selected item's own click rule act, as if it had been clicked: the item
 * becomes the map state's remembered selection and receives a plain click.
 */
export function onEnter(mapId?: string | null): void {
  const id = getSelectedIDs().find((selected) => selected.includes("item_"));
  const element = id ? document.getElementById(id) : null;
  if (!id || !element) return;
  const state = currentMapStateStore[mapId || generalStore.mapID || ""];
  if (state) state.selected = [id];
  element.dispatchEvent(new MouseEvent("click", { bubbles: true, cancelable: true }));
}

export {
  addItemToSelected,
  closeColorPicker,
  getSelectedIDs,
  removeItemFromSelected,
  resetSelected,
  setSelected,
} from "./selectionShims";
