/**
 * The note editor: the editable area mounted into the edited note, with its keys, slash
 * commands, paste and copy, and the highlight pop-up. Losing the focus finishes the edit.
 */
import { useCallback, useEffect, useMemo, useRef, useState, type ClipboardEvent, type FocusEvent as ReactFocusEvent, type KeyboardEvent, type MouseEvent } from "react";
import { Editor, Range } from "slate";
import { Editable, ReactEditor, useSlateStatic } from "slate-react";
import { toast } from "sonner";
import { useSnapshot } from "valtio";
import { RUNNING_IN_HOST } from "quillo-common-components";
import type { ItemData, ItemType, ParentType, RichTextDocument } from "../../stores/types";
import { generalStore } from "../../stores/generalStore";
import { themeStore } from "../../stores/themeStore";
import { readClipboardText, writeClipboardText } from "../../utils/host/services";
import { setNextStyleValue } from "../../utils/mapStoreFN/mapStoreFN_styles";
import { TextGradientColorSelection } from "../color-selector/TextGradientColorSelection";
import { findMatchingShortcut } from "../Hotkeys/arrangement";
import { useESC } from "../Hotkeys/keyListeners";
import { extractAndArrangeTemplateItems, extractTemplateAndSnippetByCommand } from "../Templates/templatesAndSnippets";
import { replaceBeforeCaret, snippetText, syncSelection, toggleColor } from "./editorCommands";
import { slateActions, type ActionEvent, type EditorState, type NoteProperties, type QueuedAction } from "./slateActions";
import { Elements, Leaf } from "./slateComponent";
import { matchesEditorKey, slateHotkeyTables, type ElementRenderArgs, type LeafRenderArgs } from "./slatetypes";
import { normaliseAndParseText, serializeToText, toggleMarkorNode } from "./slateUtils";

export interface SlateEditorProps {
  /** The note as captured when it was last drawn selected. */
  item: ItemData;
  itemRef: { current: HTMLElement | null };
  parentID: string;
  parentType: ParentType;
  containedInArea: string;
  noteType: ItemType;
  onFinishedEditing: () => void;
  readOnly: boolean;
  numberOfNotes: number;
}

/** How long a typed "/word" waits before it is looked up, in ms. */
export const SLASH_COMMAND_DELAY = 500;

/** The two keys that reach the map's shortcuts from inside a note (font size on macOS). */
const passesThrough = (event: KeyboardEvent) =>
  event.metaKey && event.altKey && (event.code === "Minus" || event.code === "Equal");

const renderElement = (props: ElementRenderArgs) => <Elements {...props} />;
const renderLeaf = (props: LeafRenderArgs) => <Leaf {...props} />;

export function SlateEditor(props: SlateEditorProps) {
  const { item, itemRef, parentID, parentType, containedInArea, noteType, numberOfNotes, onFinishedEditing } = props;
  const editor = useSlateStatic();
  const { modKey } = useSnapshot(generalStore).OS;
  const { defaultColor } = useSnapshot(themeStore);
  const tables = useMemo(() => slateHotkeyTables(modKey), [modKey]);
  const base = useRef<RichTextDocument | null>(item.content?.slateContent ?? null);
  const presave = useRef<QueuedAction[]>([]);
  const postsave = useRef<QueuedAction[]>([]);
  const slash = useRef<{ timer?: ReturnType<typeof setTimeout>; command: string }>({ command: "" });
  const finished = useRef(false);
  const [showColorPicker, setShowColorPicker] = useState(false);
  const pickerShown = useRef(false);
  const escape = useESC();

  const noteProps: NoteProperties = useMemo(
    () => ({ Note: item, NoteRef: itemRef, containedInArea, noteType, parentID, parentType, numberOfNotes }),
    [item, itemRef, containedInArea, noteType, parentID, parentType, numberOfNotes],
  );
  const editorState = (): EditorState => ({ editor, slateContent: base.current });

  const cancelSlash = () => {
    clearTimeout(slash.current.timer);
    slash.current.timer = undefined;
  };

  useEffect(() => {
    ReactEditor.focus(editor);
    return cancelSlash;
  }, [editor]);

  const runSlashCommand = () => {
    slash.current.timer = undefined;
    const { selection } = editor;
    if (!selection) return;
    const [leaf, path] = Editor.leaf(editor, selection.anchor);
    const before = leaf.text.slice(0, selection.anchor.offset);
    const entry = extractTemplateAndSnippetByCommand(slash.current.command);
    const start = before.lastIndexOf("/");
    if (!entry || start < 0) return;
    if (entry.type === "snippet") {
      const text = snippetText(entry.content.snippetText);
      if (text !== undefined) replaceBeforeCaret(editor, path, start, selection.anchor.offset, text);
      return;
    }
    replaceBeforeCaret(editor, path, start, selection.anchor.offset, "");
    ReactEditor.blur(editor);
    extractAndArrangeTemplateItems(slash.current.command);
  };

  /** A typed word that begins with "/" (re)starts the look-up timer. */
  const watchSlashCommand = (event: KeyboardEvent) => {
    const { selection } = editor;
    if (!selection || !Range.isCollapsed(selection)) return;
    const [leaf] = Editor.leaf(editor, selection.anchor);
    const typed = leaf.text.slice(0, selection.anchor.offset) + (event.key.length === 1 ? event.key : "");
    const word = typed.split(/\s+/).at(-1) ?? "";
    if (!word.startsWith("/")) return;
    cancelSlash();
    slash.current.command = word;
    slash.current.timer = setTimeout(runSlashCommand, SLASH_COMMAND_DELAY);
  };

  const queueAndBlur = (event: KeyboardEvent, action: (typeof tables.cSLATE_ACTION_HOTKEYS)[number]) => {
    const native = { shiftKey: event.shiftKey, ctrlKey: event.ctrlKey, metaKey: event.metaKey };
    const call = () => slateActions(native, action.action, noteProps, editorState());
    (action.presave ? presave : postsave).current.push(call);
    finishAndBlur();
  };

  /**
   * The editor's keys. Returns whether the key was handled here: the editing framework reads
   * a stopped propagation as handled, so its own keys (undo, redo, caret moves) need false.
   */
  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>): boolean => {
    if (!passesThrough(event)) event.stopPropagation();
    const { metaKey, ctrlKey, altKey, shiftKey } = event;
    // Every key acts on the caret the page shows: after a caret move the browser made itself,
    // the editor would otherwise still hold the caret from before it.
    if (!event.nativeEvent.isComposing) syncSelection(editor);
    if (!metaKey && !ctrlKey && !altKey) watchSlashCommand(event);
    if ((ctrlKey || metaKey) && event.key.toLowerCase() === "g") {
      event.preventDefault();
      pickerShown.current = true;
      setShowColorPicker(true);
      return true;
    }
    if (metaKey || ctrlKey || shiftKey || altKey) {
      const format = tables.cFORMATHOTKEYS.find((combo) => matchesEditorKey(event, combo));
      if (format) {
        event.preventDefault();
        toggleMarkorNode(editor, format.mark);
        return true;
      }
      const action = tables.cSLATE_ACTION_HOTKEYS.find((combo) => matchesEditorKey(event, combo));
      if (action) {
        event.preventDefault();
        queueAndBlur(event, action);
        return true;
      }
    }
    const styleShortcut = findMatchingShortcut("themeHotkeys", event.nativeEvent);
    if (styleShortcut) {
      event.preventDefault();
      styleShortcut.action(event.nativeEvent);
      finishAndBlur();
      return true;
    }
    if (event.key === "Escape") {
      escape.dispatch("slate Editor")(generalStore.mapID ?? "", item.itemId);
      finishAndBlur();
      return true;
    }
    if (event.key === "Tab") {
      event.preventDefault();
      setNextStyleValue(generalStore.mapID, "indentation", shiftKey ? "prev" : "next");
      return true;
    }
    return false;
  };

  /** Saves the edit once, unless the highlight pop-up is open. */
  const finish = (event: ActionEvent) => {
    if (pickerShown.current || finished.current) return;
    finished.current = true;
    cancelSlash();
    onFinishedEditing();
    slateActions(event, "save", noteProps, editorState(), postsave.current, presave.current);
    presave.current = [];
    postsave.current = [];
  };

  /** The editor's own finishing keys save at once: the focus loss that follows may never be reported. */
  const finishAndBlur = () => {
    finish({});
    ReactEditor.blur(editor);
  };

  /**
   * Every loss of the focus finishes the edit. Listened to in the capture phase: the editing
   * framework drops blur events that arrive while it is placing the page's selection, which
   * happens right after the editor opens and after each formatting key.
   */
  const onBlurCapture = (event: ReactFocusEvent<HTMLDivElement>) => {
    event.stopPropagation();
    finish(event.nativeEvent);
  };

  const handleSlateOnpaste = (event: ClipboardEvent<HTMLDivElement>) => {
    event.preventDefault();
    event.stopPropagation();
    const insert = (text: string) => {
      if (editor.selection && text) editor.insertFragment(normaliseAndParseText(text));
    };
    if (!RUNNING_IN_HOST) {
      insert(event.clipboardData.getData("text/plain"));
      return;
    }
    readClipboardText().then(insert, () => toast.info("data type not allowed"));
  };

  const handleCopyInEditMode = (event: ClipboardEvent<HTMLDivElement>) => {
    event.preventDefault();
    event.stopPropagation();
    syncSelection(editor);
    const { selection } = editor;
    if (!RUNNING_IN_HOST || !selection || Range.isCollapsed(selection)) return;
    void writeClipboardText(serializeToText(Editor.fragment(editor, selection))).catch(() => undefined);
  };

  const handleColorChangeComplete = useCallback((color: string) => toggleColor(editor, color), [editor]);
  const closeColorPicker = useCallback(() => {
    pickerShown.current = false;
    setShowColorPicker(false);
    ReactEditor.focus(editor);
  }, [editor]);

  const stop = (event: MouseEvent) => {
    event.stopPropagation();
  };

  return (
    <>
      <Editable
        className="note-editor"
        spellCheck={false}
        readOnly={props.readOnly}
        renderElement={renderElement}
        renderLeaf={renderLeaf}
        onKeyDown={onKeyDown}
        onBlurCapture={onBlurCapture}
        onPaste={handleSlateOnpaste}
        onCopy={handleCopyInEditMode}
        onCut={(event) => {
          // The framework cuts; the map's own cut must not see it.
          event.stopPropagation();
          return false;
        }}
        onClick={(event) => {
          event.stopPropagation();
          event.preventDefault();
        }}
        onMouseDown={stop}
        onDoubleClick={stop}
        style={{
          color: item.style?.textColor ?? defaultColor,
          width: "100%",
          height: "100%",
          fontSize: "inherit",
          lineHeight: 1.5,
          whiteSpace: "pre-wrap",
          wordBreak: "break-word",
          outline: "none",
        }}
      />
      {showColorPicker && <TextGradientColorSelection onColorChange={handleColorChangeComplete} handleCloseModal={closeColorPicker} />}
    </>
  );
}
