import { ROOT_PSEUDO_FOLDER_ID } from "../titleChain";
import { TASKS_FOLDER_NAME } from "../folderNames";

export type CardKind = "folder" | "map";

/** A card as the drag and drop rules see it. */
export interface CardRef {
  kind: CardKind;
  id: string;
  name: string | undefined;
}

export type DropAction =
  | { do: "nothing" }
  /** Nothing moves into the tasks folder; the user is told so. */
  | { do: "refuse"; message: string }
  | { do: "move"; kind: CardKind; id: string; targetFolderId: string };

export const TASKS_DROP_REFUSAL = "Dropping folder into Tasks is not allowed";

/** Whether a card may start a drag: on the dashboard only, and never the tasks folder. */
export function canDragCard(card: CardRef, pathname: string): boolean {
  return pathname.includes("/dashboard") && !(card.kind === "folder" && card.name === TASKS_FOLDER_NAME);
}

/** What dropping `dragged` onto `target` does. */
export function dropAction(dragged: CardRef, target: CardRef): DropAction {
  if (target.kind === "map") return { do: "nothing" };
  if (dragged.kind === "folder" && dragged.id === target.id) return { do: "nothing" };
  // The overview's root card is no folder of the service: the top level has no move target here.
  if (target.id === ROOT_PSEUDO_FOLDER_ID) return { do: "nothing" };
  if (target.name === TASKS_FOLDER_NAME) return { do: "refuse", message: TASKS_DROP_REFUSAL };
  return { do: "move", kind: dragged.kind, id: dragged.id, targetFolderId: target.id };
}
