import type { ItemType, ParentType } from "../../stores/types";
import { newUuid } from "../helpers/uuid";

/** "item_" + UUID + ":" + parent kind + "-" + role. */
export function createNewItemId(parent: ParentType = "STACK", itemType: ItemType = "Default"): string {
  return `item_${newUuid()}:${parent}-${itemType}`;
}

export interface ItemDetail {
  parent: ParentType;
  itemType: ItemType;
}

/**
 * Reads the parent kind and role back from an item identifier: the text between the first
 * ":" and the next ":" (or the end), split at "-". Never throws: an identifier without that
 * part is a note of a stack with the role "Default".
 */
export function extractTypeAndParentFromItemID(itemID: string): ItemDetail {
  const tail = itemID.split(":")[1];
  if (!tail) return { parent: "STACK", itemType: "Default" };
  const [parent, itemType] = tail.split("-");
  return {
    parent: (parent || "STACK") as ParentType,
    itemType: (itemType || "Default") as ItemType,
  };
}
