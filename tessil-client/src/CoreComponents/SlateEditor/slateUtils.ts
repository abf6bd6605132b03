import type { RichTextDocument, RichTextNode } from "../../stores/types";

const nodeText = (node: RichTextNode): string =>
  "children" in node && Array.isArray(node.children)
    ? node.children.map(nodeText).join("")
    : typeof node.text === "string"
      ? node.text
      : "";

/**
 * The plain text of a document: the texts of each top-level block's leaves (through inline
 * links) joined without separator, the blocks joined by a line feed; "" for none.
 */
export function serializeSlateToText(slateContent: RichTextDocument | null | undefined): string {
  return (slateContent ?? []).map(nodeText).join("\n");
}
