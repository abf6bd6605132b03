/**
 * The stored form of a note's rich text: a list of blocks, each with children that are
 * blocks or text leaves. Blocks and leaves carry further fields of their own kind.
 */
export interface RichTextLeaf {
  text: string;
  [mark: string]: unknown;
}

export interface RichTextElement {
  type: string;
  children: RichTextNode[];
  [field: string]: unknown;
}

export type RichTextNode = RichTextElement | RichTextLeaf;

/** A note's document: its top-level blocks. */
export type RichTextDocument = RichTextElement[];
