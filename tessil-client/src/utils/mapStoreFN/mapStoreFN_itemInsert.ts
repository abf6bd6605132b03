/** Inserting new items into a stack of the open map, returning the record for the caller. */
import type { ItemData, StackData, Style } from "../../stores/types";
import { selectedContentRef } from "../../stores/selectedContentRef";
import { selectedContentsStore } from "../../stores/selectionStore";
import { recordChange, type TessilAction } from "../../CoreComponents/CMS/actions";
import { getStackData } from "../../CoreComponents/CMS/lookups";
import { deepCopy } from "../helpers/deepCopy";
import { setField } from "../../stores/entityValues";

export interface createItemOptions {
  addPos?: "top" | "bottom";
  selecteNote?: "single" | "multi";
  inheritSiblingStyle?: boolean;
}

/**
 * Inserts a new item above or below a reference item of a stack and selects it; the stack's
 * ("New Note") record, or nothing when the stack, a title-note stack, or the reference item
 * is not found. The new item takes the reference note's captured style, or the live
 * reference's when the note was never captured, never ticked off.
 */
export function addNoteToStack(
  parentID: string,
  newItem: ItemData,
  mapId: string | null | undefined,
  itemId?: string,
  { addPos = "bottom", selecteNote = "multi", inheritSiblingStyle = true }: createItemOptions = {},
): TessilAction | undefined {
  if (!parentID.includes("stack_")) return undefined;
  const { stack } = getStackData(parentID);
  if (!stack || stack.isTitleNote) return undefined;
  const item: ItemData = { ...newItem, lastInteraction: new Date() };
  const index = itemId ? stack.items.findIndex((candidate) => candidate.itemId === itemId) : -1;
  if (index < 0) return undefined;
  const reference = stack.items[index]!;
  const captured = selectedContentRef.getNodeWithID("Note", reference.itemId);
  const role = captured?.note?.role ?? reference.role;
  const candidate: Style =
    role === "headline"
      ? { ...item.style, indentation: item.style?.indentation ?? "_2" }
      : { ...(captured ? captured.style : reference.style) };
  if (inheritSiblingStyle) item.style = { ...candidate, faded: false };
  const at = addPos === "top" ? index : index + 1;
  const record = recordChange("STACK", "New Note", stack, () => setField(stack, "items", stack.items.toSpliced(at, 0, deepCopy(item))));
  selectedContentsStore.select(
    { contentID: item.itemId, type: "Note", parentType: "STACK", parentID: stack.stackId },
    selecteNote === "single",
    mapId,
  );
  return record;
}

/**
 * Inserts items right after `afterItemId` (at the end when it is not in the stack); the
 * stack's ("New Note") record for the caller, or nothing for an unknown stack.
 */
export function addMultipleItemsToStack(
  items: readonly ItemData[],
  afterItemId: string | undefined,
  targetStack: StackData | string,
  _mapID?: string,
): { actions: TessilAction[] } | undefined {
  const stack = typeof targetStack === "string" ? getStackData(targetStack).stack : targetStack;
  if (!stack) return undefined;
  const index = stack.items.findIndex((item) => item.itemId === afterItemId);
  const record = recordChange("STACK", "New Note", stack, () =>
    setField(stack, "items", stack.items.toSpliced(index < 0 ? stack.items.length : index + 1, 0, ...items)),
  );
  return { actions: [record] };
}
