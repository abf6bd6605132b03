// @vitest-environment happy-dom
import { beforeEach, describe, expect, it } from "vitest";
import { settle, startPage } from "../../test/freshStores";
import { note, stack } from "../../test/mapFixture";
import type { DraggedItem, TDraggedProperties } from "../../stores/types";

/* s1 [a b c d] at (100, 100) and s2 [e] at (500, 100); the viewport is zoom 2. */
async function load() {
  const stores = await startPage();
  const { selectedContentsStore } = await import("../../stores/selectionStore");
  const { hotKeyStateStore } = await import("../../stores/hotKeyStateStore");
  const { gestureStore } = await import("../../stores/gestureStore");
  const { actionManager } = await import("../CMS/actionManager");
  const { dropOnCanvas } = await import("./canvasDrop");
  stores.updateCmcsAndCmssWithLoadedMapData("m", {
    mapId: "m",
    name: "m",
    canvas: { CanvasTransform: "matrix(2, 0, 0, 2, 0, 0)" },
    stacks: [stack("s1", ["a", "b", "c", "d"].map((id) => note(id)), 100, 100), stack("s2", [note("e")], 500, 100)],
  });
  stores.generalStore.mapID = "m";
  await settle();
  return { ...stores, selectedContentsStore, hotKeyStateStore, gestureStore, actionManager, dropOnCanvas };
}

let page: Awaited<ReturnType<typeof load>>;

/** Elements of s1 and its notes, drawn at zoom 2: the stack's top at 200, each note 40 px below the last. */
function drawStack(skip: string[] = []) {
  document.body.innerHTML = "";
  const top = { s1: 200, a: 236, b: 276, c: 316, d: 356 } as Record<string, number>;
  for (const [id, y] of Object.entries(top)) {
    if (skip.includes(id)) continue;
    const element = document.createElement("div");
    element.id = id;
    element.getBoundingClientRect = () => ({ left: 224, top: y, right: 624, bottom: y + 40, width: 400, height: 40, x: 224, y, toJSON: () => ({}) });
    document.body.append(element);
  }
}

const content = () => page.getMapContent("m")!;
const stacks = () => content().stacks.map((s) => [s.stackId, s.position.x, s.position.y, s.items.map((i) => i.itemId).join("")]);
const steps = () => page.actionManager.getManager().getHistory("m")!.steps.length;
const dragged = (id: string): TDraggedProperties => ({ type: "Note", id, item: note(id), parentID: "s1", isContainedInArea: "none" }) as DraggedItem;
const selectNote = (id: string, parentID = "s1") =>
  page.selectedContentsStore.select({ contentID: id, type: "Note", parentType: "STACK", parentID }, false);

beforeEach(async () => {
  page = await load();
  drawStack();
  page.hotKeyStateStore.current.isShiftActive = false;
  page.hotKeyStateStore.current.isAltActive = false;
});

describe("a drop on the canvas", () => {
  it.each([
    ["no offset to report", null],
    ["an offset of nothing", { x: 0, y: 0 }],
  ])("with %s changes nothing", (_, travel) => {
    selectNote("e", "s2");
    const before = stacks();
    page.dropOnCanvas("m", dragged("e"), travel);
    expect(stacks()).toEqual(before);
    expect(steps()).toBe(0);
  });

  it("moves the selection by the travel over the stored zoom as one step, and ends the dragging flag", () => {
    selectNote("e", "s2");
    page.gestureStore.Dragging.isDragging = true;
    page.dropOnCanvas("m", dragged("e"), { x: 200, y: -60 });
    expect(stacks()[1]).toEqual(["s2", 600, 70, "e"]);
    expect(steps()).toBe(1);
    expect(page.gestureStore.Dragging.isDragging).toBe(false);
  });

  it("copies with the tracked Alt flag", () => {
    selectNote("e", "s2");
    page.hotKeyStateStore.current.isAltActive = true;
    page.dropOnCanvas("m", dragged("e"), { x: 200, y: 0 });
    expect(stacks()[1]).toEqual(["s2", 500, 100, "e"]);
    expect(content().stacks).toHaveLength(3);
    page.actionManager.undo();
    expect(content().stacks).toHaveLength(2);
  });

  it("with the tracked Shift flag splits the stack below the dragged note first, and one undo joins it whole", () => {
    selectNote("b");
    page.hotKeyStateStore.current.isShiftActive = true;
    page.dropOnCanvas("m", dragged("b"), { x: 100, y: 0 });
    const [split, moved] = content().stacks.slice(2);
    // c was drawn (316 − 200) / 2 = 58 world px below the stack's top
    expect(stacks().slice(0, 2)).toEqual([["s1", 100, 100, "a"], ["s2", 500, 100, "e"]]);
    expect([split!.position, split!.isContainedInArea, split!.items.map((i) => i.itemId)]).toEqual([{ x: 100, y: 158 }, "none", ["c", "d"]]);
    expect(moved!.items.map((i) => i.itemId)).toEqual(["b"]);
    expect(steps()).toBe(1);

    page.actionManager.undo();
    expect(stacks()).toEqual([["s1", 100, 100, "abcd"], ["s2", 500, 100, "e"]]);
    page.actionManager.redo();
    expect(content().stacks.map((s) => s.items.map((i) => i.itemId).join(""))).toEqual(["a", "e", "cd", "b"]);
  });

  it.each([
    ["the dragged note is not selected", () => selectNote("c"), "b", []],
    ["no note follows it", () => selectNote("d"), "d", []],
    ["the first following note is not drawn", () => selectNote("b"), "b", ["c"]],
    ["the stack is not drawn", () => selectNote("b"), "b", ["s1"]],
  ])("with Shift makes a plain move when %s", (_, prepare, id, missing) => {
    drawStack(missing);
    prepare();
    page.hotKeyStateStore.current.isShiftActive = true;
    page.dropOnCanvas("m", dragged(id), { x: 100, y: 0 });
    // the selected note alone leaves s1 for a stack of its own; no other stack is made
    expect(content().stacks).toHaveLength(3);
    expect(content().stacks[0]!.items).toHaveLength(3);
    expect(steps()).toBe(1);
  });

  it("splits only for a dragged note", () => {
    selectNote("b");
    page.hotKeyStateStore.current.isShiftActive = true;
    page.dropOnCanvas("m", { ...dragged("b"), type: "Image" } as TDraggedProperties, { x: 100, y: 0 });
    expect(content().stacks[0]!.items.map((i) => i.itemId)).toEqual(["a", "c", "d"]);
  });
});
