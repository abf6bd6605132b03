/**
 * What a click and a double-click on an item of a stack (or an area's title note) do: select,
 * open the editor at the clicked point, or turn the stack into an area headed by the note.
 */
import { gestureStore } from "../../stores/gestureStore";
import { updateRefStore } from "../../stores/selectedContentRef";
import { setSelected } from "../../stores/selectionShims";
import { selectedContentsStore, type SelectedContent } from "../../stores/selectionStore";
import type { ItemData, ParentType } from "../../stores/types";
import { imageTag } from "../../stores/constants";
import type { BandHandle } from "../Canvas/selection/bandHandle";
import { onSelect, type SelectClick } from "../Canvas/selection/onSelect";
import { editingNoteStore, type CARET } from "../SlateEditor/editingNoteStore";
import { convertToStackheadline } from "./convertToStackheadline";
import type { NoteStates } from "./noteStates";

export type EditToggle = (id: string, caret?: CARET) => void;

export const openInEditor: EditToggle = (id, caret) => editingNoteStore.toggleEdit(id, null, caret ?? null);

const isImage = (item: ItemData) => item.content?.textContent === imageTag;

const noteContent = (item: ItemData, parentID: string, parentType: ParentType): SelectedContent => ({
  contentID: item.itemId,
  type: "Note",
  parentID,
  parentType,
});

export interface ItemClickTarget {
  item: ItemData & { parentid: string; parentType: ParentType };
  isSelected: boolean;
  selectoRef?: BandHandle;
  actionRef: NoteStates;
}

/** The first click of a series on an item's content. */
export function handleItemClick(event: SelectClick, toggleEdit: EditToggle, { item, isSelected, selectoRef, actionRef }: ItemClickTarget): void {
  if (gestureStore.Panning.active) return;
  const { mouseDownPos, mouseUpPos } = actionRef.clickTracking;
  // A drag released over the note also clicks it; the pointer moved between press and release.
  if (mouseDownPos !== mouseUpPos) {
    actionRef.dragging = false;
    return;
  }
  const content = noteContent(item, item.parentid, item.parentType);
  if (!event.shiftKey && !event.ctrlKey && !event.metaKey) {
    if (item.type === "Button") return;
    if (isSelected && !isImage(item)) {
      const others = selectedContentsStore.getAllSelected(undefined, item.itemId).querriedContentIDs;
      if (selectedContentsStore.getLength() > 1) {
        for (const id of others) selectedContentsStore.unselect(id);
      } else {
        toggleEdit(item.itemId);
      }
      return;
    }
  }
  onSelect(event, isSelected, content, selectoRef);
}

type CaretDocument = Document & {
  caretPositionFromPoint?: (x: number, y: number) => { offsetNode: Node; offset: number } | null;
};

/** The caret under a window point, as a range; null where the browser offers neither way. */
export function caretRangeAt(x: number, y: number, page: CaretDocument = document): CARET {
  if (typeof page.caretRangeFromPoint === "function") return page.caretRangeFromPoint(x, y);
  const position = page.caretPositionFromPoint?.(x, y);
  if (!position) return null;
  const range = page.createRange();
  range.setStart(position.offsetNode, position.offset);
  range.collapse(true);
  return range;
}

export interface ItemDoubleClickTarget {
  item: ItemData;
  isSelected: boolean;
  parentID: string;
  parentType: ParentType;
  isContainedInArea: string;
}

/** A click whose count is above one on an item's content. */
export function handleOnDoubleClick(
  event: SelectClick,
  element: HTMLElement | null,
  { item, isSelected, parentID, parentType, isContainedInArea }: ItemDoubleClickTarget,
): void {
  const content = noteContent(item, parentID, parentType);
  if (event.shiftKey) {
    convertToStackheadline(content);
    return;
  }
  if (isImage(item) || item.type === "Button") return;
  const caret = caretRangeAt(event.clientX, event.clientY);
  if (!isSelected || selectedContentsStore.getLength() > 1) setSelected(content);
  // The editor reads the captured record, so it must exist before the note opens.
  if (element) updateRefStore(element, item, { parentName: parentType, parentId: parentID, type: "Note", isContainedInArea });
  openInEditor(item.itemId, caret);
}
