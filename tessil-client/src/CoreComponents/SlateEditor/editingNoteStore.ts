/** Which note the map page's one editor has open, and where its caret goes. */
import { proxy, ref } from "valtio";
import type { RichTextDocument } from "../../stores/types";

/** Where the editor puts its caret when it opens: a range from the clicked point, or none. */
export type CARET = Range | null;

export interface EditingNoteStore {
  currentEditingNoteId: string | null;
  /** The caret the editor places once when it opens, then clears. */
  caretPosition: CARET;
  /**
   * Opens the note for editing; null ends editing. The document is accepted for the callers
   * that have it at hand: the editor reads the note's own record.
   */
  toggleEdit(id: string | null, document?: RichTextDocument | null, caretPosition?: CARET): void;
}

export const editingNoteStore: EditingNoteStore = proxy<EditingNoteStore>({
  currentEditingNoteId: null,
  caretPosition: null,
  toggleEdit(id, _document, caretPosition = null) {
    editingNoteStore.currentEditingNoteId = id;
    // A live DOM range: kept as it is, never wrapped by the store.
    editingNoteStore.caretPosition = caretPosition ? ref(caretPosition) : null;
  },
});
