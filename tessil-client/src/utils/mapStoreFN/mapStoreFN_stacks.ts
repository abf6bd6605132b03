import type { StackData } from "../../stores/types";
import { getMapContent } from "../../stores/mapDocument";
import { storeEntities } from "../../stores/entityValues";

/** Appends stacks to the open map; records no history. */
export function addNewStack(stacks: readonly StackData[]): void {
  storeEntities(stacks);
  getMapContent()?.stacks.push(...stacks);
}

/** The stack of a drawn item, read from the page: its element's `data-parentid`. */
export function getParentIdFromItemID(itemID: string, page: Document = document): string | undefined {
  return page.getElementById(itemID)?.getAttribute("data-parentid") ?? undefined;
}
