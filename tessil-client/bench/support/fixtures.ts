import { ItemClass } from "../../src/CoreComponents/Item/noteUtils";
import { StackObj } from "../../src/CoreComponents/stacks/stackUtils";
import type { AreaData, ConnectionData, ItemData, RichTextDocument, StackData } from "../../src/stores/types";
import { area, connection, end } from "../../src/test/mapFixture";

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

/**
 * A large piece of map content: 200 stacks of 10 notes on a grid of 20 columns, 10 areas each
 * enclosing 5 of them, and 100 connections between the first notes of neighbouring stacks.
 */
export function largeContent(): { stacks: StackData[]; areas: AreaData[]; connections: ConnectionData[] } {
  const stacks = Array.from({ length: 200 }, (_, i) => {
    const stack = stackOf(10, (i % 20) * 300);
    stack.position = { x: (i % 20) * 300, y: Math.floor(i / 20) * 900 };
    return stack;
  });
  const areas = Array.from({ length: 10 }, (_, a) => {
    const enclosed = stacks.slice(a * 5, a * 5 + 5);
    for (const stack of enclosed) stack.isContainedInArea = `area_${a}`;
    return area(`area_${a}`, { x: a * 1500, y: -10, width: 1500, height: 900, stacks: enclosed.map((s) => s.stackId) });
  });
  const connections = Array.from({ length: 100 }, (_, c) => {
    const [a, b] = [stacks[2 * c]!, stacks[2 * c + 1]!];
    const id = `connection_${c}`;
    a.items[0]!.connections = [id];
    b.items[0]!.connections = [id];
    return connection(id, end(a.items[0]!.itemId, a.stackId), end(b.items[0]!.itemId, b.stackId));
  });
  return { stacks, areas, connections };
}
