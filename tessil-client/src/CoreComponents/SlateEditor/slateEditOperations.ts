/** The edit operations on whole notes' documents: formatting the selected notes and splitting a note by paragraph. */
import { toast } from "sonner";
import type { ItemData, RichTextDocument, StackData } from "../../stores/types";
import { selectedContentsStore, type SelectedContent } from "../../stores/selectionStore";
import { selectedContentRef } from "../../stores/selectedContentRef";
import { addItemToSelected } from "../../stores/selectionShims";
import { setField, updateItem, updateItems } from "../../stores/entityValues";
import { addMultipleItemsToStack } from "../../utils/mapStoreFN/mapStoreFN_itemInsert";
import { recordChange, type TessilAction } from "../CMS/actions";
import { addToStep, inOneStep } from "../CMS/historySteps";
import { getAreaData, getStackData } from "../CMS/lookups";
import { selectedNotesByParent } from "../CMS/selectionReads";
import { ItemClass, updateNoteContent } from "../Item/noteUtils";
import { formateNote, serializeSlateToText } from "./slateUtils";
import type { BooleanMark } from "./slatetypes";

/**
 * Formats the notes of one parent (a stack, or an area's title note) and gives its record, or
 * nothing when the parent is gone or none of its notes has a paragraph to format.
 */
function formatParent(
  parentId: string,
  notes: readonly SelectedContent[],
  formatKey: BooleanMark,
  decide: (first: ItemData) => boolean,
): TessilAction | undefined {
  if (notes[0]!.parentType === "AREA") {
    const { area } = getAreaData(parentId);
    const title = area?.titleNote;
    if (!area || !title) return undefined;
    const formatted = formateNote(title, formatKey, decide(title));
    if (formatted === title) return undefined;
    return recordChange("AREA", "Style", area, () => setField(area, "titleNote", { ...formatted, lastInteraction: new Date() }));
  }
  if (notes[0]!.parentType !== "STACK") return undefined;
  const { stack } = getStackData(parentId);
  if (!stack) return undefined;
  const byId = new Map(stack.items.map((item) => [item.itemId, item]));
  const found = notes.map((note) => byId.get(note.contentID)).filter((item) => item !== undefined);
  if (!found.length) return undefined;
  const value = decide(found[0]!);
  const ids = new Set(found.map((item) => item.itemId));
  let changed = false;
  const record = recordChange("STACK", "Style", stack, () => {
    changed = updateItems(stack, (item) => (ids.has(item.itemId) ? formateNote(item, formatKey, value) : item));
  });
  return changed ? record : undefined;
}

/**
 * Toggles a whole-note mark on the selected notes, one undo step per parent (stack or area
 * title), parents in the order of their first selected note. The value is decided once, by the
 * first note found: the opposite of its whole-note flag.
 */
export function formatSelectedNotes(formatKey: BooleanMark): void {
  let value: boolean | undefined;
  const decide = (note: ItemData) => (value ??= !note.style?.formattingOfTheEntireNote?.[formatKey]);
  for (const [parentId, notes] of selectedNotesByParent()) {
    inOneStep(() => {
      const record = formatParent(parentId, notes, formatKey, decide);
      if (record) addToStep([record]);
    });
  }
}

/** Why a split is refused, as the information toast says it. */
type SplitRefusal = "No notes selected" | "can only split notes in stacks" | "cannot split note with single Paragraph";

interface SplitPlan {
  stack: StackData;
  noteId: string;
  /** The paragraphs with text, each as a document of its own. */
  kept: RichTextDocument[];
}

/**
 * What splitting the last selected note would do. The document is the one captured when the
 * note was last drawn selected. Nothing when there is no capture or the note left its stack.
 */
function planSplit(): SplitPlan | { refusal: SplitRefusal } | undefined {
  const last = selectedContentsStore.getAllSelected("Note").queriedSelectedContent.at(-1);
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
  return { stack, noteId: last.contentID, kept };
}

/**
 * Splits the last selected note into one note per paragraph with text, as one undo step: the
 * note keeps the first, each further one becomes a new note right after it, and the new notes
 * join the selection. A refusal shows as an information toast and changes nothing.
 */
export function HandleNoteSpliting(): { action: TessilAction } | undefined {
  const plan = planSplit();
  if (!plan) return undefined;
  if ("refusal" in plan) {
    toast.info(plan.refusal);
    return undefined;
  }
  const { stack, noteId, kept } = plan;
  const newNotes = kept.slice(1).map((slateContent) => ItemClass({ slateContent }));
  return inOneStep(() => {
    const action = recordChange("STACK", "Multi Note split", stack, () => {
      addMultipleItemsToStack(newNotes, noteId, stack);
      updateItem(stack, noteId, (item) => {
        const next = { ...item };
        updateNoteContent(next, kept[0]!);
        return next;
      });
    });
    addToStep([action]);
    for (const note of newNotes) {
      addItemToSelected({ contentID: note.itemId, type: "Note", parentType: "STACK", parentID: stack.stackId });
    }
    return { action };
  });
}
