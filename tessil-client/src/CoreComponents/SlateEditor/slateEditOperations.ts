/**
 * The edit operations on whole notes' documents: formatting the selected notes and splitting
 * a note into one note per paragraph. Each computes its history records in a body that
 * returns them, and records them as its steps.
 */
import { toast } from "sonner";
import type { ItemData, RichTextDocument } from "../../stores/types";
import { selectedContentsStore } from "../../stores/selectionStore";
import { selectedContentRef } from "../../stores/selectedContentRef";
import { addItemToSelected } from "../../stores/selectionShims";
import { setField, updateItem, updateItems } from "../../stores/entityValues";
import { addMultipleItemsToStack } from "../../utils/mapStoreFN/mapStoreFN_itemInsert";
import { actionManager } from "../CMS/actionManager";
import { TessilAction, recordOf } from "../CMS/actions";
import { getAreaData, getStackData } from "../CMS/lookups";
import { selectedNotesByParent } from "../CMS/selectionReads";
import { ItemClass, updateNoteContent } from "../Item/noteUtils";
import { formateNote, serializeSlateToText } from "./slateUtils";
import type { BooleanMark } from "./slatetypes";

/** Records one operation's actions as one history step. */
function recordStep(actions: readonly TessilAction[]): void {
  if (!actions.length) return;
  actionManager.addNewActionToBuffer({ actions });
  actionManager.createNewStepFromBuffer();
}

/**
 * The records of formatting the selected notes, one list per parent (stack or area title),
 * parents in the order of their first selected note. The value is decided once, by the
 * first note found: the opposite of its whole-note flag. A parent where nothing changed
 * (only pictures, or notes without paragraphs) gives no record.
 */
export function formatSelectedNotesActions(formatKey: BooleanMark): TessilAction[][] {
  let value: boolean | undefined;
  const decide = (note: ItemData) => (value ??= !note.style?.formattingOfTheEntireNote?.[formatKey]);
  const groups: TessilAction[][] = [];
  for (const [parentId, notes] of selectedNotesByParent()) {
    const parentType = notes[0]!.parentType;
    if (parentType === "AREA") {
      const { area } = getAreaData(parentId);
      const title = area?.titleNote;
      if (!area || !title) continue;
      const formatted = formateNote(title, formatKey, decide(title));
      if (formatted === title) continue;
      const before = recordOf(area);
      setField(area, "titleNote", { ...formatted, lastInteraction: new Date() });
      groups.push([new TessilAction("AREA", "Style", before, recordOf(area))]);
    } else if (parentType === "STACK") {
      const { stack } = getStackData(parentId);
      if (!stack) continue;
      const byId = new Map(stack.items.map((item) => [item.itemId, item]));
      const found = notes.map((note) => byId.get(note.contentID)).filter((item) => item !== undefined);
      if (!found.length) continue;
      const on = decide(found[0]!);
      const ids = new Set(found.map((item) => item.itemId));
      const before = recordOf(stack);
      const changed = updateItems(stack, (item) => (ids.has(item.itemId) ? formateNote(item, formatKey, on) : item));
      if (changed) groups.push([new TessilAction("STACK", "Style", before, recordOf(stack))]);
    }
  }
  return groups;
}

/** Toggles a whole-note mark on the selected notes: one history step per stack or area title. */
export function formatSelectedNotes(formatKey: BooleanMark): void {
  for (const actions of formatSelectedNotesActions(formatKey)) recordStep(actions);
}

export type SplitResult = { action: TessilAction } | { refusal: string } | undefined;

/**
 * The split of the last selected note, as a record: the note keeps its first paragraph with
 * text, each further one becomes a new note right after it, and the new notes join the
 * selection. The document is the one captured when the note was last drawn selected.
 */
export function splitLastSelectedNote(): SplitResult {
  const selected = selectedContentsStore.getAllSelected("Note").queriedSelectedContent;
  const last = selected.at(-1);
  if (!last) return { refusal: "No notes selected" };
  const document = selectedContentRef.getNodeWithID("Note", last.contentID)?.slateContentRef;
  if (!Array.isArray(document)) return undefined;
  if (last.parentType !== "STACK") return { refusal: "can only split notes in stacks" };
  const kept: RichTextDocument[] = document
    .filter((block) => block?.type === "Paragraph" && serializeSlateToText([block]).trim() !== "")
    .map((block) => [block]);
  if (document.length === 1 || kept.length === 0) return { refusal: "cannot split note with single Paragraph" };

  const { stack } = getStackData(last.parentID);
  if (!stack?.items.some((item) => item.itemId === last.contentID)) return undefined;
  const newNotes = kept.slice(1).map((slateContent) => ItemClass({ slateContent }));
  const before = recordOf(stack);
  addMultipleItemsToStack(newNotes, last.contentID, stack);
  updateItem(stack, last.contentID, (item) => {
    const next = { ...item };
    updateNoteContent(next, kept[0]!);
    return next;
  });
  const action = new TessilAction("STACK", "Multi Note split", before, recordOf(stack));
  for (const note of newNotes) {
    addItemToSelected({ contentID: note.itemId, type: "Note", parentType: "STACK", parentID: stack.stackId });
  }
  return { action };
}

/**
 * Splits the last selected note into one note per paragraph with text, as one history step;
 * a refusal shows as an information toast and changes nothing.
 */
export function HandleNoteSpliting(): { action: TessilAction } | undefined {
  const result = splitLastSelectedNote();
  if (!result) return undefined;
  if ("refusal" in result) {
    toast.info(result.refusal);
    return undefined;
  }
  recordStep([result.action]);
  return result;
}
