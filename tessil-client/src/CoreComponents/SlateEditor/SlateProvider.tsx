/**
 * The map page's one note editor. It is made once and reused: whenever the edited note named
 * in `editingNoteStore` changes, the note's captured document is loaded into it and the
 * editor component is mounted into that note's anchor element through a portal.
 */
import { useContext, useEffect, useMemo, useState } from "react";
import { createPortal } from "react-dom";
import { createEditor, Editor, Node, Text, type Descendant, type Path } from "slate";
import { withHistory } from "slate-history";
import { Slate, withReact } from "slate-react";
import { subscribe } from "valtio";
import { selectedContentRef, type SelectedNodeAndProps } from "../../stores/selectedContentRef";
import { deepClone } from "../../utils/helpers/deepClone";
import { extractTypeAndParentFromItemID } from "../../utils/mapStoreFN/mapStoreFN_items";
import { ConnectedNodesContext } from "../Connections/ConnectionContext";
import { withSpacebarHistory } from "./EditingNoteUtils";
import { editingNoteStore, type CARET } from "./editingNoteStore";
import { SlateEditor, type SlateEditorProps } from "./SlateEditor";
import { slateInitialValue } from "./slateUtils";

/** The page's editor: links are its only inline elements; nothing is void. */
export function createNoteEditor(): Editor {
  const editor = withSpacebarHistory(withHistory(withReact(createEditor())));
  const { isInline } = editor;
  editor.isInline = (element) => element.type === "Link" || isInline(element);
  return editor;
}

/** The first leaf whose text is the clicked text node's, at the clicked offset; else none. */
function caretPoint(editor: Editor, caret: CARET): { path: Path; offset: number } | undefined {
  if (!caret) return undefined;
  const clicked = caret.endContainer.textContent ?? "";
  for (const [leaf, path] of Node.texts(editor)) {
    if (Text.isText(leaf) && leaf.text === clicked) return { path, offset: Math.min(caret.startOffset, leaf.text.length) };
  }
  return undefined;
}

/** Replaces the editor's document with a copy of the note's, places the caret and forgets the editor's history. */
function loadDocument(editor: Editor, record: SelectedNodeAndProps, caret: CARET): void {
  const document = Array.isArray(record.slateContentRef) && record.slateContentRef.length ? record.slateContentRef : slateInitialValue();
  editor.children = deepClone(document) as unknown as Descendant[];
  const point = caretPoint(editor, caret) ?? Editor.end(editor, []);
  editor.selection = { anchor: point, focus: point };
  editor.history = { undos: [], redos: [] };
  editor.marks = null;
  editor.onChange();
}

/** How many frames a named note may take to be drawn selected and captured. */
const CAPTURE_WAIT_FRAMES = 10;

interface Shown {
  props: SlateEditorProps;
  anchor: HTMLElement;
}

function editorProps(record: SelectedNodeAndProps): SlateEditorProps | undefined {
  const note = record.note;
  if (!note) return undefined;
  return {
    item: note,
    itemRef: { current: record.ref },
    parentID: record.parentId,
    parentType: record.parentType,
    containedInArea: record.isContainedInArea ?? "none",
    noteType: extractTypeAndParentFromItemID(note.itemId).itemType,
    onFinishedEditing: () => editingNoteStore.toggleEdit(null),
    readOnly: false,
    numberOfNotes: 1,
  };
}

export function SlateProvider() {
  const redraw = useContext(ConnectedNodesContext);
  const editor = useMemo(createNoteEditor, []);
  const initialValue = useMemo(() => slateInitialValue() as Descendant[], []);
  const [shown, setShown] = useState<Shown | null>(null);

  useEffect(() => {
    let loaded: string | null = null;
    let retry = 0;
    let frames = 0;
    const load = () => {
      const id = editingNoteStore.currentEditingNoteId;
      if (id === loaded) return;
      cancelAnimationFrame(retry);
      const record = id ? selectedContentRef.getNodeWithID("Note", id) : undefined;
      const anchor = record?.ref.querySelector<HTMLElement>("#EditorAnchor");
      const props = record && editorProps(record);
      if (id && (!record || !anchor || !props) && frames < CAPTURE_WAIT_FRAMES) {
        // A note named as it is first drawn is captured once it is drawn selected.
        frames += 1;
        retry = requestAnimationFrame(load);
        return;
      }
      loaded = id;
      frames = 0;
      if (!record || !anchor || !props) {
        setShown(null);
        return;
      }
      loadDocument(editor, record, editingNoteStore.caretPosition);
      setShown({ props, anchor });
    };
    load();
    const unsubscribe = subscribe(editingNoteStore, () => {
      frames = 0;
      load();
    });
    return () => {
      cancelAnimationFrame(retry);
      unsubscribe();
    };
  }, [editor]);

  // Connections follow the note while it grows as it is typed into.
  useEffect(() => {
    if (!shown) return;
    const observer = new ResizeObserver(() => redraw());
    observer.observe(shown.anchor);
    return () => observer.disconnect();
  }, [shown, redraw]);

  return (
    <Slate editor={editor} initialValue={initialValue}>
      {shown && createPortal(<SlateEditor key={shown.props.item.itemId} {...shown.props} />, shown.anchor, shown.props.item.itemId)}
    </Slate>
  );
}
