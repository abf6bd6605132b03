import { beforeEach, describe, expect, it } from "vitest";
import { settle, startPage } from "../../test/freshStores";
import { area, end, note, stack } from "../../test/mapFixture";
import type { ConnectionData, IconnectionNode, TconnectionSvgType } from "../../stores/types";

/*
 * s1 [a b] and s2 [c] free; s3 [x] in area A. The pairs ("aa", "ab") and ("ba", "bb") hash
 * to the same identifier, "connection_1".
 */
async function load() {
  const stores = await startPage();
  const { actionManager } = await import("../../CoreComponents/CMS/actionManager");
  const connections = await import("./mapStoreFN_connection");
  const { connectItemsStore } = await import("../../stores/connectingItemStore");
  stores.updateCmcsAndCmssWithLoadedMapData("m", {
    mapId: "m",
    name: "m",
    stacks: [
      stack("s1", [note("a"), note("b")]),
      stack("s2", [note("c")]),
      stack("s3", [note("x")], 0, 0, "A"),
      stack("p1", [note("aa"), note("ab")]),
      stack("p2", [note("ba")]),
      stack("p3", [note("bb")]),
    ],
    areas: [area("A", { stacks: ["s3"] }), { ...area("B"), connection: undefined } as never],
    connections: [],
    previews: [],
  });
  stores.generalStore.mapID = "m";
  await settle();
  return { ...stores, ...connections, actionManager, connectItemsStore };
}

let page: Awaited<ReturnType<typeof load>>;
beforeEach(async () => {
  page = await load();
});

const content = () => page.ensureMapContent("m")!.value;
const steps = () => page.actionManager.getManager().getHistory()?.steps ?? [];
const listOf = (nodeId: string) => content().stacks.flatMap((s) => s.items).find((i) => i.itemId === nodeId)?.connections;
const PARENT: Record<string, string> = { a: "s1", b: "s1", c: "s2", x: "s3", aa: "p1", ab: "p1", ba: "p2", bb: "p3" };
const noteEnd = (nodeId: string): IconnectionNode => ({ nodeId, parentID: PARENT[nodeId]!, nodeType: "STACK" });

/** A drag of `from` dropped on `to`, as the item frame and the drag's end make it. */
function drag(from: string, to: string | IconnectionNode, type: TconnectionSvgType = "line") {
  page.connectItemsStore.connectionNode = {
    mapID: "m",
    isDragging: true,
    connectPairs: [noteEnd(from), typeof to === "string" ? noteEnd(to) : to],
    type,
  };
  page.connectItemsStore.connectNode();
}

/** The drawn form: type and which ends point. */
const form = (c: ConnectionData | undefined) => c && { type: c.type, from: [c.from.nodeId, c.from.pointing ?? null], to: [c.to.nodeId, c.to.pointing ?? null] };

describe("making a connection", () => {
  it("makes a line as one undo step with both ends' records; undo and redo take it out and back", () => {
    drag("a", "c");
    const [made] = content().connections;
    const id = made!.connectionId;
    expect(form(made)).toEqual({ type: "line", from: ["a", false], to: ["c", null] });
    expect("pointing" in made!.to).toBe(false);
    expect([listOf("a"), listOf("c")]).toEqual([[id], [id]]);
    expect(steps()).toHaveLength(1);
    expect(steps()[0]!.Actions.map((a) => [a.contentType, a.type, a.id, a.before === null])).toEqual([
      ["STACK", "New Connection", "s1", false],
      ["STACK", "New Connection", "s2", false],
      ["CONNECTION", "New Connection", id, true],
    ]);
    expect(page.connectItemsStore.connectionNode.connectPairs).toEqual([null, null]);

    page.actionManager.undo();
    expect(content().connections).toEqual([]);
    expect([listOf("a"), listOf("c")]).toEqual([[], []]);
    expect(page.getDeletedItems("m").connections).toEqual([id]);

    page.actionManager.redo();
    expect(content().connections.map((c) => c.connectionId)).toEqual([id]);
    expect([listOf("a"), listOf("c")]).toEqual([[id], [id]]);
  });

  it("makes an arrow with Alt, its head at the drop target", () => {
    drag("a", "c", "arrow");
    expect(form(content().connections[0])).toEqual({ type: "arrow", from: ["a", true], to: ["c", null] });
  });

  it("gives an area end the identifier in its list, made when missing, with its own record", () => {
    drag("a", end("B", "B", "AREA"));
    const id = content().connections[0]!.connectionId;
    expect(content().areas.find((a) => a.areaId === "B")!.connection).toEqual([id]);
    expect(steps()[0]!.Actions.map((a) => [a.contentType, a.id])).toEqual([
      ["STACK", "s1"],
      ["AREA", "B"],
      ["CONNECTION", id],
    ]);
  });

  it("makes the connection all the same when an end's node is missing, without its back-reference", () => {
    drag("a", { nodeId: "gone", parentID: "s2", nodeType: "STACK" });
    expect(content().connections).toHaveLength(1);
    expect(steps()[0]!.Actions.map((a) => [a.contentType, a.id])).toEqual([
      ["STACK", "s1"],
      ["CONNECTION", content().connections[0]!.connectionId],
    ]);
  });

  it.each([
    ["only one end set", () => page.connectItemsStore.connectNode()],
    ["a note onto itself", () => drag("a", "a")],
    ["another map than the open one", () => page.createConnection([noteEnd("a"), noteEnd("c")], "elsewhere", "line")],
  ])("makes nothing with %s", (_, act) => {
    page.connectItemsStore.connectionNode.connectPairs = [noteEnd("a"), null];
    act();
    expect(content().connections).toEqual([]);
    expect(steps()).toEqual([]);
  });

  it("connects a second pair whose identifier collides under a free one, and toggles only it", () => {
    expect(page.generateConnectionID("aa", "ab")).toBe(page.generateConnectionID("ba", "bb"));
    drag("aa", "ab");
    drag("ba", "bb", "arrow");
    expect(content().connections.map((c) => [c.connectionId, c.from.nodeId, c.to.nodeId])).toEqual([
      ["connection_1", "aa", "ab"],
      ["connection_2", "ba", "bb"],
    ]);
    expect([listOf("ba"), listOf("bb")]).toEqual([["connection_2"], ["connection_2"]]);
    drag("bb", "ba", "line");
    expect(content().connections.map(form)).toEqual([
      { type: "line", from: ["aa", false], to: ["ab", null] },
      { type: "line", from: ["ba", false], to: ["bb", false] },
    ]);
    drag("ba", "bb", "line");
    expect(content().connections.map((c) => c.connectionId)).toEqual(["connection_1"]);
    expect(listOf("ab")).toEqual(["connection_1"]);
  });
});

describe("toggling the connection of a pair", () => {
  type Existing = { type: TconnectionSvgType; from?: boolean; to?: boolean };
  // An existing connection from a to c, then a drag: [existing, dragged note, form, result]
  it.each<[string, Existing, string, TconnectionSvgType, ReturnType<typeof form> | "deleted"]>([
    ["line + line", { type: "line", from: false }, "a", "line", "deleted"],
    ["line + line from the other end", { type: "line", from: false }, "c", "line", "deleted"],
    ["line + arrow", { type: "line", from: false }, "a", "arrow", { type: "arrow", from: ["a", true], to: ["c", null] }],
    ["line + arrow from the other end", { type: "line", from: false }, "c", "arrow", { type: "arrow", from: ["a", false], to: ["c", true] }],
    ["arrow whose dragged end points + arrow", { type: "arrow", from: true }, "a", "arrow", "deleted"],
    ["arrow whose dragged end does not point + arrow", { type: "arrow", from: true }, "c", "arrow", { type: "arrow", from: ["a", true], to: ["c", true] }],
    ["arrow + line", { type: "arrow", from: true, to: true }, "a", "line", { type: "line", from: ["a", false], to: ["c", false] }],
  ])("%s", (_, existing, dragged, type, result) => {
    drag("a", "c", existing.type);
    const id = content().connections[0]!.connectionId;
    const live = content().connections[0]!;
    page.setField(live, "from", { ...live.from, pointing: existing.from });
    if (existing.to !== undefined) page.setField(live, "to", { ...live.to, pointing: existing.to });
    drag(dragged, dragged === "a" ? "c" : "a", type);

    expect(steps()).toHaveLength(1);
    if (result === "deleted") {
      expect(content().connections).toEqual([]);
      expect([listOf("a"), listOf("c")]).toEqual([[], []]);
      expect(page.getDeletedItems("m").connections).toEqual([id]);
    } else {
      expect(form(content().connections[0])).toEqual(result);
      expect([listOf("a"), listOf("c")]).toEqual([[id], [id]]);
    }
  });

  it("changes nothing on a deleting drag when an end's note is no longer where its end says", () => {
    drag("a", "c");
    const live = content().connections[0]!;
    page.setField(live, "to", { ...live.to, parentID: "s1" });
    drag("a", "c");
    expect(content().connections).toHaveLength(1);
    expect(listOf("a")).toEqual([live.connectionId]);
    expect(page.getDeletedItems("m").connections).toEqual([]);
  });
});
