/** Page side of the persistence benchmark: the map content it stores. */
import type { ItemData } from "../../src/stores/types";
import { note, stack } from "../../src/test/mapFixture";

/** A map content of `stacks` stacks holding `items` notes in all, each with a styled two-paragraph document. */
export function buildContent(stacks: number, items: number) {
  const richNote = (i: number): ItemData => ({
    ...note(`item_${i}:STACK-Default`),
    lastInteraction: new Date(),
    style: { customWidth: 250, fontSize: 14, border: { thickness: "_2", color: "#3050d6" } },
    content: {
      slateContent: [
        { type: "Paragraph", children: [{ text: `Note ${i}: ` + "a line of text in a note on the map. ".repeat(8) }] },
        { type: "Paragraph", children: [{ text: "a second paragraph ".repeat(10) }] },
      ],
      textContent: `Note ${i}`,
    },
  });
  return {
    stacks: Array.from({ length: stacks }, (_, s) => ({
      ...stack(
        `stack_${s}`,
        Array.from({ length: Math.floor(items / stacks) + (s < items % stacks ? 1 : 0) }, (_, k) => richNote(s * 10 + k)),
        s * 10,
        s * 5,
      ),
      lastInteraction: new Date(),
    })),
    areas: [],
    connections: [],
    previews: [],
  };
}
