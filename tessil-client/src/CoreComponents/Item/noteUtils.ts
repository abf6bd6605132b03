import type { ConnectionID, Indentation, ItemData, ItemType, ParentType, RichTextDocument, Style } from "../../stores/types";
import { cNoteConfig, imageTag } from "../../stores/constants";
import { createNewItemId } from "../../utils/mapStoreFN/mapStoreFN_items";
import { recordFactory } from "../../utils/factoryFunctions/recordFactory";
import { deepClone } from "../../utils/helpers/deepClone";
import { asImmutable, isImmutable } from "../../utils/helpers/immutable";
import { serializeSlateToText } from "../SlateEditor/slateUtils";

/** The argument record of the item factory. */
export interface ItemClasConstructor {
  newNote?: boolean;
  slateContent?: RichTextDocument | null;
  type?: ItemData["type"];
  noteID?: string;
  style?: Style;
  parenType?: ParentType;
  itemType?: ItemType;
  text?: string | null;
  connections?: ConnectionID[];
  /** Accepted and ignored: whether a note opens for editing is decided when it is drawn. */
  shouldEnterEditModeAfterCreation?: boolean;
}

/** The item factory that every creator of a note, image or link button uses. */
export const ItemClass = recordFactory(
  ({
    newNote = false,
    slateContent = null,
    type = "Note",
    noteID,
    style = {},
    parenType = "STACK",
    itemType = "Default",
    text = null,
    connections = [],
  }: ItemClasConstructor = {}): ItemData =>
    ({
      itemId: noteID ?? createNewItemId(parenType, itemType),
      type,
      connections,
      content: { slateContent: asImmutable(slateContent), textContent: type === "Image" ? imageTag : text },
      lastInteraction: new Date(),
      position: { x: 0, y: 0 },
      style: { customWidth: cNoteConfig.WIDTH, ...style },
      delete: false,
      newNote,
      role: itemType,
    }) as ItemData,
);

/**
 * Replaces a note's document as a whole with an immutable copy of `newValue`, and its plain
 * text with it. The note is a draft the caller owns (items in the store are immutable, see
 * entityValues): its `content` is replaced, never written into.
 */
export function updateNoteContent(note: ItemData, newValue: RichTextDocument): void {
  note.content = {
    ...note.content,
    slateContent: asImmutable(isImmutable(newValue) ? newValue : deepClone(newValue)),
    textContent: serializeSlateToText(newValue),
  } as ItemData["content"];
}

/** Where a note dropped on a target lands: the upper zone reaches 20 px below its middle. */
export function calculateDropZone(target: Pick<DOMRect, "top" | "height">, pointer: { y: number }): "above" | "below" {
  return pointer.y < target.top + target.height / 2 + 20 ? "above" : "below";
}

const LEVELS = ["_0", "_1", "_2", "_3", "_4", "_5", "_6", "_7"] as const satisfies readonly Indentation[];

/**
 * The indentation a dropped note takes: none without Shift; with Shift, the target's width in
 * seven sections from its left edge, one level per section, `_7` at or past the right edge.
 */
export function calculateIndentationZone(target: Pick<DOMRect, "left" | "width">, pointerX: number, shift: boolean): Indentation {
  if (!shift) return "_0";
  const section = Math.floor(target.width / 7);
  if (section <= 0) return "_0";
  const level = Math.floor((pointerX - target.left) / section);
  return LEVELS[Math.min(7, Math.max(0, level))]!;
}
