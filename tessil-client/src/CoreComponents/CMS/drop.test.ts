// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from "vitest";
import { settle, startPage } from "../../test/freshStores";
import { area, comparable, connection, end, note, preview, stack } from "../../test/mapFixture";

/*
 * s1 [n1a n1b n1c n1d] free at (100, 100); s2 [n2a n2b] and s3 [n3a] in area A (400, 0,
 * 400 × 400); s4 [n4a] free; area B (0, 2000, 300 × 300) empty; p1 at (0, 500).
 * c1: n1b – n4a; c2: n2a – A. The viewport is zoom 2 translated by (10, 20).
 */
async function load() {
  const stores = await startPage();
  const selection = await import("../../stores/selectionStore");
  const { actionManager } = await import("./actionManager");
  const drop = await import("./drop");
  stores.updateCmcsAndCmssWithLoadedMapData("m", {
    mapId: "m",
    name: "m",
    canvas: { CanvasTransform: "matrix(2, 0, 0, 2, 10, 20)" },
    stacks: [
      stack("s1", [note("n1a"), note("n1b", ["c1"]), note("n1c"), note("n1d")], 100, 100),
      stack("s2", [note("n2a", ["c2"]), note("n2b")], 500, 100, "A"),
      stack("s3", [note("n3a")], 600, 200, "A"),
      stack("s4", [note("n4a", ["c1"])], 1000, 1000),
    ],
    areas: [
      area("A", { x: 400, y: 0, stacks: ["s2", "s3"], connection: ["c2"] }),
      area("B", { x: 0, y: 2000, width: 300, height: 300 }),
    ],
    connections: [connection("c1", end("n1b", "s1"), end("n4a", "s4")), connection("c2", end("n2a", "s2"), end("A", "A", "AREA"))],
    previews: [preview("p1", 0, 500)],
  });
  stores.generalStore.mapID = "m";
  await settle();
  return { ...stores, ...selection, ...drop, actionManager };
}

let page: Awaited<ReturnType<typeof load>>;
beforeEach(async () => {
  document.body.innerHTML = "";
  page = await load();
});

const content = () => page.ensureMapContent("m")!.value;
const stackOf = (id: string) => content().stacks.find((s) => s.stackId === id);
const areaOf = (id: string) => content().areas.find((a) => a.areaId === id)!;
const itemIds = (id: string) => stackOf(id)?.items.map((i) => i.itemId);
const steps = () => page.actionManager.getManager().getHistory()!.steps;
const newStack = () => content().stacks.find((s) => !["s1", "s2", "s3", "s4"].includes(s.stackId))!;
const selectedNotes = () => page.selectedContentsStore.getAllSelected("Note").queriedSelectedContent.map((e) => [e.contentID, e.parentID]);

const PARENT: Record<string, string> = { n1: "s1", n2: "s2", n3: "s3", n4: "s4" };
function select(...entries: string[]) {
  for (const id of entries) {
    if (id === "A" || id === "B") page.selectedContentsStore.select({ contentID: id, type: "Area", parentType: "AREA", parentID: id }, false);
    else if (id === "p1") page.selectedContentsStore.select({ contentID: id, type: "Preview", parentType: "PREVIEW", parentID: id }, false);
    else page.selectedContentsStore.select({ contentID: id, type: "Note", parentType: "STACK", parentID: PARENT[id.slice(0, 2)]! }, false);
  }
}

/** A drawn note element whose window rectangle starts at (left, top). */
function drawn(id: string, left: number, top: number) {
  const element = document.createElement("div");
  element.id = id;
  element.getBoundingClientRect = () => ({ left, top, right: left + 100, bottom: top + 30, x: left, y: top, width: 100, height: 30 }) as DOMRect;
  document.body.append(element);
}

const canvas = { dropZone: "canvas" } as const;
const onArea = (id: string) => ({ dropZone: "area", dropTargetDetails: { id } }) as const;
const onNote = (id: string, noteID: string, postion?: "above" | "below") =>
  ({ dropZone: "stack", dropTargetDetails: { id, noteID, postion } }) as const;

describe("Drop", () => {
  it.each([
    [
      "canvas, whole free stack, area and preview move by offset / zoom",
      ["n1a", "n1b", "n1c", "n1d", "B", "p1"],
      canvas,
      { x: 30, y: -10 },
      () => {
        expect(stackOf("s1")!.position).toEqual({ x: 115, y: 95 });
        expect(areaOf("B").position).toEqual({ x: 15, y: 1995 });
        expect(content().previews[0]!.position).toEqual({ x: 15, y: 495 });
      },
    ],
    [
      "canvas, whole stack of an area leaves it",
      ["n3a"],
      canvas,
      { x: 30, y: -10 },
      () => {
        expect(stackOf("s3")).toMatchObject({ position: { x: 615, y: 195 }, isContainedInArea: "none" });
        expect(areaOf("A").encompassingStacks).toEqual(["s2"]);
      },
    ],
    [
      "canvas, stack dragged with its area moves once",
      ["A", "n2a", "n2b"],
      canvas,
      { x: 30, y: -10 },
      () => {
        expect(stackOf("s2")!.position).toEqual({ x: 515, y: 95 });
        expect(stackOf("s3")!.position).toEqual({ x: 615, y: 195 });
        expect(stackOf("s2")!.isContainedInArea).toBe("A");
      },
    ],
    [
      "canvas, two of four notes form a new stack at the drawn point",
      ["n1c", "n1b"],
      canvas,
      { x: 30, y: -10 },
      () => {
        expect(itemIds("s1")).toEqual(["n1a", "n1d"]);
        // (250 + 30 − 10) / 2, (300 − 10 − 20) / 2
        expect(newStack()).toMatchObject({ position: { x: 135, y: 135 }, isContainedInArea: "none" });
        expect(newStack().items.map((i) => i.itemId)).toEqual(["n1b", "n1c"]);
        expect(selectedNotes()).toEqual([
          ["n1b", newStack().stackId],
          ["n1c", newStack().stackId],
        ]);
        expect(content().connections[0]!.from.parentID).toBe(newStack().stackId);
      },
    ],
    [
      "area, whole free stack inside joins it first",
      ["n4a"],
      onArea("A"),
      { x: -1000, y: -1800 },
      () => {
        expect(stackOf("s4")).toMatchObject({ position: { x: 500, y: 100 }, isContainedInArea: "A" });
        expect(areaOf("A").encompassingStacks).toEqual(["s4", "s2", "s3"]);
      },
    ],
    [
      "area, its own stack inside loses the connection to the area",
      ["n2a", "n2b"],
      onArea("A"),
      { x: 20, y: 20 },
      () => {
        expect(stackOf("s2")!.isContainedInArea).toBe("A");
        expect(stackOf("s2")!.items[0]!.connections).toEqual([]);
        expect(areaOf("A").connection).toEqual([]);
        expect(content().connections.map((c) => c.connectionId)).toEqual(["c1"]);
        expect(areaOf("A").encompassingStacks).toEqual(["s2", "s3"]);
        expect(page.getDeletedItems("m").connections).toEqual(["c2"]);
      },
    ],
    [
      "area, its own stack landing outside leaves it",
      ["n3a"],
      onArea("A"),
      { x: 1000, y: 0 },
      () => {
        expect(stackOf("s3")!.isContainedInArea).toBe("none");
        expect(areaOf("A").encompassingStacks).toEqual(["s2"]);
      },
    ],
    [
      "area, a whole stack from another area moves over",
      ["n3a"],
      onArea("B"),
      { x: -1000, y: 3800 },
      () => {
        expect(stackOf("s3")!.isContainedInArea).toBe("B");
        expect(areaOf("B").encompassingStacks).toEqual(["s3"]);
        expect(areaOf("A").encompassingStacks).toEqual(["s2"]);
      },
    ],
    [
      "area, part of a stack inside forms a new stack in it",
      ["n1b", "n1c"],
      onArea("B"),
      { x: -100, y: 3800 },
      () => {
        expect(itemIds("s1")).toEqual(["n1a", "n1d"]);
        expect(newStack().isContainedInArea).toBe("B");
        expect(areaOf("B").encompassingStacks).toEqual([newStack().stackId]);
      },
    ],
    [
      "area, part of a stack outside forms a free stack",
      ["n1b", "n1c"],
      onArea("B"),
      { x: 0, y: 0 },
      () => {
        expect(newStack().isContainedInArea).toBe("none");
        expect(areaOf("B").encompassingStacks).toEqual([]);
      },
    ],
    [
      "stack, notes of two stacks below a note, emptied source removed",
      ["n1c", "n1b", "n3a"],
      onNote("s4", "n4a", "below"),
      { x: 0, y: 0 },
      () => {
        expect(itemIds("s4")).toEqual(["n4a", "n1b", "n1c", "n3a"]);
        expect(itemIds("s1")).toEqual(["n1a", "n1d"]);
        expect(stackOf("s3")).toBeUndefined();
        expect(page.getDeletedItems("m").stacks).toEqual(["s3"]);
        expect(areaOf("A").encompassingStacks).toEqual(["s2"]);
        expect(content().connections[0]!.from.parentID).toBe("s4");
        expect(selectedNotes().map(([, parent]) => parent)).toEqual(["s4", "s4", "s4"]);
      },
    ],
  ] as const)("%s; one step that undo reverts and redo repeats", (_, selected, target, posDiff, check) => {
    drawn("n1b", 250, 300);
    drawn("n1c", 250, 330);
    const initial = comparable(content());
    select(...selected);
    page.Drop({ posDiff, zoomlevel: 2 }, target);
    check();
    expect(steps()).toHaveLength(1);
    const done = comparable(content());
    page.actionManager.undo();
    expect(comparable(content())).toEqual(initial);
    page.actionManager.redo();
    expect(comparable(content())).toEqual(done);
  });

  it.each([
    ["A above C gives B A C D", ["a"], "c", "above", ["b", "a", "c", "d"]],
    ["A below C gives B C A D", ["a"], "c", "below", ["b", "c", "a", "d"]],
    ["a dragged receiving note counts at its index before the removal", ["b", "c"], "c", "above", ["a", "d", "b", "c"]],
  ] as const)("stack drop within one stack: %s", (_, dragged, onto, postion, order) => {
    page.updateCmcsAndCmssWithLoadedMapData("m", { mapId: "m", name: "m", stacks: [stack("s", ["a", "b", "c", "d"].map((id) => note(id)))] });
    for (const id of dragged) page.selectedContentsStore.select({ contentID: id, type: "Note", parentType: "STACK", parentID: "s" }, false);
    page.Drop({ posDiff: { x: 0, y: 0 }, zoomlevel: 1 }, onNote("s", onto, postion));
    expect(itemIds("s")).toEqual(order);
    expect(stackOf("s")).toBeDefined();
  });

  it("stack drop merges applyStyle and, with the copy flag, inserts fresh copies", () => {
    select("n1b", "n1c");
    page.Drop({ posDiff: { x: 0, y: 0 }, zoomlevel: 1, draggedItemProps: { applyStyle: { indentation: "_2" } } }, onNote("s4", "n4a"), true);
    const items = stackOf("s4")!.items;
    expect(items.map((i) => i.itemId).slice(2)).toEqual(["n4a"]);
    for (const copy of items.slice(0, 2)) {
      expect(copy.itemId).toMatch(/^item_[0-9a-f-]{36}:STACK-Default$/);
      expect(copy).toMatchObject({ connections: [], style: { customWidth: 200, indentation: "_2" } });
    }
    expect(items.slice(0, 2).map((i) => i.content.textContent)).toEqual(["n1b", "n1c"]);
    expect(itemIds("s1")).toEqual(["n1a", "n1b", "n1c", "n1d"]);
    expect(selectedNotes()).toEqual(items.slice(0, 2).map((i) => [i.itemId, "s4"]));
    expect(steps()).toHaveLength(1);
  });

  it("a stack drop naming neither stack nor note throws and changes nothing", () => {
    select("n1b");
    const initial = comparable(content());
    let error: Error | undefined;
    try {
      page.Drop({ posDiff: { x: 0, y: 0 }, zoomlevel: 1 }, { dropZone: "stack", dropTargetDetails: {} });
    } catch (e) {
      error = e as Error;
    }
    expect(error).toMatchObject({ message: "noteID and id is required on stackDrop", cause: "missing props" });
    expect(comparable(content())).toEqual(initial);
  });

  it.each([
    ["an unknown area", { posDiff: { x: 1, y: 1 }, zoomlevel: 1 }, onArea("nope")],
    ["an unknown stack", { posDiff: { x: 1, y: 1 }, zoomlevel: 1 }, onNote("nope", "n4a")],
    ["a note outside the stack", { posDiff: { x: 1, y: 1 }, zoomlevel: 1 }, onNote("s4", "n1a")],
    ["zoom 0", { posDiff: { x: 1, y: 1 }, zoomlevel: 0 }, canvas],
    ["a NaN zoom", { posDiff: { x: 1, y: 1 }, zoomlevel: Number.NaN }, onArea("A")],
    ["an infinite offset", { posDiff: { x: Infinity, y: 1 }, zoomlevel: 1 }, canvas],
  ] as const)("a drop onto %s changes nothing and makes no step", (_, args, target) => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    select("n1a", "n1b", "n1c", "n1d");
    const initial = comparable(content());
    page.Drop(args, target);
    expect(comparable(content())).toEqual(initial);
    expect(steps()).toEqual([]);
  });

  it("closes records the drag layer buffered just before into the same step", async () => {
    const { TessilAction } = await import("./actions");
    const live = stackOf("s4")!;
    const { deepClone } = await import("../../utils/helpers/deepClone");
    const before = deepClone(live);
    page.setField(live, "items", [...live.items, note("split")]);
    page.actionManager.addNewActionToBuffer({ actions: [new TessilAction("STACK", "Drop", before, deepClone(live))] });
    select("n1a", "n1b", "n1c", "n1d");
    page.Drop({ posDiff: { x: 10, y: 0 }, zoomlevel: 1 }, canvas);
    expect(steps()).toHaveLength(1);
    expect(steps()[0]!.Actions.map((a) => a.id)).toEqual(["s4", "s1"]);
  });
});
