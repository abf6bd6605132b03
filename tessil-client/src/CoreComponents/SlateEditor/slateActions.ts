/**
 * Finishing an edit of a note: what reaches the open map's content and its history when the
 * editor loses the focus, and the actions that the editor's keys queue before or after that
 * save. Everything a finish causes lands in one history step.
 */
import { Editor, Node, Point, Range, Transforms, type Descendant } from "slate";
import type { ItemData, ItemType, ParentType, RichTextDocument } from "../../stores/types";
import { updateItem } from "../../stores/entityValues";
import { generalStore } from "../../stores/generalStore";
import { creatingAreaMode } from "../../stores/modeStore";
import { addNoteToStack } from "../../utils/mapStoreFN/mapStoreFN_itemInsert";
import { trackDeletedData } from "../../utils/mapStoreFN/trackingChanges";
import { deepClone } from "../../utils/helpers/deepClone";
import { TessilAction, recordOf, type TAction } from "../CMS/actions";
import { addToStep, inOneStep } from "../CMS/historySteps";
import { getConnectionData, getStackData } from "../CMS/lookups";
import { deleteArea, removeAreaTitleNote, removeNoteOrStack } from "../CMS/removal";
import { handleStyleAction } from "../CMS/styleActions";
import { handleChangeTextAndNoteWidth } from "../CMS/textCommit";
import { updateAreaOnNoteEdit } from "../Areas/areaGrowth";
import { createStackInArea } from "../stacks/createStackInArea";
import { ItemClass } from "../Item/noteUtils";
import type { TSlateAction } from "./slatetypes";

/** The edited note as the actions see it. */
export interface NoteProperties {
  /** The note as captured when it was last drawn selected: read-only. */
  Note: ItemData;
  NoteRef: { current: HTMLElement | null };
  /** The area holding the note's stack, or "none". */
  containedInArea: string;
  noteType: ItemType;
  parentID: string;
  parentType: ParentType;
  numberOfNotes: number;
}

/** The page's editor and the document the note had when its editing began (null: none). */
export interface EditorState {
  editor: Editor;
  slateContent: RichTextDocument | null;
}

/** The event that ends an edit or runs an action: only its modifier keys are read. */
export type ActionEvent = Pick<KeyboardEvent, "shiftKey" | "ctrlKey" | "metaKey"> | object;

/** A deferred call of `slateActions`, queued by an editor key. */
export type QueuedAction = () => void;

const mapId = () => generalStore.mapID;

/** The concatenated text of every leaf is empty: blanks and line feeds count as content. */
export const isDocumentEmpty = (document: readonly Descendant[]): boolean => document.every((node) => Node.string(node) === "");

/** Deep value comparison of two JSON documents: blocks, leaves, texts and marks. */
export function sameDocument(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
  if (Array.isArray(a) !== Array.isArray(b)) return false;
  const keysA = Object.keys(a);
  if (keysA.length !== Object.keys(b).length) return false;
  return keysA.every((key) => Object.hasOwn(b, key) && sameDocument((a as Record<string, unknown>)[key], (b as Record<string, unknown>)[key]));
}

/** An emptied note of a stack goes, with its stack when it was the only note. */
function removeEmptiedStackNote({ Note, parentID }: NoteProperties): TAction[] {
  const removed = removeNoteOrStack(parentID, [Note.itemId], { isNewStack: Note.newNote });
  if (!removed) return [];
  // A periodic save may already have sent the stack: without this it would come back.
  if (removed.deleteType === "Stack") trackDeletedData("stacks", parentID, mapId() ?? undefined);
  return Note.newNote ? [] : removed.actions;
}

/** An emptied title: a new headline takes its area along (unrecorded), any other title just goes. */
function removeEmptiedTitle({ Note, parentID }: NoteProperties): TAction[] {
  if (Note.role === "headline" && Note.newNote) {
    const removedStacks = new Map();
    if (!deleteArea(parentID, removedStacks)) return [];
    const id = mapId() ?? undefined;
    trackDeletedData("areas", parentID, id);
    for (const stackId of removedStacks.keys()) trackDeletedData("stacks", stackId, id);
    return [];
  }
  const removed = removeAreaTitleNote(parentID);
  return removed && !Note.newNote ? [removed.action] : [];
}

/** A new note made connected from another note records the connection with its first save. */
function newNoteConnections(Note: ItemData): TAction[] {
  if (!Note.newNote || !Note.connections?.length) return [];
  const actions: TAction[] = [];
  for (const connectionId of Note.connections) {
    const { connection } = getConnectionData(connectionId);
    const { stack } = connection ? getStackData(connection.from.parentID) : { stack: undefined };
    if (!connection || !stack) continue;
    const from = stack.items.find((item) => item.itemId === connection.from.nodeId);
    if (!from) continue;
    const before = recordOf(stack);
    const listed = from.connections ?? [];
    if (!listed.includes(connectionId)) {
      updateItem(stack, from.itemId, (item) => ({ ...item, connections: [...listed, connectionId], lastInteraction: new Date() }));
    }
    actions.push(new TessilAction("STACK", "New Note", before, recordOf(stack)));
    actions.push(new TessilAction("CONNECTION", "New Note", null, recordOf(connection)));
  }
  return actions;
}

/**
 * What the finished edit does to the open map, in place; its history records. An emptied
 * note is removed, a changed one committed, the area around its stack grows, and a new
 * note's connection is recorded. Content removed elsewhere meanwhile is left alone.
 */
export function onFinishEditing(noteProps: NoteProperties, { editor, slateContent }: EditorState): TAction[] {
  const { Note, parentID, parentType, containedInArea } = noteProps;
  const document = editor.children;
  const actions: TAction[] = [];
  if (isDocumentEmpty(document)) {
    actions.push(...(parentType === "AREA" ? removeEmptiedTitle(noteProps) : removeEmptiedStackNote(noteProps)));
  } else {
    const changed = slateContent === null || !sameDocument(document, slateContent);
    const committed = changed || !Note.content.textContent;
    if (committed) {
      const copy = deepClone(document) as unknown as RichTextDocument;
      actions.push(...handleChangeTextAndNoteWidth(parentID, { contentID: Note.itemId, parentType }, copy).actions);
    }
    if (containedInArea && containedInArea !== "none") {
      actions.push(...updateAreaOnNoteEdit(containedInArea, parentID, { addToEncompassingStack: Note.newNote, textChanged: committed }).actions);
    }
  }
  actions.push(...newNoteConnections(Note));
  return actions;
}

/** The save proper: the finish's records as one history step (none when there are none). */
export function saveItemChanges(noteProps: NoteProperties, currentEditor: EditorState): void {
  inOneStep(() => addToStep(onFinishEditing(noteProps, currentEditor)));
}

/**
 * The split (before the save): the text from the caret (or the selection) on leaves the note
 * and, once the event is over, becomes a new note right below it. A split that would leave
 * the note empty, or in an area's title, is refused: the text stays where it is.
 */
function splitNote({ Note, parentID, parentType }: NoteProperties, { editor }: EditorState): void {
  const selection = editor.selection;
  if (!selection || parentType !== "STACK") return;
  const start = Editor.start(editor, []);
  const end = Editor.end(editor, []);
  const range: Range = Range.isCollapsed(selection) ? { anchor: selection.anchor, focus: end } : selection;
  if (Range.isCollapsed(range)) return;
  const [from, to] = Range.edges(range);
  if (Point.equals(from, start) && Point.equals(to, end)) return;
  const fragment = deepClone(Editor.fragment(editor, range)) as unknown as RichTextDocument;
  Transforms.delete(editor, { at: range });
  const map = mapId();
  setTimeout(() => {
    addNoteToStack(parentID, ItemClass({ newNote: true, slateContent: fragment }), map, Note.itemId, { addPos: "bottom", selecteNote: "single" });
  }, 0);
}

const modifiers = (event: ActionEvent) => {
  const keys = event as Partial<Pick<KeyboardEvent, "shiftKey" | "ctrlKey" | "metaKey">>;
  return { shift: keys.shiftKey === true, mod: keys.ctrlKey === true || keys.metaKey === true };
};

/** A new empty note beside the edited one, or a stack in a still-new title's area. */
function newNote(event: ActionEvent, { Note, parentID, parentType, noteType }: NoteProperties, { editor }: EditorState): void {
  if (isDocumentEmpty(editor.children)) return;
  if (Note.newNote && parentType === "AREA") {
    createStackInArea(Note.itemId, parentID, mapId());
    return;
  }
  if (noteType !== "Default") return;
  const { shift, mod } = modifiers(event);
  addNoteToStack(parentID, ItemClass({ newNote: true }), mapId(), Note.itemId, {
    addPos: shift && mod ? "top" : "bottom",
    selecteNote: "single",
    inheritSiblingStyle: !(shift && !mod),
  });
}

/**
 * Runs one action of the editor, then the given callbacks in order, then ends the
 * area-creation mode. "save" runs the queued pre-save calls first.
 */
export function slateActions(
  event: ActionEvent,
  action: TSlateAction,
  noteProps: NoteProperties,
  currentEditor: EditorState,
  callbacks: readonly QueuedAction[] = [],
  presaveFnActions: readonly QueuedAction[] = [],
): void {
  switch (action) {
    case "save":
      for (const call of presaveFnActions) call();
      saveItemChanges(noteProps, currentEditor);
      break;
    case "SplitNote":
      splitNote(noteProps, currentEditor);
      break;
    case "NewNote":
      newNote(event, noteProps, currentEditor);
      break;
    case "TaskNote":
      handleStyleAction({ style: { isTask: !noteProps.Note.style?.isTask } });
      break;
    case "Headline":
      handleStyleAction({ style: { fontSize: 28, textColor: "#fff", formattingOfTheEntireNote: { isBold: true } }, ops: { override: true } });
      break;
    case "ExitEditMode":
      break;
  }
  for (const call of callbacks) call();
  if (creatingAreaMode.isActive) creatingAreaMode.reset();
}
