import type { StackData } from "../../stores/types";
import { getMapContent } from "../../stores/mapStore";

/** Appends stacks to the open map; records no history. */
export function addNewStack(stacks: readonly StackData[]): void {
  getMapContent()?.stacks.push(...stacks);
}
