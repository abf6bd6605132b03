import type { ItemData, Position, StackData } from "../../stores/types";
import { newUuid } from "../../utils/helpers/uuid";
import { recordFactory } from "../../utils/factoryFunctions/recordFactory";
import { ItemClass } from "../Item/noteUtils";

/** "stack_" + UUID. */
export const createNewStackId = (): string => `stack_${newUuid()}`;

/** Rounds to whole pixels, halves upward (2.5 → 3, −2.5 → −2). */
export const roundPosition = ({ x, y }: Position): Position => ({ x: Math.round(x) || 0, y: Math.round(y) || 0 });

/**
 * The stack factory. The given `items` list is kept itself (not copied); without one the
 * stack holds one new empty note.
 */
export const StackObj = recordFactory(
  (
    position: Position,
    stackID?: string,
    items?: ItemData[],
    isTitleNote: boolean = false,
    isContainedInArea?: string,
  ): StackData => {
    const now = new Date();
    return {
      stackId: stackID || createNewStackId(),
      position: roundPosition(position),
      items: items ?? [new ItemClass({ newNote: true })],
      isContainedInArea: isContainedInArea || "none",
      isTitleNote,
      lastInteraction: now,
      lastSync: now,
      delete: false,
      name: "STACK",
    };
  },
);

/** Inserts `items` into `list` in place before `index`; at or past the end they are appended. */
export function insertAtIndexPosition<T>(list: T[], index: number, items: readonly T[]): void {
  list.splice(Math.min(Math.max(index, 0), list.length), 0, ...items);
}
