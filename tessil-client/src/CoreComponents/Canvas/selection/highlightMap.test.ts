import { beforeAll, beforeEach, describe, expect, it } from "vitest";
import { settle, startPage } from "../../../test/freshStores";
import { area, note, preview, stack } from "../../../test/mapFixture";
import type { SelectedContent } from "../../../stores/selectionStore";

/* s1 [a1 a2 a3] free; s2 [b1 b2] and s3 [c1 c2] in area A; s4 [d1] in area B; preview p1. */
async function load() {
  const stores = await startPage();
  const selection = await import("../../../stores/selectionStore");
  const { highlightEntireMap } = await import("./highlightMap");
  stores.updateCmcsAndCmssWithLoadedMapData("m", {
    mapId: "m",
    name: "m",
    stacks: [
      stack("s1", [note("a1"), note("a2"), note("a3")]),
      stack("s2", [note("b1"), note("b2")], 0, 0, "A"),
      stack("s3", [note("c1"), note("c2")], 0, 0, "A"),
      stack("s4", [note("d1")], 0, 0, "B"),
    ],
    areas: [area("A", { stacks: ["s2", "s3"] }), area("B", { stacks: ["s4"] })],
    connections: [],
    previews: [preview("p1")],
  });
  stores.generalStore.mapID = "m";
  await settle();
  return { ...stores, ...selection, highlightEntireMap };
}

let page: Awaited<ReturnType<typeof load>>;
beforeAll(async () => {
  page = await load();
});
beforeEach(() => page.resetSelected("m"));

const PARENT: Record<string, string> = { a: "s1", b: "s2", c: "s3", d: "s4", g: "s_gone" };
const entry = (id: string): SelectedContent => {
  if (/^(A|B|A_gone)$/.test(id)) return { contentID: id, type: "Area", parentType: "AREA", parentID: id };
  if (id === "p1") return { contentID: id, type: "Preview", parentType: "PREVIEW", parentID: id };
  return { contentID: id, type: "Note", parentType: "STACK", parentID: PARENT[id[0]!]! };
};
const EVERYTHING = ["a1", "a2", "a3", "b1", "b2", "c1", "c2", "d1", "A", "B"];

describe("select-all", () => {
  it.each([
    { name: "nothing selected: every note and area, no preview", start: [], presses: [EVERYTHING] },
    {
      name: "one note of a free stack: the rest of the stack, then everything",
      start: ["a2"],
      presses: [
        ["a2", "a1", "a3"],
        ["a2", "a1", "a3", "b1", "b2", "c1", "c2", "d1", "A", "B"],
      ],
    },
    {
      name: "a whole stack in an area beside a partial one: the area's stacks, then the area with everything",
      start: ["b1", "b2", "c1"],
      presses: [
        ["b1", "b2", "c1", "c2"],
        ["b1", "b2", "c1", "c2", "a1", "a2", "a3", "d1", "A", "B"],
      ],
    },
    {
      name: "an area whose stacks are not whole: their notes, then everything",
      start: ["A"],
      presses: [
        ["b1", "b2", "c1", "c2", "A"],
        ["b1", "b2", "c1", "c2", "a1", "a2", "a3", "d1", "A", "B"],
      ],
    },
    { name: "everything selected: no change", start: EVERYTHING, presses: [EVERYTHING] },
    { name: "everything and a preview selected: no change", start: [...EVERYTHING, "p1"], presses: [[...EVERYTHING.slice(0, 8), "A", "B", "p1"]] },
    { name: "a preview alone: nothing added", start: ["p1"], presses: [["p1"]] },
    { name: "a note of a missing stack and a missing area are skipped", start: ["g1", "a1", "A_gone"], presses: [["g1", "a1", "a2", "a3", "A_gone"]] },
  ])("$name", ({ start, presses }) => {
    for (const id of start) page.addItemToSelected(entry(id), "m");
    for (const expected of presses) {
      page.highlightEntireMap("m");
      expect(page.getSelectedIDs()).toEqual(expected);
    }
  });

  it("selects images and buttons under Note with their own type", () => {
    const content = page.ensureMapContent("m")!.value;
    page.updateItem(content.stacks[0]!, "a2", () => ({ ...note("a2"), type: "Image" }) as never);
    page.highlightEntireMap("m");
    expect(page.selectedContentsStore.getSelectedContentWithID("a2", "Note")?.type).toBe("Image");
    page.updateItem(content.stacks[0]!, "a2", () => note("a2"));
  });

  it("does nothing for a map without content", () => {
    expect(() => page.highlightEntireMap("unknown")).not.toThrow();
  });
});
