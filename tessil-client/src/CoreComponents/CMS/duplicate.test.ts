// @vitest-environment happy-dom
import { beforeEach, describe, expect, it } from "vitest";
import { settle, startPage } from "../../test/freshStores";
import { area, comparable, connection, end, note, preview, stack } from "../../test/mapFixture";

/*
 * s1 [n1a n1b] free at (100, 100); s2 [n2a] free; s3 [n3a] and s4 [n4a] in area A (collapsed,
 * title note "item_t:AREA-titleNote"); p1 at (0, 500). c1: n1a → n2a (arrow, double);
 * c2: n1b – n3a; c3: n4a – A.
 */
async function load() {
  const stores = await startPage();
  const selection = await import("../../stores/selectionStore");
  const { actionManager } = await import("./actionManager");
  const { Drop } = await import("./drop");
  const copy = await import("./duplicate");
  const arrow = { ...connection("c1", { ...end("n1a", "s1"), pointing: true }, end("n2a", "s2")), type: "arrow" as const, isDouble: true };
  stores.updateCmcsAndCmssWithLoadedMapData("m", {
    mapId: "m",
    name: "m",
    stacks: [
      stack("s1", [note("n1a", ["c1"]), note("n1b", ["c2"])], 100, 100),
      stack("s2", [note("n2a", ["c1"])], 300, 100),
      stack("s3", [note("n3a", ["c2"])], 500, 100, "A"),
      stack("s4", [note("n4a", ["c3"])], 500, 200, "A"),
    ],
    areas: [{ ...area("A", { x: 400, y: 0, stacks: ["s3", "s4"], connection: ["c3"], titleNote: note("item_t:AREA-titleNote") }), isCollapsed: true }],
    connections: [arrow, connection("c2", end("n1b", "s1"), end("n3a", "s3")), connection("c3", end("n4a", "s4"), end("A", "A", "AREA"))],
    previews: [preview("p1", 0, 500)],
  });
  stores.generalStore.mapID = "m";
  await settle();
  return { ...stores, ...selection, ...copy, actionManager, Drop };
}

let page: Awaited<ReturnType<typeof load>>;
beforeEach(async () => {
  document.body.innerHTML = "";
  page = await load();
});

const content = () => page.ensureMapContent("m")!.value;
const steps = () => page.actionManager.getManager().getHistory()!.steps;
const PARENT: Record<string, string> = { n1: "s1", n2: "s2", n3: "s3", n4: "s4" };
function select(...entries: string[]) {
  for (const id of entries) {
    if (id === "A") page.selectedContentsStore.select({ contentID: id, type: "Area", parentType: "AREA", parentID: id }, false);
    else if (id === "p1") page.selectedContentsStore.select({ contentID: id, type: "Preview", parentType: "PREVIEW", parentID: id }, false);
    else page.selectedContentsStore.select({ contentID: id, type: "Note", parentType: "STACK", parentID: PARENT[id.slice(0, 2)]! }, false);
  }
}
const copies = <T extends { stackId?: string; areaId?: string }>(list: T[], originals: string[]) =>
  list.filter((e) => !originals.includes((e.stackId ?? e.areaId)!));

describe("copy drop onto the canvas", () => {
  it("copies connected stacks with their connection, by offset / zoom, as one undoable step", () => {
    const initial = comparable(content());
    select("n1a", "n1b", "n2a", "p1");
    page.Drop({ posDiff: { x: 40, y: 20 }, zoomlevel: 2 }, { dropZone: "canvas" }, true);
    const [c1, c2] = copies(content().stacks, ["s1", "s2", "s3", "s4"]);
    expect(c1!.position).toEqual({ x: 120, y: 110 });
    expect(c2!.position).toEqual({ x: 320, y: 110 });
    const made = content().connections.slice(3);
    // only c1 had both ends copied
    expect(made).toHaveLength(1);
    expect(made[0]).toMatchObject({
      type: "arrow",
      isDouble: true,
      from: { nodeId: c1!.items[0]!.itemId, parentID: c1!.stackId, pointing: true },
      to: { nodeId: c2!.items[0]!.itemId, parentID: c2!.stackId },
    });
    expect(c1!.items[0]!.connections).toEqual([made[0]!.connectionId]);
    expect(c1!.items[1]!.connections).toEqual([]);
    expect(c2!.items[0]!.connections).toEqual([made[0]!.connectionId]);
    // the preview moves by the offset as given to it, and is not selected
    expect(content().previews[1]!.position).toEqual({ x: 20, y: 510 });
    expect(page.selectedContentsStore.getAllSelected().querriedContentIDs).toEqual([...c1!.items, ...c2!.items].map((i) => i.itemId));
    expect(steps()).toHaveLength(1);
    expect(steps()[0]!.Actions.map((a) => a.contentType)).toEqual(["PREVIEW", "CONNECTION", "STACK", "STACK"]);
    page.actionManager.undo();
    expect(comparable(content())).toEqual(initial);
  });

  it("copies an area with its stacks once, its title note under a new id, and its connection ends", () => {
    select("A", "n3a");
    page.Drop({ posDiff: { x: 40, y: 20 }, zoomlevel: 2 }, { dropZone: "canvas" }, true);
    const [copy] = copies(content().areas, ["A"]);
    const stackCopies = copies(content().stacks, ["s1", "s2", "s3", "s4"]);
    expect(copy).toMatchObject({ position: { x: 420, y: 10 }, size: { width: 400, height: 400 }, isCollapsed: true });
    expect(copy!.titleNote!.itemId).toMatch(/^item_.+:AREA-titleNote$/);
    expect(copy!.encompassingStacks).toEqual(stackCopies.map((s) => s.stackId));
    expect(stackCopies.map((s) => [s.isContainedInArea, s.isCollapsed])).toEqual([
      [copy!.areaId, true],
      [copy!.areaId, true],
    ]);
    // c3 joined a copied note and the copied area
    const made = content().connections.slice(3);
    expect(made).toHaveLength(1);
    expect(copy!.connection).toEqual([made[0]!.connectionId]);
    expect(page.selectedContentsStore.getAllSelected("Area").querriedContentIDs).toEqual([copy!.areaId]);
  });

  it.each([
    ["drawn: at its first note's drawn point moved by the offset", true],
    ["not drawn: not copied", false],
  ])("a partly selected stack %s", (_, drawn) => {
    page.updateCmcsAndCmssWithLoadedMapData("m", { ...page.getCurrentMapData("m"), canvas: { CanvasTransform: "matrix(2, 0, 0, 2, 10, 20)" } });
    if (drawn) {
      const element = document.createElement("div");
      element.id = "n1b";
      element.getBoundingClientRect = () => ({ left: 210, top: 320 }) as DOMRect;
      document.body.append(element);
    }
    select("n1b");
    page.Drop({ posDiff: { x: 40, y: 20 }, zoomlevel: 2 }, { dropZone: "canvas" }, true);
    const made = copies(content().stacks, ["s1", "s2", "s3", "s4"]);
    if (!drawn) {
      expect(made).toEqual([]);
      expect(steps()).toEqual([]);
      return;
    }
    // ((210 + 40 − 10) / 2, (320 + 20 − 20) / 2)
    expect(made.map((s) => [s.position, s.items.map((i) => i.content.textContent)])).toEqual([[{ x: 120, y: 160 }, ["n1b"]]]);
  });

  it("leaves the buffer empty after a copy, also when nothing was selected", () => {
    page.Drop({ posDiff: { x: 1, y: 1 }, zoomlevel: 1 }, { dropZone: "canvas" }, true);
    expect(steps()).toEqual([]);
    expect(page.duplicateBuffer.STACK.size + page.duplicateBuffer.cloneIDS.length + page.duplicateBuffer.connectionsTobeCloned.size).toBe(0);
  });
});

describe("duplicate from a paste", () => {
  it("moves copies by the world offset itself at zoom 1", () => {
    select("n2a");
    page.duplicate({ posDiff: { x: 380, y: 230 }, zoomlevel: 1 });
    page.actionManager.createNewStepFromBuffer();
    expect(copies(content().stacks, ["s1", "s2", "s3", "s4"])[0]!.position).toEqual({ x: 680, y: 330 });
  });
});

describe("duplicate from the template buffer", () => {
  it.each([
    ["copies the template's stacks and their connection, not the live selection", true],
    ["copies nothing from an empty template buffer, with no step", false],
  ])("%s", (_, filled) => {
    const t1 = stack("t1", [note("tn1", ["tc"]), note("tn2")], 10, 10);
    const t2 = stack("t2", [note("tn3", ["tc"])], 50, 10);
    if (filled) {
      page.selectedContentsStore.setTemplateBuffer(page.selectedContentsStore.extractToSelectedContent({ STACK: [t1, t2] }), {
        STACK: new Map([
          ["t1", t1],
          ["t2", t2],
        ]),
        CONNECTION: new Map([["tc", connection("tc", end("tn1", "t1"), end("tn3", "t2"))]]),
      });
    }
    select("n2a");
    const before = comparable(content());
    page.duplicate({ posDiff: { x: 100, y: 0 }, zoomlevel: 1 }, { source: "Template" });
    page.actionManager.createNewStepFromBuffer();
    const made = copies(content().stacks, ["s1", "s2", "s3", "s4"]);
    expect(page.duplicateBuffer.STACK.size + page.duplicateBuffer.connectionsTobeCloned.size).toBe(0);
    if (!filled) {
      expect(made).toEqual([]);
      expect(steps()).toEqual([]);
      return;
    }
    expect(made.map((s) => [s.position, s.items.map((i) => i.content.textContent)])).toEqual([
      [{ x: 110, y: 10 }, ["tn1", "tn2"]],
      [{ x: 150, y: 10 }, ["tn3"]],
    ]);
    const link = content().connections.at(-1)!;
    expect([link.from.nodeId, link.to.nodeId]).toEqual([made[0]!.items[0]!.itemId, made[1]!.items[0]!.itemId]);
    expect(made[0]!.items[0]!.connections).toEqual([link.connectionId]);
    // the template itself is left as it was
    expect(t1.items.map((i) => i.itemId)).toEqual(["tn1", "tn2"]);
    page.actionManager.undo();
    expect(comparable(content())).toEqual(before);
  });
});

describe("copy drop onto an area", () => {
  it("copies each group's notes into a new stack inside the area by the drawn point, listed first", () => {
    const element = document.createElement("div");
    element.id = "n2a";
    element.getBoundingClientRect = () => ({ left: 300, top: 100 }) as DOMRect;
    document.body.append(element);
    select("n2a");
    const initial = comparable(content());
    page.Drop({ posDiff: { x: 200, y: 0 }, zoomlevel: 1 }, { dropZone: "area", dropTargetDetails: { id: "A" } }, true);
    const [made] = copies(content().stacks, ["s1", "s2", "s3", "s4"]);
    expect(made).toMatchObject({ position: { x: 500, y: 100 }, isContainedInArea: "A" });
    expect(content().areas[0]!.encompassingStacks).toEqual([made!.stackId, "s3", "s4"]);
    expect(content().stacks.find((s) => s.stackId === "s2")!.items.map((i) => i.itemId)).toEqual(["n2a"]);
    expect(steps()).toHaveLength(1);
    page.actionManager.undo();
    expect(comparable(content())).toEqual(initial);
  });
});
