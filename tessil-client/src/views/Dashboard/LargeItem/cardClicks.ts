/**
 * What a click or a double click on a dashboard card does, as data: the card turns it into a
 * selection, a navigation or an opening.
 */
import type { IconType } from "../../../stores/types";
import { cardAddress, cardPath, type CardKind } from "../titleChain";

export interface CardClickInput {
  kind: CardKind;
  id: string;
  item: { name?: string; icon?: IconType | null };
  /** The card's name is being edited: clicks then belong to the title field. */
  renaming: boolean;
  event: { metaKey: boolean; ctrlKey: boolean; shiftKey: boolean };
}

export type CardClickAction =
  | { do: "nothing" }
  | { do: "select" }
  | { do: "navigate"; to: string }
  | { do: "openMapInWindow"; mapId: string }
  | { do: "windowOpen"; url: string };

export function cardClickAction({ kind, id, item, renaming, event }: CardClickInput): CardClickAction {
  if (renaming) return { do: "nothing" };
  if (event.metaKey || event.ctrlKey || event.shiftKey) return { do: "select" };
  return { do: "navigate", to: cardAddress(kind, id, item) };
}

/** Double click opens the card elsewhere, only with Ctrl or the meta key held. */
export function cardDoubleClickAction({ kind, id, renaming, event }: CardClickInput, inHost: boolean): CardClickAction {
  if (renaming || !(event.metaKey || event.ctrlKey)) return { do: "nothing" };
  if (kind === "map" && inHost) return { do: "openMapInWindow", mapId: id };
  return { do: "windowOpen", url: cardPath(kind, id) };
}
