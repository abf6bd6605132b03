/**
 * The stored rich-text document, element by element. These types narrow the store's
 * `RichTextDocument` (stores/types/richText): the same records, read with their fields named.
 * They are also the editing framework's node types, so its operations type-check against them.
 */
import type { ReactNode } from "react";
import type { BaseEditor } from "slate";
import type { HistoryEditor } from "slate-history";
import type { ReactEditor } from "slate-react";
import type { OpenGraphData, RichTextElement } from "../../stores/types";

/** A text leaf and its marks. An absent mark and a mark set to false mean the same. */
export type CustomText = {
  text: string;
  isBold?: boolean;
  isItalic?: boolean;
  isUnderlined?: boolean;
  isStrikeThrough?: boolean;
  /** Declared as a flag by older writers, but holds a CSS colour: the leaf's text colour. */
  highlight?: boolean | string;
};
export type FormatedText = CustomText;

/** The four boolean marks that keys and whole-note formatting set. */
export type BooleanMark = "isBold" | "isItalic" | "isUnderlined" | "isStrikeThrough";

/** One field of a text leaf. */
export type Mark = keyof CustomText;
export type NoteFormateValue = keyof CustomText;

/** Inline, the only inline type. Whole-note formatting also writes its marks onto it. */
export type LinkElement = {
  type: "Link";
  url: string;
  children: CustomText[];
} & Partial<Record<BooleanMark, boolean>>;

export type ParagraphElement = {
  type: "Paragraph";
  children: (CustomText | LinkElement)[];
};

/** Drawn like a paragraph; nothing creates it. */
export type DefaultElement = {
  type: "Default";
  children: CustomText[];
};

/** A picture: `url` may be a `data:` address; its one leaf ("images") is never shown. */
export type ImageElement = {
  type: "Image";
  url: string;
  alt?: string;
  children: CustomText[];
};

/** A link button's only block; the button keeps its metadata in the item's content. */
export type ButtonElement = {
  type: "Button";
  url: string;
  ogData?: OpenGraphData;
  loading?: boolean;
  children: CustomText[];
};

export type CustomElement = ParagraphElement | DefaultElement | ImageElement | LinkElement | ButtonElement;
export type CustomElementType = CustomElement["type"];

/** A document as the editor holds it. Stored documents may carry other block types (see `Elements`). */
export type SlateDocument = CustomElement[];

/** The editing framework's element rendering arguments. */
export interface ElementRenderArgs {
  attributes: Record<string, unknown>;
  children: ReactNode;
  /** Stored documents may hold block types beyond `CustomElement` (a snippet's "paragraph"). */
  element: CustomElement | RichTextElement;
}

/** The editing framework's leaf rendering arguments. */
export interface LeafRenderArgs {
  attributes: Record<string, unknown>;
  children: ReactNode;
  leaf: CustomText;
  text?: CustomText;
}

declare module "slate" {
  interface CustomTypes {
    Editor: BaseEditor & ReactEditor & HistoryEditor;
    Element: CustomElement;
    Text: CustomText;
  }
}

/** What a key of the editor asks for once the edit is finished (or, for a split, before the save). */
export type TSlateAction = "SplitNote" | "NewNote" | "ExitEditMode" | "save" | "TaskNote" | "Headline";

/** Modifiers held exactly; a key matches only with these and no others. */
export interface EditorKeyCombo {
  ctrl: boolean;
  meta: boolean;
  shift: boolean;
  alt: boolean;
  /** The physical key (`KeyboardEvent.code`), so letters match in either case. */
  code: string;
}

export interface SlateActionHotkey extends EditorKeyCombo {
  action: Exclude<TSlateAction, "save">;
  /** Runs before the save (the split) rather than after it. */
  presave: boolean;
}

export interface FormatHotkey extends EditorKeyCombo {
  mark: BooleanMark;
}

/** The editor's key tables for a command modifier ("Control", or "meta" on macOS). */
export function slateHotkeyTables(modKey: string): {
  cSLATE_ACTION_HOTKEYS: readonly SlateActionHotkey[];
  cFORMATHOTKEYS: readonly FormatHotkey[];
} {
  const meta = modKey.toLowerCase() === "meta";
  const combo = (mod: boolean, shift: boolean, alt: boolean, code: string): EditorKeyCombo => ({
    ctrl: mod && !meta,
    meta: mod && meta,
    shift,
    alt,
    code,
  });
  return {
    cSLATE_ACTION_HOTKEYS: [
      { ...combo(true, false, false, "KeyS"), action: "SplitNote", presave: true },
      { ...combo(true, false, false, "Enter"), action: "NewNote", presave: false },
      { ...combo(true, true, false, "Enter"), action: "NewNote", presave: false },
      { ...combo(false, true, false, "Enter"), action: "NewNote", presave: false },
      { ...combo(false, false, true, "Enter"), action: "ExitEditMode", presave: false },
      { ...combo(true, false, true, "KeyA"), action: "TaskNote", presave: false },
      { ...combo(true, false, true, "KeyH"), action: "Headline", presave: false },
    ],
    cFORMATHOTKEYS: [
      { ...combo(true, false, false, "KeyB"), mark: "isBold" },
      { ...combo(true, false, false, "KeyI"), mark: "isItalic" },
      { ...combo(true, false, false, "KeyU"), mark: "isUnderlined" },
    ],
  };
}

/** Whether the key event holds exactly the combination's modifiers and is its key. */
export const matchesEditorKey = (
  event: Pick<KeyboardEvent, "ctrlKey" | "metaKey" | "shiftKey" | "altKey" | "code">,
  combo: EditorKeyCombo,
): boolean =>
  event.code === combo.code &&
  event.ctrlKey === combo.ctrl &&
  event.metaKey === combo.meta &&
  event.shiftKey === combo.shift &&
  event.altKey === combo.alt;
