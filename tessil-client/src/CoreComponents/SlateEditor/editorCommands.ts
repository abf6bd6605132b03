/** Changes the live editor makes at its selection: colouring text and inserting a snippet. */
import { Editor, Range, Text, Transforms, type Path } from "slate";
import { ReactEditor } from "slate-react";
import { logger, parseCappedJson } from "quillo-common-components";

/**
 * Sets `highlight` on every selected text leaf, split at the selection's edges so only the
 * selected characters change. A caret colours only an empty leaf (the text typed there next).
 */
export function toggleColor(editor: Editor, color: string): void {
  const { selection } = editor;
  if (!selection) return;
  if (Range.isCollapsed(selection)) {
    const [leaf, path] = Editor.leaf(editor, selection.anchor);
    if (leaf.text === "") Transforms.setNodes(editor, { highlight: color }, { at: path });
    return;
  }
  Transforms.setNodes(editor, { highlight: color }, { match: Text.isText, split: true });
}

const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null;

/** A leaf's text; an element's children's texts joined by line feeds. */
function nodeText(node: unknown): string {
  if (!isRecord(node)) return "";
  if (Array.isArray(node.children)) return node.children.map(nodeText).join("\n");
  return typeof node.text === "string" ? node.text : "";
}

/** A snippet's stored document as the text it inserts; undefined when it is not a block list. */
export function snippetText(stored: unknown): string | undefined {
  const document = typeof stored === "string" ? parseCappedJson(stored) : undefined;
  if (!Array.isArray(document) || !document.every(isRecord)) {
    logger.error("A snippet's text is not a document; nothing inserted");
    return undefined;
  }
  return document.map(nodeText).join("\n");
}

/** Replaces the leaf's text from `from` to the caret with `text`, the caret after it. */
export function replaceBeforeCaret(editor: Editor, path: Path, from: number, to: number, text: string): void {
  Transforms.delete(editor, { at: { anchor: { path, offset: from }, focus: { path, offset: to } } });
  if (text) Transforms.insertText(editor, text, { at: { path, offset: from } });
  Transforms.select(editor, { path, offset: from + text.length });
}

/**
 * Brings the page's selection into the editor at once. The editing framework follows the
 * page's selection after a short throttle, so a key pressed right after a caret move or a
 * select-all would otherwise act on the selection before it.
 */
export function syncSelection(editor: Editor): void {
  const dom = window.getSelection();
  if (!dom || dom.rangeCount === 0 || !dom.anchorNode || !ReactEditor.hasDOMNode(editor, dom.anchorNode)) return;
  const range = ReactEditor.toSlateRange(editor, dom, { exactMatch: false, suppressThrow: true });
  if (range && !(editor.selection && Range.equals(range, editor.selection))) Transforms.select(editor, range);
}
