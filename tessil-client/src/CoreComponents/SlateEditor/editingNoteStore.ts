/** Which note the map page's one editor has open, and where its caret goes. */
import { proxy } from "valtio";
import type { RichTextDocument } from "../../stores/types";

export interface EditingNoteStore {
  currentEditingNoteId: string | null;
  document: RichTextDocument | null;
  caretPosition: unknown;
  /** Opens the note for editing; null ends editing. */
  toggleEdit(id: string | null, document?: RichTextDocument | null, caretPosition?: unknown): void;
}

export const editingNoteStore: EditingNoteStore = proxy<EditingNoteStore>({
  currentEditingNoteId: null,
  document: null,
  caretPosition: undefined,
  toggleEdit(id, document = null, caretPosition) {
    editingNoteStore.currentEditingNoteId = id;
    editingNoteStore.document = id ? document : null;
    editingNoteStore.caretPosition = caretPosition;
  },
});
