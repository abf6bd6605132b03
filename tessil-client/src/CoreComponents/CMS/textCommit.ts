/** Committing a note's edited text into its stack or its area's title, as one history record. */
import type { ButtonItemData, ItemData, RichTextDocument } from "../../stores/types";
import type { SelectedContent } from "../../stores/selectionStore";
import { deepClone } from "../../utils/helpers/deepClone";
import { updateNoteContent } from "../Item/noteUtils";
import { TessilAction } from "./actions";
import { getAreaData, getStackData } from "./lookups";

/**
 * Writes the document (and its plain text) into the note and returns the "Edit Note" record
 * for the editor to add. New content has no `before`, so undoing its first commit removes
 * it: a new note alone in its stack, a new headline of an area made with a headline stack;
 * notes never edited (plain text null) are left out of a stack's `before`. Nothing is
 * written and no record is returned when the stack, area or note is gone.
 */
export function handleChangeTextAndNoteWidth(
  parentId: string,
  note: Pick<SelectedContent, "contentID" | "parentType">,
  document: RichTextDocument,
  extraContent?: Partial<ButtonItemData["content"]>,
): { actions: TessilAction[] } {
  if (note.parentType === "AREA") {
    const { area } = getAreaData(parentId);
    const title = area?.titleNote;
    if (!area || !title) return { actions: [] };
    const before = title.newNote && area.isAreaAndStack ? null : deepClone(area);
    updateNoteContent(title, document);
    title.lastInteraction = new Date();
    title.newNote = false;
    return { actions: [new TessilAction("AREA", "Edit Note", before, deepClone(area))] };
  }
  const { stack } = getStackData(parentId);
  const item = stack?.items.find((candidate) => candidate.itemId === note.contentID);
  if (!stack || !item) return { actions: [] };
  let before = null;
  if (!(item.newNote && stack.items.length === 1)) {
    before = deepClone(stack);
    before.items = before.items.filter((candidate) => candidate.content.textContent !== null);
  }
  item.newNote = false;
  if (extraContent) Object.assign(item.content, deepClone(extraContent));
  updateNoteContent(item as ItemData, document);
  return { actions: [new TessilAction("STACK", "Edit Note", before, deepClone(stack))] };
}
