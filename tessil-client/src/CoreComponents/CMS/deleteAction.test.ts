import { beforeEach, describe, expect, it } from "vitest";
import { settle, startPage } from "../../test/freshStores";
import { area, comparable, connection, end, note, preview, stack } from "../../test/mapFixture";

/*
 * s1 [n1a n1b n1c n1d] free; s2 [n2a n2b] and s3 [n3a] in area A; s4 [n4a] free; p1.
 * c1: n1a – n4a; c2: n2a – A; c3: n1b – n2b; c4: A – n4a. Area T has a title note.
 */
async function load() {
  const stores = await startPage();
  const selection = await import("../../stores/selectionStore");
  const { actionManager } = await import("./actionManager");
  const removal = await import("./removal");
  const { deleteAction } = await import("./deleteAction");
  stores.updateCmcsAndCmssWithLoadedMapData("m", {
    mapId: "m",
    name: "m",
    stacks: [
      stack("s1", [note("n1a", ["c1"]), note("n1b", ["c3"]), note("n1c"), note("n1d")], 100, 100),
      stack("s2", [note("n2a", ["c2"]), note("n2b", ["c3"])], 500, 100, "A"),
      stack("s3", [note("n3a")], 600, 200, "A"),
      stack("s4", [note("n4a", ["c1", "c4"])], 1000, 1000),
    ],
    areas: [
      area("A", { x: 400, y: 0, stacks: ["s2", "s3"], connection: ["c2", "c4"] }),
      area("T", { x: 2000, titleNote: note("t1") }),
    ],
    connections: [
      connection("c1", end("n1a", "s1"), end("n4a", "s4")),
      connection("c2", end("n2a", "s2"), end("A", "A", "AREA")),
      connection("c3", end("n1b", "s1"), end("n2b", "s2")),
      connection("c4", end("A", "A", "AREA"), end("n4a", "s4")),
    ],
    previews: [preview("p1")],
  });
  stores.generalStore.mapID = "m";
  await settle();
  return { ...stores, ...selection, ...removal, actionManager, deleteAction };
}

let page: Awaited<ReturnType<typeof load>>;
beforeEach(async () => {
  page = await load();
});

const content = () => page.ensureMapContent("m")!.value;
const stackOf = (id: string) => content().stacks.find((s) => s.stackId === id);
const areaOf = (id: string) => content().areas.find((a) => a.areaId === id);
const ids = <T>(list: T[], key: keyof T) => list.map((e) => e[key]);
const steps = () => page.actionManager.getManager().getHistory()!.steps;

const PARENT: Record<string, string> = { n1: "s1", n2: "s2", n3: "s3", n4: "s4" };
function select(...entries: string[]) {
  for (const id of entries) {
    if (id === "A" || id === "T") page.selectedContentsStore.select({ contentID: id, type: "Area", parentType: "AREA", parentID: id }, false);
    else if (id === "p1") page.selectedContentsStore.select({ contentID: id, type: "Preview", parentType: "PREVIEW", parentID: id }, false);
    else if (id === "t1") page.selectedContentsStore.select({ contentID: id, type: "Note", parentType: "AREA", parentID: "T" }, false);
    else page.selectedContentsStore.select({ contentID: id, type: "Note", parentType: "STACK", parentID: PARENT[id.slice(0, 2)]! }, false);
  }
}

describe("deleteAction", () => {
  it.each([
    [
      "all notes of a stack: the stack goes and is tracked",
      ["n1a", "n1b", "n1c", "n1d"],
      () => {
        expect(stackOf("s1")).toBeUndefined();
        expect(page.getDeletedItems("m").stacks).toEqual(["s1"]);
        // c1 and c3 go; their other ends lose them
        expect(ids(content().connections, "connectionId")).toEqual(["c2", "c4"]);
        expect(stackOf("s4")!.items[0]!.connections).toEqual(["c4"]);
        expect(stackOf("s2")!.items[1]!.connections).toEqual([]);
      },
    ],
    [
      "some notes: the rest stays, nothing tracked",
      ["n1c", "n1d"],
      () => {
        expect(ids(stackOf("s1")!.items, "itemId")).toEqual(["n1a", "n1b"]);
        expect(page.getDeletedItems("m").stacks).toEqual([]);
      },
    ],
    [
      "half of a stack in an area: still listed",
      ["n2b"],
      () => {
        expect(areaOf("A")!.encompassingStacks).toEqual(["s2", "s3"]);
        expect(page.getDeletedItems("m").connections).toEqual(["c3"]);
      },
    ],
    [
      "every stack of an area: unlisted, no longer an area-and-stack",
      ["n2a", "n2b", "n3a"],
      () => {
        expect(areaOf("A")!.encompassingStacks).toEqual([]);
        expect(areaOf("A")!.isAreaAndStack).toBe(false);
        expect(areaOf("A")!.connection).toEqual(["c4"]);
      },
    ],
    [
      "an area: its stacks and connections go, surviving ends are cleaned",
      ["A"],
      () => {
        expect(areaOf("A")).toBeUndefined();
        expect(ids(content().stacks, "stackId")).toEqual(["s1", "s4"]);
        expect(ids(content().connections, "connectionId")).toEqual(["c1"]);
        // the surviving `from` end of c3 and `to` end of c4, each with its own record
        expect(stackOf("s1")!.items[1]!.connections).toEqual([]);
        expect(stackOf("s4")!.items[0]!.connections).toEqual(["c1"]);
        expect(steps()[0]!.Actions.filter((a) => a.contentType === "STACK").map((a) => [a.id, a.after !== null])).toEqual([
          ["s1", true],
          ["s2", false],
          ["s3", false],
          ["s4", true],
        ]);
        expect(page.getDeletedItems("m")).toMatchObject({ areas: ["A"], stacks: ["s2", "s3"], connections: ["c2", "c3", "c4"] });
      },
    ],
    [
      "an area with notes of its stack: the stack goes once",
      ["A", "n2a"],
      () => {
        expect(ids(content().stacks, "stackId")).toEqual(["s1", "s4"]);
        expect(steps()[0]!.Actions.filter((a) => a.id === "s2")).toHaveLength(1);
      },
    ],
    [
      "a title note: the area stays without it",
      ["t1"],
      () => {
        expect(areaOf("T")!.titleNote).toBeNull();
      },
    ],
    [
      "a preview: removed and tracked",
      ["p1"],
      () => {
        expect(content().previews).toEqual([]);
        expect(page.getDeletedItems("m").previews).toEqual(["p1"]);
      },
    ],
  ])("%s; one step that undo reverts and redo repeats", (_, selected, check) => {
    const initial = comparable(content());
    select(...selected);
    page.deleteAction();
    check();
    expect(steps()).toHaveLength(1);
    const done = comparable(content());
    page.actionManager.undo();
    expect(comparable(content())).toEqual(initial);
    page.actionManager.redo();
    expect(comparable(content())).toEqual(done);
  });

  it("cleans the unselected end with its own record, and gives both-deleted ends none", () => {
    select("n1b");
    page.deleteAction();
    expect(steps()[0]!.Actions.map((a) => [a.contentType, a.id])).toEqual([
      ["STACK", "s2"],
      ["CONNECTION", "c3"],
      ["STACK", "s1"],
    ]);
    expect(stackOf("s2")!.items[1]!.connections).toEqual([]);

  });

  it("records nothing for the other stack when both notes of a connection are deleted", async () => {
    select("n1b", "n2b");
    page.deleteAction();
    expect(steps()[0]!.Actions.map((a) => [a.contentType, a.id])).toEqual([
      ["CONNECTION", "c3"],
      ["STACK", "s1"],
      ["STACK", "s2"],
    ]);
    const s2Record = steps()[0]!.Actions.find((a) => a.id === "s2")!;
    expect(ids((s2Record.before as never as { items: { itemId: string }[] }).items, "itemId")).toEqual(["n2a", "n2b"]);
  });

  it("cleans a selected end that the delete keeps: deleting only areas leaves selected notes", () => {
    select("A", "n4a", "n1b");
    page.deleteAction(["AREA"]);
    expect(stackOf("s4")!.items.map((item) => [item.itemId, item.connections])).toEqual([["n4a", ["c1"]]]);
    expect(stackOf("s1")!.items[1]!.connections).toEqual([]);
    const records = steps()[0]!.Actions.filter((a) => a.contentType === "STACK" && a.after !== null).map((a) => a.id);
    expect(records).toEqual(["s1", "s4"]);
    page.actionManager.undo();
    expect(stackOf("s4")!.items[0]!.connections).toEqual(["c1", "c4"]);
  });

  it.each([
    ["nothing selected", []],
    ["only vanished entities", ["n9x"]],
  ])("makes no step with %s", (_, selected) => {
    for (const id of selected) page.selectedContentsStore.select({ contentID: id, type: "Note", parentType: "STACK", parentID: "gone" }, false);
    page.deleteAction();
    expect(steps()).toEqual([]);
  });
});

describe("removal functions", () => {
  it("removeNoteOrStack returns connection records first and the stack's last", () => {
    const result = page.removeNoteOrStack("s1", ["n1a"])!;
    expect(result.deleteType).toBe("notes");
    expect(result.actions.map((a) => [a.contentType, a.type, a.id])).toEqual([
      ["STACK", "Remove", "s4"],
      ["CONNECTION", "Remove", "c1"],
      ["STACK", "Remove", "s1"],
    ]);
    expect(result.actions.at(-1)!.after).not.toBeNull();
  });

  it("removeItemsFromStack returns copies in reverse stack order", () => {
    const live = stackOf("s1")!;
    const removed = page.removeItemsFromStack(live, ["n1d", "n1b"]);
    expect(ids(removed, "itemId")).toEqual(["n1d", "n1b"]);
    expect(ids(live.items, "itemId")).toEqual(["n1a", "n1c"]);
  });

  it("removeConnectionAndConnectingNode with isNewNote removes the first found connection only", () => {
    const result = page.removeConnectionAndConnectingNode(["missing", "c1", "c3"], true);
    expect(result.actions).toEqual([]);
    expect(ids(content().connections, "connectionId")).toEqual(["c2", "c3", "c4"]);
    // the ends are left as they were
    expect(stackOf("s4")!.items[0]!.connections).toEqual(["c1", "c4"]);
  });

  it("deleteConnectionFromStore gives null for an unknown connection", () => {
    expect(page.deleteConnectionFromStore("nope")).toBeNull();
  });
});
