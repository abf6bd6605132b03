import { beforeEach, describe, expect, it } from "vitest";
import { settle, startPage } from "../../test/freshStores";
import type { AreaData, ConnectionData, PreviewData, StackData } from "../../stores/types";
import * as mapFixture from "../../test/mapFixture";

// Each stack holds one note that was never edited.
const stack = (id: string, x = 0): StackData =>
  mapFixture.stack(id, [{ ...mapFixture.note(`item_${id}:STACK-Default`), content: { slateContent: null, textContent: null } }], x);
const area = (id: string): AreaData => mapFixture.area(id);
const connection = (id: string): ConnectionData =>
  mapFixture.connection(id, { nodeId: "item_s1:STACK-Default", parentID: "s1" }, mapFixture.end("a1", "a1", "AREA"));
const preview = (id: string): PreviewData => mapFixture.preview(id);

let page: Awaited<ReturnType<typeof load>>;
async function load() {
  const stores = await startPage();
  const actions = await import("./actions");
  const { actionManager, ActionManagerService } = await import("./actionManager");
  const lookups = await import("./lookups");
  const { deepClone } = await import("../../utils/helpers/deepClone");
  return { ...stores, ...actions, ...lookups, actionManager, ActionManagerService, deepClone };
}
const content = (mapId = page.generalStore.mapID ?? "m") => page.ensureMapContent(mapId)!.value;
const ids = (list: { stackId?: string; areaId?: string; connectionId?: string; previewId?: string }[]) =>
  list.map((e) => e.stackId ?? e.areaId ?? e.connectionId ?? e.previewId);

beforeEach(async () => {
  page = await load();
  for (const mapId of ["m", "other"]) {
    page.updateCmcsAndCmssWithLoadedMapData(mapId, {
      mapId,
      name: mapId,
      stacks: [stack("s1"), stack("s2"), stack("s3")],
      areas: [area("a1")],
      connections: [connection("c1")],
      previews: [preview("p1")],
    });
  }
  page.generalStore.mapID = "m";
  await settle();
});

/** Records one user operation: copy, change, copy, close the step. */
function record(kind: "STACK" | "AREA" | "CONNECTION" | "PREVIEW", change: () => { before?: unknown; after?: unknown }) {
  const { before, after } = change();
  page.actionManager.addNewActionToBuffer({
    actions: [new page.TessilAction(kind, "Drop", page.deepClone(before as never) ?? null, page.deepClone(after as never) ?? null)],
  });
}
const moveStack = (index: number, x: number) => {
  const live = content().stacks[index]!;
  const before = page.deepClone(live);
  page.setField(live, "position", { ...live.position, x });
  return { before, after: live };
};

describe("records and steps", () => {
  it.each([
    ["STACK", { stackId: "s9" }, null, "s9"],
    ["AREA", null, { areaId: "a9" }, "a9"],
    ["CONNECTION", { connectionId: "c9" }, { connectionId: "other" }, "c9"],
    ["PREVIEW", null, { previewId: "p9" }, "p9"],
  ] as const)("a %s record takes its id from before, else after", (kind, before, after, id) => {
    const action = new page.TessilAction(kind, "Remove", before as never, after as never);
    expect(action).toMatchObject({ contentType: kind, type: "Remove", id, before, after, timestamp: expect.any(Date) });
  });

  it("names steps with a UUID", () => {
    expect(page.createNewStepID()).toMatch(/^step[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
  });

  it("merges one entity's records: first before, last after, order of first appearance", () => {
    const A = (kind: "STACK" | "AREA", id: string, before: number | null, after: number | null) =>
      new page.TessilAction(kind, "Drop", before === null ? null : ({ stackId: id, areaId: id, v: before } as never), after === null ? null : ({ stackId: id, areaId: id, v: after } as never));
    page.actionManager.addNewActionToBuffer({ actions: [A("STACK", "s", 1, 2), A("AREA", "a", null, 5), A("STACK", "s", 2, 3)] });
    page.actionManager.addNewActionToBuffer({ actions: [A("STACK", "t", 7, null), A("AREA", "a", 5, 6), A("STACK", "s", 3, 4)] });
    page.actionManager.createNewStepFromBuffer();
    const [step] = page.actionManager.getManager().getHistory()!.steps;
    expect(step!.Actions.map((a) => [a.contentType, a.id, (a.before as { v?: number } | null)?.v ?? null, (a.after as { v?: number } | null)?.v ?? null])).toEqual([
      ["STACK", "s", 1, 4],
      ["AREA", "a", null, 6],
      ["STACK", "t", 7, null],
    ]);
    expect(page.actionManager.getManager().actionsBuffer).toEqual([]);
  });

  it("makes no step from an empty buffer", () => {
    page.actionManager.createNewStepFromBuffer();
    expect(page.actionManager.getManager().getHistory()!.steps).toEqual([]);
  });

  it("keeps at most 1000 steps, dropping the oldest", () => {
    const manager = page.actionManager.getManager();
    for (let i = 0; i < 1001; i++) manager.createNewStep([new page.TessilAction("STACK", "Drop", null, { stackId: `s${i}` } as never)]);
    const steps = manager.getHistory()!.steps;
    expect(steps).toHaveLength(1000);
    expect(steps[0]!.Actions[0]!.id).toBe("s1");
  });

  it("keeps one history per map and never applies a step to another map", () => {
    record("STACK", () => moveStack(0, 10)); // buffered for "m", not closed
    page.generalStore.mapID = "other";
    record("STACK", () => moveStack(0, 20)); // closes m's records into m's history first
    page.actionManager.createNewStepFromBuffer();
    const manager = page.actionManager.getManager();
    expect(manager.getHistory("m")!.steps).toHaveLength(1);
    expect(manager.getHistory("other")!.steps).toHaveLength(1);
    page.actionManager.undo();
    expect(content("other").stacks[0]!.position.x).toBe(0);
    expect(content("m").stacks[0]!.position.x).toBe(10);
    page.generalStore.mapID = "m";
    page.actionManager.undo();
    expect(content("m").stacks[0]!.position.x).toBe(0);
  });

  it("empties the redo stack on a new step; redo keeps the rest of it", () => {
    for (const x of [1, 2, 3]) {
      record("STACK", () => moveStack(0, x));
      page.actionManager.createNewStepFromBuffer();
    }
    const history = page.actionManager.getManager().getHistory()!;
    page.actionManager.undo();
    page.actionManager.undo();
    page.actionManager.redo();
    expect([history.steps.length, history.redoStack.length]).toEqual([2, 1]);
    record("STACK", () => moveStack(0, 9));
    page.actionManager.createNewStepFromBuffer();
    expect(history.redoStack).toEqual([]);
  });
});

describe("undo and redo", () => {
  it("undo, undo, redo, redo leaves the content as after the two steps", async () => {
    record("STACK", () => moveStack(1, 50));
    page.actionManager.createNewStepFromBuffer();
    record("STACK", () => {
      const removed = content().stacks.splice(0, 1)[0]!;
      return { before: removed, after: null };
    });
    record("AREA", () => {
      const created = area("a2");
      content().areas.push(created);
      return { before: null, after: created };
    });
    page.actionManager.createNewStepFromBuffer();
    const after = page.deepClone(content());
    page.actionManager.undo();
    expect(ids(content().stacks)).toEqual(["s2", "s3", "s1"]); // re-created at the end
    expect(ids(content().areas)).toEqual(["a1"]);
    page.actionManager.undo();
    expect(content().stacks.find((s) => s.stackId === "s2")!.position.x).toBe(0);
    page.actionManager.redo();
    page.actionManager.redo();
    const strip = (c: unknown) => JSON.parse(JSON.stringify(c, (k, v) => (k === "lastInteraction" ? undefined : v)));
    expect(strip(content())).toEqual(strip(after));
  });

  it("replaces changed entities with new copies of the record", () => {
    record("PREVIEW", () => {
      const live = content().previews[0]!;
      const before = page.deepClone(live);
      page.setField(live, "size", { ...live.size, width: 900 });
      return { before, after: live };
    });
    page.actionManager.createNewStepFromBuffer();
    const step = page.actionManager.getManager().getHistory()!.steps[0]!;
    page.actionManager.undo();
    expect(content().previews[0]!.size.width).toBe(514);
    // The store and the record share the size: nothing can write into it.
    expect(() => {
      content().previews[0]!.size.width = 1;
    }).toThrow(TypeError);
    page.setField(content().previews[0]!, "size", { width: 1, height: 1 });
    expect((step.Actions[0]!.before as PreviewData).size.width).toBe(514);
  });

  it("gives the items of a restored stack a new stamp, so that their views draw the record", () => {
    const shown = page.getStackData("s1").stack!.items[0]!.lastInteraction;
    // A change whose two records carry the stamp the view drew, as a look-up leaves them.
    const moved = moveStack(0, 5);
    page.actionManager.getManager().createNewStep([new page.TessilAction("STACK", "Style", page.deepClone(moved.before), page.deepClone(moved.after))]);
    const drawn = content().stacks[0]!.items[0]!.lastInteraction;
    page.actionManager.undo();
    const restored = content().stacks[0]!.items[0]!.lastInteraction;
    expect(restored).not.toBe(drawn);
    expect(restored).not.toBe(shown);
  });

  it.each([
    ["an unknown content type", { contentType: "MAP", id: "x", before: {}, after: null }],
    ["a vanished entity", { contentType: "STACK", id: "gone", before: stack("gone"), after: stack("gone") }],
    ["both sides null", { contentType: "STACK", id: "s1", before: null, after: null }],
  ])("skips %s and applies the rest of the step", (_, odd) => {
    const manager = page.actionManager.getManager();
    const moved = moveStack(2, 77);
    manager.createNewStep([odd as never, new page.TessilAction("STACK", "Drop", page.deepClone(moved.before), page.deepClone(moved.after))]);
    page.actionManager.undo();
    expect(ids(content().stacks)).toEqual(["s1", "s2", "s3"]);
    expect(content().stacks[2]!.position.x).toBe(0);
  });

  it("does nothing without steps", () => {
    const before = page.deepClone(content());
    page.actionManager.undo();
    page.actionManager.redo();
    expect(content()).toEqual(before);
  });

  it.each<[string, () => void, string[], string[]]>([
    ["undo of a creation tracks the removal", () => page.actionManager.undo(), ["s4"], []],
    ["redo of the creation withdraws it and records it", () => { page.actionManager.undo(); page.actionManager.redo(); }, [], ["s4"]],
  ])("%s", async (_, run, deleted, pending) => {
    record("STACK", () => {
      const created = stack("s4");
      content().stacks.push(created);
      return { before: null, after: created };
    });
    page.actionManager.createNewStepFromBuffer();
    await settle();
    page.resetPendingChanges("m");
    run();
    await settle();
    expect(page.getDeletedItems("m").stacks).toEqual(deleted);
    expect(Object.keys(page.getPendingChanges("m").stacks).filter((id) => id === "s4")).toEqual(pending);
  });

  it("undo of a delete withdraws the id and the re-created entity becomes a pending change", async () => {
    record("CONNECTION", () => {
      const removed = content().connections.splice(0, 1)[0]!;
      page.trackDeletedData("connections", removed.connectionId);
      return { before: removed, after: null };
    });
    page.actionManager.createNewStepFromBuffer();
    page.actionManager.undo();
    await settle();
    expect(page.getDeletedItems("m").connections).toEqual([]);
    expect(Object.keys(page.getPendingChanges("m").connections)).toEqual(["c1"]);
    page.actionManager.redo();
    expect(page.getDeletedItems("m").connections).toEqual(["c1"]);
    expect(page.getPendingChanges("m").connections).toEqual({});
  });

  it("replaces an entity already present instead of duplicating it", () => {
    record("STACK", () => ({ before: page.deepClone(content().stacks[0]!), after: null }));
    page.actionManager.createNewStepFromBuffer(); // recorded a removal, but the stack stayed
    page.actionManager.undo();
    expect(ids(content().stacks)).toEqual(["s1", "s2", "s3"]);
  });
});

describe("lookups", () => {
  it("a live stack lookup stamps every item and makes a pending change", async () => {
    const { stack: found, stackIndex } = page.getStackData("s2");
    expect(stackIndex).toBe(1);
    expect(found!.items[0]!.lastInteraction).not.toEqual(new Date(0));
    await settle();
    expect(Object.keys(page.getPendingChanges("m").stacks)).toEqual(["s2"]);
  });

  it("a live area lookup stamps the area; a connection lookup changes nothing", async () => {
    expect(page.getAreaData("a1").area!.lastInteraction).not.toEqual(new Date(0));
    const { connection: c, connectionIndex } = page.getConnectionData("c1");
    expect([c!.connectionId, connectionIndex, c!.lastInteraction]).toEqual(["c1", 0, new Date(0)]);
    await settle();
    expect(page.getPendingChanges("m").connections).toEqual({});
  });

  it.each([
    ["an unknown stack", () => page.getStackData("nope"), { stack: undefined, stackIndex: undefined }],
    ["an empty id", () => page.getAreaData(""), { area: undefined, areaIndex: undefined }],
    ["an unknown connection", () => page.getConnectionData("c9"), { connection: undefined, connectionIndex: -1 }],
    ["a template without areas", () => page.getAreaData("a1", { source: "Template" }), { area: undefined, areaIndex: undefined }],
  ])("%s gives the not-found result", async (_, lookup, expected) => {
    expect(lookup()).toEqual(expected);
    await settle();
    expect(page.isPendingChangesEmpty(page.getPendingChanges("m"))).toBe(true);
  });

  it("gives nothing with no open map, and reads a connection's map from the page address", () => {
    page.generalStore.mapID = null;
    expect(page.getStackData("s1").stack).toBeUndefined();
    expect(page.getConnectionData("c1").connectionIndex).toBe(-1);
    globalThis.location = { pathname: "/map/other" } as Location;
    try {
      expect(page.getConnectionData("c1").connection?.connectionId).toBe("c1");
    } finally {
      delete (globalThis as { location?: Location }).location;
    }
  });

  it("reads the clipboard and the template buffer through their readers, at index 0, unstamped", () => {
    const copied = stack("s7");
    page.registerLookupSource("TessilClipboard", (id, kind) => (kind === "STACK" && id === "s7" ? copied : undefined));
    page.registerLookupSource("Template", (id, kind) => (kind === "CONNECTION" ? connection(id) : undefined));
    expect(page.getStackData("s7", { source: "TessilClipboard" })).toEqual({ stack: copied, stackIndex: 0 });
    expect(copied.items[0]!.lastInteraction).toEqual(new Date(0));
    expect(page.getConnectionData("c5", { source: "Template" })).toMatchObject({ connectionIndex: 0, connection: { connectionId: "c5" } });
    expect(page.getStackData("s7", { source: "Template" }).stack).toBeUndefined();
  });

  it("getConnectionNodeId gives an end's list and holder", () => {
    page.updateItem(content().stacks[0]!, "item_s1:STACK-Default", (item) => ({ ...item, connections: ["c1"] }));
    page.setField(content().areas[0]!, "connection", ["c1"]);
    const fromStack = page.getConnectionNodeId({ nodeId: "item_s1:STACK-Default", parentID: "s1" });
    expect(fromStack.connectionsArray).toEqual(["c1"]);
    expect(fromStack.proxyObj).toBe(content().stacks[0]);
    const fromArea = page.getConnectionNodeId({ nodeId: "a1", parentID: "a1", nodeType: "AREA" });
    expect(fromArea.proxyObj).toBe(content().areas[0]);
    expect(page.getConnectionNodeId({ nodeId: "item_x", parentID: "s9" }).connectionsArray).toEqual([]);
  });
});

describe("undo of a note added at the end of a stack", () => {
  it("takes the note out again and records the stack as changed", async () => {
    record("STACK", () => {
      const live = content().stacks[0]!;
      const before = page.deepClone(live);
      page.setField(live, "items", [...live.items, { ...live.items[0]!, itemId: "item_new:STACK-Default" }]);
      return { before, after: live };
    });
    page.actionManager.createNewStepFromBuffer();
    await settle();
    page.resetPendingChanges("m");
    page.actionManager.undo();
    await settle();
    expect(content().stacks[0]!.items.map((i) => i.itemId)).toEqual(["item_s1:STACK-Default"]);
    expect(Object.keys(page.getPendingChanges("m").stacks)).toEqual(["s1"]);
  });
});
