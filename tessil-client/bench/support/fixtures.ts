import { ItemClass } from "../../src/CoreComponents/Item/noteUtils";
import { StackObj } from "../../src/CoreComponents/stacks/stackUtils";
import type { ItemData, RichTextDocument, StackData } from "../../src/stores/types";

const paragraph = (text: string) => ({ type: "Paragraph", children: [{ text }, { text: " bold", bold: true }] });

/** A note with a style and a three-paragraph document. */
export function richNote(n: number): ItemData {
  const doc: RichTextDocument = [
    paragraph(`Note ${n}: the first paragraph of a realistic length for a map note.`),
    paragraph("A second paragraph that carries a little more text than the first one does."),
    paragraph("And a closing line."),
  ];
  return new ItemClass({
    slateContent: doc,
    text: doc.map((block) => block.children.map((c) => ("text" in c ? c.text : "")).join("")).join("\n"),
    style: {
      border: { thickness: "_2", color: "#3050d6", isSquared: true },
      fontSize: 14,
      textAlignment: "left",
      formattingOfTheEntireNote: { isBold: true },
    },
  });
}

export function stackOf(items: number, x = 0): StackData {
  return new StackObj({ x, y: 0 }, undefined, Array.from({ length: items }, (_, i) => richNote(i)));
}
