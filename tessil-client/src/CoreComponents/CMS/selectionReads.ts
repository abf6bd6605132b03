/** What the edit operations read of, and write to, the open map's selection. */
import { selectedContentsStore, type SelectedContent } from "../../stores/selectionStore";
import { selectedContentRef } from "../../stores/selectedContentRef";
import type { Position } from "../../stores/types";
import { groupArrayByField } from "../../utils/helpers/groupArrayByField";
import { transformedMouseCordinates } from "../Canvas/viewport";

/** The selected notes by parent: parents in order of their first note, notes in selection order. */
export function selectedNotesByParent(): Map<string, SelectedContent[]> {
  return groupArrayByField(selectedContentsStore.getAllSelected("Note").queriedSelectedContent, "parentID");
}

export const selectedIdsOf = (kind: "Area" | "Preview"): string[] =>
  selectedContentsStore.getAllSelected(kind).querriedContentIDs;

/** Selects a note under its (new) parent stack, replacing an entry under the old parent. */
export function selectNoteUnder(itemId: string, stackId: string): void {
  const entry = selectedContentsStore.getSelectedContentWithID(itemId, "Note");
  if (entry?.parentID === stackId && entry.parentType === "STACK") return;
  if (entry) selectedContentsStore.unselect(itemId);
  selectedContentsStore.select({ contentID: itemId, type: "Note", parentType: "STACK", parentID: stackId }, false);
}

/**
 * The world point of a note's drawn top-left corner moved by a screen offset: the element
 * captured with the selection, else the one in the page with the note's id. Window pixels
 * go through the stored viewport. Undefined when the note is not drawn.
 */
export function droppedNoteWorldPoint(itemId: string, offset: Position): Position | undefined {
  const captured = selectedContentRef.getNodeWithID("Note", itemId)?.ref;
  const element = captured?.isConnected ? captured : globalThis.document?.getElementById(itemId);
  if (!element) return undefined;
  const { left, top } = element.getBoundingClientRect();
  return transformedMouseCordinates({ x: left + offset.x, y: top + offset.y });
}
