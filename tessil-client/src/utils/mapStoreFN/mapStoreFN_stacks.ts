import type { ItemData, StackData } from "../../stores/types";
import { getMapContent } from "../../stores/mapDocument";
import { setField, storeEntities } from "../../stores/entityValues";
import { selectedContentsStore } from "../../stores/selectionStore";
import { addItemToSelected, removeItemFromSelected } from "../../stores/selectionShims";
import { getStackData } from "../../CoreComponents/CMS/lookups";

/** Appends stacks to the open map; records no history. */
export function addNewStack(stacks: readonly StackData[]): void {
  storeEntities(stacks);
  getMapContent()?.stacks.push(...stacks);
}

/** The stack of a drawn item, read from the page: its element's `data-parentid`. */
export function getParentIdFromItemID(itemID: string, page: Document = document): string | undefined {
  return page.getElementById(itemID)?.getAttribute("data-parentid") ?? undefined;
}

/** A selected note's live stack, its index there, and a new list of the same items. */
export interface StackAndItemIndex {
  currentStack: StackData;
  itemIndex: number;
  newItems: ItemData[];
}

/**
 * The stack of the first (`collectFirst`) or last of `selectedIDs`, when that is a selected
 * note of a stack of the open map; null otherwise. The lookup stamps the stack's items, so
 * they are drawn again.
 */
export function getStackAndItemIndex(selectedIDs: readonly string[], _stackList?: unknown, collectFirst = true): StackAndItemIndex | null {
  const id = collectFirst ? selectedIDs[0] : selectedIDs.at(-1);
  if (id === undefined) return null;
  const entry = selectedContentsStore.getSelectedContentWithID(id, "Note");
  if (!entry || entry.parentType !== "STACK") return null;
  const { stack } = getStackData(entry.parentID);
  const itemIndex = stack ? stack.items.findIndex((item) => item.itemId === id) : -1;
  if (!stack || itemIndex < 0) return null;
  return { currentStack: stack, itemIndex, newItems: [...stack.items] };
}

/** Exchanges `list[index]` with `list[index + offset]` when both lie inside the list. */
export function swapItems<T>(list: T[], index: number, offset: number): T[] {
  const other = index + offset;
  if (index < 0 || index >= list.length || other < 0 || other >= list.length) return list;
  [list[index], list[other]] = [list[other]!, list[index]!];
  return list;
}

/**
 * Moves the first selected note one place within its stack. Not an undo step: the stack's
 * list is replaced even when the note is already at the end, so it is still sent.
 */
export function moveItemInStack(selectedIDs: readonly string[], stackList: unknown, offset: -1 | 1): void {
  const found = getStackAndItemIndex(selectedIDs, stackList, true);
  if (!found) return;
  setField(found.currentStack, "items", swapItems(found.newItems, found.itemIndex, offset));
}

export const moveItemInStackUp = (selectedIDs: readonly string[], stackList?: unknown): void => moveItemInStack(selectedIDs, stackList, -1);
export const moveItemInStackDown = (selectedIDs: readonly string[], stackList?: unknown): void => moveItemInStack(selectedIDs, stackList, 1);

/**
 * Grows the selection from its last note to the neighbour in `offset`'s direction, or, when
 * that neighbour is already selected, shrinks it by dropping the last note. Selection only.
 */
function selectOrDeselectInStack(selectedIDs: readonly string[], mapId: string | null | undefined, offset: -1 | 1): void {
  const found = getStackAndItemIndex(selectedIDs, undefined, false);
  if (!found) return;
  const neighbour = found.currentStack.items[found.itemIndex + offset];
  if (!neighbour) return;
  if (selectedContentsStore.getSelectedContentWithID(neighbour.itemId, "Note")) {
    removeItemFromSelected({ contentID: selectedIDs.at(-1)! }, mapId);
  } else {
    addItemToSelected({ contentID: neighbour.itemId, parentID: found.currentStack.stackId, parentType: "STACK", type: "Note" }, mapId);
  }
}

export const selectOrDeselectItemsInStackUp = (selectedIDs: readonly string[], _stackList: unknown, mapId: string | null | undefined): void =>
  selectOrDeselectInStack(selectedIDs, mapId, -1);
export const selectOrDeselectItemsInStackDown = (selectedIDs: readonly string[], _stackList: unknown, mapId: string | null | undefined): void =>
  selectOrDeselectInStack(selectedIDs, mapId, 1);
