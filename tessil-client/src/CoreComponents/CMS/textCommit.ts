/** Committing a note's edited text into its stack or its area's title, as one history record. */
import type { ButtonItemData, ItemData, NoteItemData, RichTextDocument } from "../../stores/types";
import type { SelectedContent } from "../../stores/selectionStore";
import { setField, updateItem } from "../../stores/entityValues";
import { deepClone } from "../../utils/helpers/deepClone";
import { updateNoteContent } from "../Item/noteUtils";
import { TessilAction, recordOf } from "./actions";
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
    const before = title.newNote && area.isAreaAndStack ? null : recordOf(area);
    const next = { ...title, lastInteraction: new Date(), newNote: false };
    updateNoteContent(next, document);
    setField(area, "titleNote", next as NoteItemData);
    return { actions: [new TessilAction("AREA", "Edit Note", before, recordOf(area))] };
  }
  const { stack } = getStackData(parentId);
  const item = stack?.items.find((candidate) => candidate.itemId === note.contentID);
  if (!stack || !item) return { actions: [] };
  let before = null;
  if (!(item.newNote && stack.items.length === 1)) {
    const copy = recordOf(stack);
    before = Object.freeze({ ...copy, items: copy.items.filter((candidate) => candidate.content.textContent !== null) });
  }
  const next = {
    ...item,
    newNote: false,
    content: { ...item.content, ...(extraContent ? deepClone(extraContent) : {}) },
  } as ItemData;
  updateNoteContent(next, document);
  updateItem(stack, item.itemId, () => next);
  return { actions: [new TessilAction("STACK", "Edit Note", before, recordOf(stack))] };
}
