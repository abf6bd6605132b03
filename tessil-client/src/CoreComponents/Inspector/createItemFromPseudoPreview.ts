/**
 * Places the sample note of item-creation mode: the pending style preset's quotation, in its
 * style, in a new stack under the pointer, as one undo step. The mode ends either way.
 */
import { parseCappedJson } from "quillo-common-components";
import { generalStore } from "../../stores/generalStore";
import { createNewNoteAndNewStack } from "../../stores/mapStore";
import { updateItem } from "../../stores/entityValues";
import { creatingItemMode } from "../../stores/modeStore";
import type { Position, RichTextDocument, Style } from "../../stores/types";
import { addToStep, inOneStep } from "../CMS/historySteps";
import { recordOf, TessilAction } from "../CMS/actions";
import { getStackData } from "../CMS/lookups";
import { getScaleFromMatrix, getStoredMatrix } from "../Canvas/viewport";

/** Where the note's corner lands relative to the pointer, in world pixels: the text starts under it. */
export const SAMPLE_NOTE_OFFSET = { x: 8, y: 16 } as const;

/** One paragraph: the quotation, a dash and its author in bold. */
export function sampleNoteDocument(quote: { quote: string; owner: string }): RichTextDocument {
  return [{ type: "Paragraph", children: [{ text: quote.quote }, { text: " — " }, { text: quote.owner, bold: true }] }];
}

/** The world point of the note's corner for a window point. */
export function samplePosition(pointer: Position, mapId: string): Position {
  const matrix = getStoredMatrix(mapId);
  const zoom = getScaleFromMatrix(matrix) || 1;
  return { x: (pointer.x - matrix.e) / zoom - SAMPLE_NOTE_OFFSET.x, y: (pointer.y - matrix.f) / zoom - SAMPLE_NOTE_OFFSET.y };
}

const styleOf = (text: string): Style => {
  const value = parseCappedJson(text);
  return typeof value === "object" && value !== null && !Array.isArray(value) ? (value as Style) : {};
};

export function createItemFromPseudoPreview(mapId: string): void {
  const pending = creatingItemMode.pseudoItem;
  creatingItemMode.reset();
  if (!pending) return;
  inOneStep(() => {
    const made = createNewNoteAndNewStack(samplePosition(generalStore.mousePosition.mouse, mapId), sampleNoteDocument(pending.randomQuote), {
      noteStyle: styleOf(pending.item.styleObject),
      shouldEnterEditModeAfterCreation: false,
    });
    const { stack } = made ? getStackData(made.stackId) : { stack: undefined };
    if (!stack) return;
    // A finished note: it does not open for editing, and its creation is this step, not its first edit.
    const note = stack.items[0];
    if (note) updateItem(stack, note.itemId, (item) => ({ ...item, newNote: false }));
    addToStep([new TessilAction("STACK", "New Note", null, recordOf(stack))]);
  });
}
