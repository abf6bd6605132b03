/**
 * The stored rich-text document, element by element. These types narrow the store's
 * `RichTextDocument` (stores/types/richText): the same records, read with their fields named.
 * They are also the editing framework's node types, so its operations type-check against them.
 */
import type { ReactNode } from "react";
import type { BaseEditor } from "slate";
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
    Editor: BaseEditor;
    Element: CustomElement;
    Text: CustomText;
  }
}
