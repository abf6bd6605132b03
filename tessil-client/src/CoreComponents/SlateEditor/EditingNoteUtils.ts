/** The note editor's history extension: a pause before a blank starts a new undo batch. */
import { HistoryEditor } from "slate-history";

/** A blank typed this long (ms) after the last checkpoint blank starts a new undo batch. */
export const SPACE_HISTORY_DELAY = 1000;

/**
 * Replaces the editor's text insertion: a typed " " more than `SPACE_HISTORY_DELAY` after the
 * last checkpoint starts a new batch and becomes the checkpoint. Everything else follows the
 * history's own merging rule. The checkpoint belongs to the editor, which lives as long as
 * the page, so loading another note does not reset it; it starts at 0.
 */
export function withSpacebarHistory<T extends HistoryEditor>(editor: T, now: () => number = Date.now): T {
  const { insertText } = editor;
  let checkpoint = 0;
  editor.insertText = (text, options) => {
    const time = now();
    if (text === " " && time - checkpoint > SPACE_HISTORY_DELAY) {
      checkpoint = time;
      HistoryEditor.withNewBatch(editor, () => insertText(text, options));
      return;
    }
    insertText(text, options);
  };
  return editor;
}
