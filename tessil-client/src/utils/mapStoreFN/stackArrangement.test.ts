// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from "vitest";
import { place, settle, startPage } from "../../test/freshStores";
import { area, note, stack } from "../../test/mapFixture";
import type { Rect } from "../../stores/selectedContentRef";

const toast = vi.hoisted(() => ({ info: vi.fn(), error: vi.fn() }));
vi.mock("sonner", () => ({ toast: Object.assign(vi.fn(), { ...toast, success: vi.fn(), loading: vi.fn() }) }));

/*
 * s1 (40, 0): a1, a2.  s2 (10, 50): b1, b2.  s3 (25, 100): c1.  s4 (500, 500): A, B, C, D.
 * s5 (0, 300) inside area ar: e1.
 */
async function load(CanvasTransform?: string) {
  const stores = await startPage();
  const selection = await import("../../stores/selectionStore");
  const { selectedContentRef } = await import("../../stores/selectedContentRef");
  const { actionManager } = await import("../../CoreComponents/CMS/actionManager");
  const stacks = await import("./mapStoreFN_stacks");
  const align = await import("../hooks/useAlignItems");
  const { stackItems } = await import("../hooks/useStackItems");
  const { contextMenuStore } = await import("../../stores/generalStore");
  stores.updateCmcsAndCmssWithLoadedMapData("m", {
    mapId: "m",
    name: "m",
    ...(CanvasTransform ? { canvas: { CanvasTransform } } : {}),
    stacks: [
      stack("s1", [note("a1"), note("a2")], 40, 0),
      stack("s2", [note("b1"), note("b2")], 10, 50),
      stack("s3", [note("c1")], 25, 100),
      stack("s4", ["A", "B", "C", "D"].map((id) => note(id)), 500, 500),
      stack("s5", [note("e1")], 0, 300, "ar"),
    ],
    areas: [area("ar", { x: -50, y: 250, stacks: ["s5"], titleNote: note("t") })],
  });
  stores.generalStore.mapID = "m";
  await settle();
  return { ...stores, ...selection, ...stacks, ...align, stackItems, selectedContentRef, actionManager, contextMenuStore };
}

let page: Awaited<ReturnType<typeof load>>;
beforeEach(async () => {
  vi.clearAllMocks();
  document.body.innerHTML = "";
  page = await load();
});

const content = () => page.ensureMapContent("m")!.value;
const stackOf = (id: string) => content().stacks.find((s) => s.stackId === id);
const order = (id: string) => stackOf(id)?.items.map((i) => i.itemId);
const steps = () => page.actionManager.getManager().getHistory()?.steps ?? [];
const selectedIds = () => page.selectedContentsStore.getAllSelected(undefined).querriedContentIDs;
const parentOf: Record<string, string> = { a1: "s1", a2: "s1", b1: "s2", b2: "s2", c1: "s3", A: "s4", B: "s4", C: "s4", D: "s4", e1: "s5", t: "ar" };
const select = (...ids: string[]) => {
  for (const id of ids) {
    page.selectedContentsStore.select({ contentID: id, type: "Note", parentType: id === "t" ? "AREA" : "STACK", parentID: parentOf[id]! }, false);
  }
};
const rect = (left: number, top: number, width: number, height: number): Rect => ({ x: left, y: top, left, top, width, height, right: left + width, bottom: top + height });
/** Selects a note and registers its element's rectangle, as the page does for a drawn note. */
const capture = (id: string, dimention: Rect) => {
  select(id);
  page.selectedContentRef.add("Note", id, { id, ref: document.createElement("div"), dimention, parentType: "STACK", parentId: parentOf[id]! } as never);
};
/** A stack root element of the given layout size. */
const drawStack = (id: string, width: number, height: number) => {
  const element = document.createElement("div");
  element.id = id;
  Object.defineProperty(element, "offsetWidth", { value: width });
  Object.defineProperty(element, "offsetHeight", { value: height });
  document.body.append(element);
};
const positions = (...ids: string[]) => ids.map((id) => [stackOf(id)!.position.x, stackOf(id)!.position.y]);

describe("inside one stack", () => {
  it.each([
    ["an empty list", [], true, null],
    ["a non-note identifier", ["ar"], true, null],
    ["the first identifier", ["B", "a1"], true, ["s4", 1]],
    ["the last identifier", ["B", "a1"], false, ["s1", 0]],
  ] as const)("getStackAndItemIndex of %s", (_, ids, first, expected) => {
    select("B", "a1");
    const found = page.getStackAndItemIndex(ids, undefined, first);
    expect(found && [found.currentStack.stackId, found.itemIndex]).toEqual(expected);
    if (found) expect(found.newItems).not.toBe(found.currentStack.items);
  });

  it("getStackAndItemIndex gives null when the note's stack is gone", () => {
    page.selectedContentsStore.select({ contentID: "x", type: "Note", parentType: "STACK", parentID: "gone" }, false);
    expect(page.getStackAndItemIndex(["x"])).toBeNull();
  });

  it.each([
    [0, -1, ["a", "b", "c"]],
    [0, 1, ["b", "a", "c"]],
    [2, 1, ["a", "b", "c"]],
    [2, -1, ["a", "c", "b"]],
    [5, -1, ["a", "b", "c"]],
  ])("swapItems at %i by %i", (index, offset, expected) => {
    expect(page.swapItems(["a", "b", "c"], index, offset)).toEqual(expected);
  });

  it("moves the first selected note within its stack with no step; at the top the stack is still written", () => {
    select("B", "a1");
    page.moveItemInStackUp(page.getSelectedIDs(), content().stacks);
    expect(order("s4")).toEqual(["B", "A", "C", "D"]);
    const items = stackOf("s4")!.items;
    page.moveItemInStackUp(page.getSelectedIDs(), content().stacks);
    expect([order("s4"), stackOf("s4")!.items === items, steps()]).toEqual([["B", "A", "C", "D"], false, []]);
    page.moveItemInStackDown(page.getSelectedIDs(), content().stacks);
    expect(order("s4")).toEqual(["A", "B", "C", "D"]);
  });

  it("grows and shrinks the selection along the stack from its last note", () => {
    select("B");
    const seen: string[][] = [];
    for (const step of ["Down", "Down", "Up", "Up", "Up"] as const) {
      page[`selectOrDeselectItemsInStack${step}`](page.getSelectedIDs(), [], "m");
      seen.push(selectedIds());
    }
    expect(seen).toEqual([["B", "C"], ["B", "C", "D"], ["B", "C"], ["B"], ["B", "A"]]);
    expect(steps()).toEqual([]);
  });

  it.each([
    ["B then C: Up deselects C", ["B", "C"], "Up", ["B"]],
    ["an area selected with notes: nothing", ["B", "area"], "Up", ["B", "ar"]],
    ["nothing selected: nothing", [], "Down", []],
  ] as const)("%s", (_, ids, step, expected) => {
    for (const id of ids) {
      if (id === "area") page.selectedContentsStore.select({ contentID: "ar", type: "Area", parentType: "AREA", parentID: "ar" }, false);
      else select(id);
    }
    page[`selectOrDeselectItemsInStack${step}`](page.getSelectedIDs(), [], "m");
    expect(selectedIds()).toEqual(expected);
  });
});

describe("stack together", () => {
  it("moves the other stacks' notes above the first stack's last selected note, as one step", () => {
    select("a1", "a2", "b1");
    page.stackItems();
    expect([order("s1"), order("s2"), selectedIds(), steps()]).toMatchObject([["a1", "b1", "a2"], ["b2"], ["b1"], [expect.anything()]]);
    page.actionManager.undo();
    expect([order("s1"), order("s2")]).toEqual([["a1", "a2"], ["b1", "b2"]]);
  });

  it("deletes a stack whose notes all move", () => {
    select("a1", "b1", "b2");
    page.stackItems();
    expect([order("s1"), stackOf("s2")]).toEqual([["b1", "b2", "a1", "a2"], undefined]);
  });

  it.each([
    ["one note", ["a1"]],
    ["notes of one stack", ["a1", "a2"]],
  ])("with %s: the information toast and no change", (_, ids) => {
    select(...ids);
    page.stackItems();
    expect([toast.info.mock.calls, order("s1"), steps()]).toEqual([[["Select item from another stack"]], ["a1", "a2"], []]);
  });

  it("with an area title note first: nothing moves and it leaves the selection", () => {
    select("t", "a1", "b1");
    page.stackItems();
    expect([order("s1"), order("s2"), selectedIds(), steps()]).toEqual([["a1", "a2"], ["b1", "b2"], ["a1", "b1"], []]);
  });
});

describe("align and distribute", () => {
  it.each([
    ["left", [40, 10, 25], "b1"],
    ["left: a tie keeps the earlier", [25, 10, 10], "b1"],
    ["right", [10, 25, 40], "a2"],
    ["right: a tie keeps the earlier", [10, 40, 40], "b1"],
    ["top", [10, 40, 25], "a1"],
  ] as const)("findAlignmentReferenceStack %s", (direction, lefts, expected) => {
    ["a1", "b1", "a2"].forEach((id, i) => capture(id, rect(lefts[i]!, i * 10, 100, 20)));
    const found = page.findAlignmentReferenceStack(direction.split(":")[0] as "left");
    expect([found.alignmentReferenceItem?.id, found.alignmentReferenceStack?.stackId]).toEqual([expected, parentOf[expected]]);
  });

  it("aligns three stacks left as one step that one undo takes back, and closes the menu", () => {
    page.contextMenuStore.position = { x: 5, y: 5 };
    capture("a1", rect(40, 0, 200, 20));
    capture("b1", rect(10, 50, 200, 20));
    capture("c1", rect(25, 100, 200, 20));
    page.alignNoteItems("left", "m");
    expect([positions("s1", "s2", "s3"), steps().length, page.contextMenuStore.position]).toEqual([[[10, 0], [10, 50], [10, 100]], 1, { x: 0, y: 0 }]);
    page.actionManager.undo();
    expect(positions("s1", "s2", "s3")).toEqual([[40, 0], [10, 50], [25, 100]]);
  });

  it("aligns right at zoom 2 by the notes' unscaled widths, and bottom by their on-screen heights", async () => {
    page = await load("matrix(2, 0, 0, 2, 0, 0)");
    place(stackOf("s1")!, { x: 0, y: 0 });
    place(stackOf("s2")!, { x: 200, y: 0 });
    capture("a1", rect(0, 0, 300, 40));
    capture("b1", rect(400, 0, 200, 60));
    page.alignNoteItems("right", "m");
    const right = positions("s1")[0]![0];
    page.alignNoteItems("bottom", "m");
    expect([right, positions("s1")[0]]).toEqual([100, [100, 10]]);
  });

  it("leaves a stack inside an area where it is", () => {
    capture("b1", rect(10, 50, 200, 20));
    capture("e1", rect(0, 300, 200, 20));
    capture("a1", rect(40, 0, 200, 20));
    page.alignNoteItems("left", "m");
    expect(positions("s1", "s5")).toEqual([[0, 0], [0, 300]]);
  });

  it("distributes horizontally after the reference stack, 100 apart, skipping stacks of areas", () => {
    place(stackOf("s1")!, { x: 500, y: 40 });
    place(stackOf("s2")!, { x: 0, y: 0 });
    place(stackOf("s3")!, { x: 200, y: 70 });
    drawStack("s1", 120, 50);
    drawStack("s2", 150, 50);
    drawStack("s3", 80, 50);
    drawStack("s5", 300, 50);
    capture("a1", rect(500, 40, 120, 20));
    capture("b1", rect(0, 0, 150, 20));
    capture("c1", rect(200, 70, 80, 20));
    capture("e1", rect(100, 300, 300, 20));
    page.distributeEquidistantly("horizontal", "m");
    expect([positions("s2", "s3", "s1", "s5"), steps().length]).toEqual([[[0, 0], [250, 0], [430, 0], [0, 300]], 1]);
  });

  it("distributes vertically into a left-aligned column", () => {
    drawStack("s2", 150, 60);
    drawStack("s3", 80, 30);
    capture("c1", rect(25, 100, 80, 20));
    capture("a1", rect(40, 0, 120, 20));
    page.distributeEquidistantly("vertical", "m");
    expect(positions("s1", "s3")).toEqual([[40, 0], [40, 100]]);
  });

  it("with all selected notes in one stack: nothing moves, no step", () => {
    capture("a1", rect(40, 0, 120, 20));
    capture("a2", rect(40, 20, 120, 20));
    page.distributeEquidistantly("horizontal", "m");
    expect([positions("s1"), steps()]).toEqual([[[40, 0]], []]);
  });

  it.each([
    ["align", () => page.alignNoteItems("left", "m"), "You need to select at least 2 note items to align them"],
    ["distribute", () => page.distributeEquidistantly("vertical", "m"), "You need to select at least 2 note items to distribute them"],
  ])("%s refuses fewer than two registered notes and still closes the menu", (_, run, message) => {
    page.contextMenuStore.position = { x: 5, y: 5 };
    capture("a1", rect(40, 0, 120, 20));
    select("b1");
    run();
    expect([toast.error.mock.calls, positions("s1", "s2"), steps(), page.contextMenuStore.position]).toEqual([[[message]], [[40, 0], [10, 50]], [], { x: 0, y: 0 }]);
  });
});
