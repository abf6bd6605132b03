import { describe, expect, it } from "vitest";
import { createEditor, Editor, Node, Transforms } from "slate";
import { HistoryEditor, withHistory } from "slate-history";
import { SPACE_HISTORY_DELAY, withSpacebarHistory } from "./EditingNoteUtils";

/** An editor on one empty paragraph whose blank rule reads a fake clock. */
function setup() {
  const clock = { now: 5_000 };
  const editor = withSpacebarHistory(withHistory(createEditor()), () => clock.now);
  editor.children = [{ type: "Paragraph", children: [{ text: "" }] }];
  Transforms.select(editor, Editor.end(editor, []));
  editor.history = { undos: [], redos: [] };
  /** Types key by key, each in its own turn of the script loop, as a user does. */
  const type = async (text: string) => {
    for (const character of text) {
      editor.insertText(character);
      await Promise.resolve();
    }
  };
  return { clock, editor, type, text: () => Node.string(editor) };
}

describe("withSpacebarHistory", () => {
  it.each([
    ["a blank over the delay after the last checkpoint starts a new batch", SPACE_HISTORY_DELAY + 1, " alpha"],
    ["a blank within the delay joins the running batch", SPACE_HISTORY_DELAY - 1, ""],
  ])("%s", async (_name, pause, afterUndo) => {
    const { clock, editor, type, text } = setup();
    // The first blank is a checkpoint: the time starts at 0.
    await type(" alpha");
    clock.now += pause;
    await type(" beta");
    HistoryEditor.undo(editor);
    expect(text()).toBe(afterUndo);
  });

  it("measures from the last checkpoint blank, not from the last key", async () => {
    const { clock, editor, type, text } = setup();
    await type(" one");
    clock.now += 600;
    await type(" two"); // within the delay: no checkpoint
    clock.now += 600;
    await type(" three"); // 1200 ms after the checkpoint: a new batch
    HistoryEditor.undo(editor);
    expect(text()).toBe(" one two");
  });
});
