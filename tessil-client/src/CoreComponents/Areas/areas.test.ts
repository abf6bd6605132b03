// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from "vitest";
import { settle, startPage } from "../../test/freshStores";
import { area, connection, end, note, stack } from "../../test/mapFixture";

const toasts = vi.hoisted(() => [] as string[]);
vi.mock("sonner", () => ({ toast: Object.assign((text: string) => toasts.push(text), { info: (text: string) => toasts.push(text), error: (text: string) => toasts.push(text) }) }));

/*
 * At zoom 2 translated by (10, 20): s1 [n1a n1b] free at (100, 100); s2 [n2a n2b n2c] free at
 * (300, 100), n2b connected to n1a by c1; s3 [n3a n3b] in area A (400, 0, 400 × 400); s4 [n4a]
 * free; s5 [img] free, an image with a second note.
 */
async function load() {
  const stores = await startPage();
  const selection = await import("../../stores/selectionStore");
  const { actionManager } = await import("../CMS/actionManager");
  const creation = await import("./createArea");
  const operations = await import("./areaOperations");
  const conversion = await import("../Item/convertToStackheadline");
  const { creatingAreaMode } = await import("../../stores/modeStore");
  const image = { ...note("img"), content: { slateContent: null, textContent: "_IMAGE" } };
  stores.updateCmcsAndCmssWithLoadedMapData("m", {
    mapId: "m",
    name: "m",
    canvas: { CanvasTransform: "matrix(2, 0, 0, 2, 10, 20)" },
    stacks: [
      stack("s1", [note("n1a", ["c1"]), note("n1b")], 100, 100),
      stack("s2", [note("n2a"), note("n2b", ["c1"]), note("n2c")], 300, 100),
      stack("s3", [note("n3a"), note("n3b")], 500, 100, "A"),
      stack("s4", [note("n4a")], 1000, 1000),
      stack("s5", [image, note("n5b")], 1200, 1000),
    ],
    areas: [area("A", { x: 400, y: 0, stacks: ["s3"] })],
    connections: [connection("c1", end("n1a", "s1"), end("n2b", "s2"))],
    previews: [],
  } as never);
  stores.generalStore.mapID = "m";
  await settle();
  return { ...stores, ...selection, ...creation, ...operations, ...conversion, actionManager, creatingAreaMode };
}

let page: Awaited<ReturnType<typeof load>>;
beforeEach(async () => {
  document.body.innerHTML = "";
  toasts.length = 0;
  page = await load();
});

const content = () => page.ensureMapContent("m")!.value;
const stackOf = (id: string) => content().stacks.find((s) => s.stackId === id)!;
const areaOf = (id: string) => content().areas.find((a) => a.areaId === id);
const newArea = () => content().areas.find((a) => a.areaId !== "A")!;
const steps = () => page.actionManager.getManager().getHistory()!.steps;
const stepShape = () => steps().at(-1)!.Actions.map((a) => [a.contentType, a.type, a.id]);
const selectNote = (contentID: string, parentID: string) =>
  page.selectedContentsStore.select({ contentID, type: "Note", parentType: "STACK", parentID }, false);
const selectedIds = () => page.selectedContentsStore.getAllSelected().querriedContentIDs;

describe("creating an area in the plain form", () => {
  it.each([
    ["a band of 300 × 200 at zoom 2", { x: 111, y: 221 }, 300, 200, { x: 51, y: 101 }, { width: 150, height: 100 }],
    ["a band without height", { x: 110, y: 220 }, 300, 0, { x: 50, y: 100 }, { width: 400, height: 400 }],
    ["the default box", { x: 10, y: 20 }, undefined, undefined, { x: 0, y: 0 }, { width: 400, height: 400 }],
  ])("%s", (_case, at, width, height, position, size) => {
    page.createArea(false, "m", at, width, height);
    const made = newArea();
    expect({ position: made.position, size: made.size, style: made.style, title: made.titleNote }).toEqual({
      position,
      size,
      style: { border: { thickness: "_2", color: "#f0ead6" } },
      title: null,
    });
  });

  it("adopts the selected notes' stacks in place, as one step, and leaves the selection alone", () => {
    selectNote("n1a", "s1");
    selectNote("n1b", "s1");
    selectNote("n4a", "s4");
    page.createArea(false, "m", { x: 10, y: 20 });
    const made = newArea();
    expect(made.encompassingStacks).toEqual(["s1", "s4"]);
    expect([stackOf("s1").isContainedInArea, stackOf("s4").isContainedInArea, stackOf("s1").position]).toEqual([made.areaId, made.areaId, { x: 100, y: 100 }]);
    expect(stepShape()).toEqual([
      ["STACK", "New Area", "s1"],
      ["STACK", "New Area", "s4"],
      ["AREA", "New Area", made.areaId],
    ]);
    expect(steps().at(-1)!.Actions.at(-1)!.before).toBeNull();
    expect(selectedIds()).toEqual(["n1a", "n1b", "n4a"]);
    page.actionManager.undo();
    expect([areaOf(made.areaId), stackOf("s1").isContainedInArea, stackOf("s4").isContainedInArea]).toEqual([undefined, "none", "none"]);
  });

  it("takes an adopted stack out of the area it lay in, in the same step", () => {
    selectNote("n3a", "s3");
    page.createArea(false, "m", { x: 10, y: 20 });
    const made = newArea();
    expect([areaOf("A")!.encompassingStacks, made.encompassingStacks, stackOf("s3").isContainedInArea]).toEqual([[], ["s3"], made.areaId]);
    expect(stepShape().map(([kind, , id]) => `${kind} ${id}`)).toEqual(["STACK s3", "AREA A", `AREA ${made.areaId}`]);
    page.actionManager.undo();
    expect([areaOf("A")!.encompassingStacks, stackOf("s3").isContainedInArea]).toEqual([["s3"], "A"]);
  });

  it("gives a title, selected alone, outside the step: undo removes the area, redo brings it back untitled", () => {
    selectNote("n4a", "s4");
    page.createArea(true, "m", { x: 10, y: 20 }, 300, 200);
    const made = newArea();
    expect(made.titleNote).toMatchObject({ role: "titleNote", newNote: true });
    expect(page.selectedContentsStore.getAllSelected().queriedSelectedContent).toEqual([
      { contentID: made.titleNote!.itemId, parentID: made.areaId, parentType: "AREA", type: "Note" },
    ]);
    page.actionManager.undo();
    expect(areaOf(made.areaId)).toBeUndefined();
    page.actionManager.redo();
    expect(areaOf(made.areaId)!.titleNote).toBeNull();
  });

  it("is 250 × 100 whatever the size while the headline form is on", () => {
    page.creatingAreaMode.activateAreaAndStack();
    page.createArea(false, "m", { x: 10, y: 20 }, 300, 200);
    expect(newArea().size).toEqual({ width: 250, height: 100 });
  });
});

describe("the area's own operations", () => {
  it("collapses and expands the area with its stacks, unrecorded", () => {
    const before = steps().length;
    page.toggleCollapse("A");
    expect([areaOf("A")!.isCollapsed, stackOf("s3").isCollapsed, stackOf("s1").isCollapsed]).toEqual([true, true, undefined]);
    page.toggleCollapse("A", areaOf("A"));
    expect([areaOf("A")!.isCollapsed, stackOf("s3").isCollapsed]).toEqual([false, false]);
    page.toggleCollapse("nowhere");
    expect(steps().length).toBe(before);
  });

  it("adds a wrapping title note, selected alone, unrecorded", () => {
    const before = steps().length;
    page.addAreaTitleNote("A", "m");
    const title = areaOf("A")!.titleNote!;
    expect([title.role, title.style?.wrap, title.newNote, selectedIds(), steps().length]).toEqual(["titleNote", true, true, [title.itemId], before]);
  });

  it("starts a stack in the area 8 left of and 12 above the pointer's map point", () => {
    page.handleCreateItemInArea({ clientX: 1010, clientY: 420 }, "m", "A");
    const made = content().stacks.at(-1)!;
    expect([made.position, made.isContainedInArea, areaOf("A")!.encompassingStacks]).toEqual([{ x: 492, y: 188 }, "A", ["s3"]]);
    expect(selectedIds()).toEqual([made.items[0]!.itemId]);
  });
});

describe("turning a stack into an area with a headline", () => {
  /** The stack's element, measured at a window rectangle. */
  function drawn(id: string, x: number, y: number, width: number, height: number) {
    const element = document.createElement("div");
    element.id = id;
    element.getBoundingClientRect = () => ({ x, y, left: x, top: y, width, height, right: x + width, bottom: y + height }) as DOMRect;
    document.body.append(element);
  }
  const convert = (contentID: string, parentID: string, parentType: "STACK" | "AREA" = "STACK") =>
    page.convertToStackheadline({ contentID, parentID, parentType, type: "Note" });

  it("sizes the area from the stack's screen size, divided by the zoom and not rounded", () => {
    expect(page.headlineAreaRect({ x: 500, y: 300, width: 200, height: 120 })).toEqual({ topLeft: { x: 400, y: 240 }, size: { width: 366, height: 168 } });
    drawn("s2", 510, 320, 400, 240);
    selectNote("n2a", "s2");
    convert("n2b", "s2");
    const made = newArea();
    expect({ position: made.position, size: made.size, stacks: made.encompassingStacks, andStack: made.isAreaAndStack, style: made.style }).toEqual({
      position: { x: 150, y: 90 },
      size: { width: 366.5, height: 168 },
      stacks: ["s2"],
      andStack: true,
      style: {},
    });
    expect(made.titleNote).toMatchObject({ role: "headline", newNote: false, content: { textContent: "n2b" } });
    expect([stackOf("s2").items.map((i) => i.itemId), stackOf("s2").isContainedInArea]).toEqual([["n2a", "n2c"], made.areaId]);
    expect(selectedIds()).toEqual(["n2a"]);
  });

  it("takes the note's connections with it in its one step, and one undo brings everything back", () => {
    drawn("s2", 510, 320, 400, 240);
    convert("n2b", "s2");
    const made = newArea();
    expect([content().connections, stackOf("s1").items[0]!.connections]).toEqual([[], []]);
    expect(stepShape()).toEqual([
      ["STACK", "update stack", "s2"],
      ["STACK", "Remove", "s1"],
      ["CONNECTION", "Remove", "c1"],
      ["AREA", "New Area", made.areaId],
    ]);
    page.actionManager.undo();
    expect([areaOf(made.areaId), stackOf("s2").items.map((i) => i.itemId), stackOf("s2").isContainedInArea]).toEqual([undefined, ["n2a", "n2b", "n2c"], "none"]);
    expect([content().connections.map((c) => c.connectionId), stackOf("s1").items[0]!.connections]).toEqual([["c1"], ["c1"]]);
  });

  it.each([
    ["an area's title note", "t", "A", "AREA", "Can only convert notes in stacks"],
    ["an image, though its stack has two items", "img", "s5", "STACK", "cannot convert image to headline"],
    ["a note of a stack in an area", "n3a", "s3", "STACK", "cannot create stackheadline within an area"],
    ["a stack's only note", "n4a", "s4", "STACK", "cannot convert single stack to Area + headline stack"],
    ["a missing note", "nope", "s1", "STACK", undefined],
    ["a missing stack", "n1a", "nope", "STACK", undefined],
  ] as const)("refuses %s", (_case, id, parent, parentType, toast) => {
    for (const s of ["s1", "s3", "s4", "s5"]) drawn(s, 0, 0, 100, 100);
    const before = steps().length;
    convert(id, parent, parentType);
    expect([toasts, content().areas.length, steps().length]).toEqual([toast ? [toast] : [], 1, before]);
  });

  it("does nothing without the stack's element", () => {
    convert("n2b", "s2");
    expect([toasts, content().areas.length, stackOf("s2").items.length]).toEqual([[], 1, 3]);
  });
});
