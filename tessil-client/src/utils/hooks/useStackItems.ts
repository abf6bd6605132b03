/** Stacking the selected notes of several stacks into the stack of the first selected note. */
import { toast } from "sonner";
import { Drop } from "../../CoreComponents/CMS/drop";
import { storedZoom } from "../../CoreComponents/DragLayer/canvasDrop";
import { generalStore } from "../../stores/generalStore";
import { selectedContentsStore } from "../../stores/selectionStore";
import { groupArrayByField } from "../helpers/groupArrayByField";

export const SELECT_FROM_ANOTHER_STACK = "Select item from another stack";

/**
 * The notes of the other stacks move directly above the last selected note of the first
 * selected note's stack, as one step; that stack's own notes leave the selection.
 */
export function stackItems(): void {
  const groups = [...groupArrayByField(selectedContentsStore.getAllSelected("Note").queriedSelectedContent, "parentID")];
  if (groups.length < 2) {
    toast.info(SELECT_FROM_ANOTHER_STACK);
    return;
  }
  const [receivingId, receivingNotes] = groups[0]!;
  const target = receivingNotes.at(-1)!.contentID;
  for (const note of receivingNotes) selectedContentsStore.unselect(note.contentID);
  Drop(
    { posDiff: { x: 0, y: 0 }, zoomlevel: storedZoom(generalStore.mapID) },
    { dropZone: "stack", dropTargetDetails: { id: receivingId, noteID: target } },
    false,
  );
}

export function useStackItems(_mapId?: string | null): { stackItems: () => void } {
  return { stackItems };
}
