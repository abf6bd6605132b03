import { beforeEach, describe, expect, it, vi } from "vitest";
import { startPage } from "../../test/freshStores";
import * as mapFixture from "../../test/mapFixture";
import type { ItemData } from "../../stores/types";

let page: Awaited<ReturnType<typeof load>>;
async function load() {
  const stores = await startPage();
  const clicks = await import("./itemClicks");
  const { selectedContentsStore } = await import("../../stores/selectionStore");
  const { newNoteStates } = await import("./noteStates");
  return { ...stores, ...clicks, selectedContentsStore, newNoteStates };
}

const plain = { clientX: 5, clientY: 5, ctrlKey: false, metaKey: false, shiftKey: false };
const entry = (id: string) => ({ contentID: id, type: "Note" as const, parentType: "STACK" as const, parentID: "s1" });
const selectedIds = () => page.selectedContentsStore.getAllSelected("Note").querriedContentIDs;

beforeEach(async () => {
  page = await load();
  page.updateCmcsAndCmssWithLoadedMapData("m", {
    mapId: "m",
    name: "m",
    stacks: [mapFixture.stack("s1", [mapFixture.note("n1"), mapFixture.note("n2"), { ...mapFixture.note("b1"), type: "Button" } as ItemData])],
    areas: [],
    connections: [],
    previews: [],
  });
  page.generalStore.mapID = "m";
});

describe("a single click on an item", () => {
  it.each<[string, string[], string, { down: number; up: number }, string[], string | null]>([
    ["on one of several selected notes keeps only it and opens nothing", ["n1", "n2"], "n1", { down: 5, up: 5 }, ["n1"], null],
    ["on the only selected note opens it", ["n1"], "n1", { down: 5, up: 5 }, ["n1"], "n1"],
    ["on an unselected note selects it alone", ["n2"], "n1", { down: 5, up: 5 }, ["n1"], null],
    ["ending a drag (press and release apart) changes nothing", ["n2"], "n1", { down: 5, up: 40 }, ["n2"], null],
    ["on a link button changes nothing", ["n2"], "b1", { down: 5, up: 5 }, ["n2"], null],
  ])("%s", (_case, before, clicked, { down, up }, after, opened) => {
    for (const id of before) page.selectedContentsStore.select(entry(id), false);
    const toggle = vi.fn();
    const states = page.newNoteStates();
    states.clickTracking = { mouseDownPos: down, mouseUpPos: up };
    const item = page.getMapContent("m")!.stacks[0]!.items.find((i) => i.itemId === clicked)!;
    page.handleItemClick(plain, toggle, { item: { ...item, parentid: "s1", parentType: "STACK" }, isSelected: before.includes(clicked), actionRef: states });
    expect(selectedIds()).toEqual(after);
    expect(toggle.mock.calls.map(([id]) => id)).toEqual(opened ? [opened] : []);
  });
});

describe("the caret under the pointer", () => {
  it("falls back to the caret position turned into a range, and to none", () => {
    const node = { nodeType: 3 } as Node;
    const range = { setStart: vi.fn(), collapse: vi.fn() };
    const withPosition = { caretPositionFromPoint: () => ({ offsetNode: node, offset: 3 }), createRange: () => range } as unknown as Document;
    expect(page.caretRangeAt(1, 2, withPosition)).toBe(range);
    expect(range.setStart).toHaveBeenCalledWith(node, 3);
    expect(page.caretRangeAt(1, 2, {} as Document)).toBeNull();
  });
});
