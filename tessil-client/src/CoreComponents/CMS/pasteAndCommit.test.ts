import { beforeEach, describe, expect, it } from "vitest";
import { settle, startPage } from "../../test/freshStores";
import { comparable, note, stack } from "../../test/mapFixture";

async function load() {
  const stores = await startPage();
  const selection = await import("../../stores/selectionStore");
  const { actionManager } = await import("./actionManager");
  const paste = await import("./pasteActions");
  const text = await import("./textCommit");
  const areas = await import("./areaActions");
  const { ItemClass } = await import("../Item/noteUtils");
  stores.updateCmcsAndCmssWithLoadedMapData("m", {
    mapId: "m",
    name: "m",
    canvas: { CanvasTransform: "matrix(2, 0, 0, 2, 100, 50)" },
    stacks: [stack("stack_1", [note("n1a"), { ...note("n1b"), style: { fillColor: "red", faded: true } }])],
  });
  stores.generalStore.mapID = "m";
  await settle();
  return { ...stores, ...selection, ...paste, ...text, ...areas, ItemClass, actionManager };
}

let page: Awaited<ReturnType<typeof load>>;
beforeEach(async () => {
  page = await load();
});
const content = () => page.ensureMapContent("m")!.value;
const steps = () => page.actionManager.getManager().getHistory()!.steps;
const itemIds = () => content().stacks[0]!.items.map((i) => i.itemId);
const doc = (text: string) => [{ type: "Paragraph", children: [{ text }] }];

describe("pasting", () => {
  it("pastes entities as given, one 'paste' record each, in one step", () => {
    page.handlePasteOnCanvas({ STACK: [stack("stack_p", [note("np")], 5, 6)] }, { x: 99, y: 99 });
    expect(content().stacks.at(-1)).toMatchObject({ stackId: "stack_p", position: { x: 5, y: 6 } });
    expect(steps()[0]!.Actions.map((a) => [a.type, a.before, a.id])).toEqual([["paste", null, "stack_p"]]);
    page.actionManager.undo();
    expect(content().stacks).toHaveLength(1);
  });

  it.each([
    ["a list after the note, one step", () => [page.ItemClass({ noteID: "x1" }), page.ItemClass({ noteID: "x2" })], true, ["n1a", "x1", "x2", "n1b"], 1],
    ["one item, selected alone with the neighbour's style, one step", () => page.ItemClass({ noteID: "x1" }), true, ["n1a", "x1", "n1b"], 1],
    ["one item without saveAction, no step", () => page.ItemClass({ noteID: "x1" }), false, ["n1a", "x1", "n1b"], 0],
  ])("HandlePasteOnStack: %s", (_, make, saveAction, order, stepCount) => {
    page.HandlePasteOnStack({ newNote: make(), stackID: "stack_1", lastSelectedNoteID: "n1a", saveAction });
    expect(itemIds()).toEqual(order);
    expect(steps()).toHaveLength(stepCount);
  });

  it("a single pasted item takes the live neighbour's style, never ticked off, and is the only selection", () => {
    page.HandlePasteOnStack({ newNote: page.ItemClass({ noteID: "x1" }), stackID: "stack_1", lastSelectedNoteID: "n1b" });
    expect(content().stacks[0]!.items[2]!.style).toEqual({ fillColor: "red", faded: false });
    expect(page.selectedContentsStore.getAllSelected().querriedContentIDs).toEqual(["x1"]);
  });

  it.each([["an unknown stack", "stack_9", "n1a"], ["an unknown note", "stack_1", "n9"]])("HandlePasteOnStack into %s records nothing", (_, stackID, noteId) => {
    const initial = comparable(content());
    page.HandlePasteOnStack({ newNote: page.ItemClass(), stackID, lastSelectedNoteID: noteId });
    page.HandlePasteOnStack({ newNote: [page.ItemClass()], stackID: stackID === "stack_1" ? "stack_9" : stackID, lastSelectedNoteID: noteId });
    expect(comparable(content())).toEqual(initial);
    expect(steps()).toEqual([]);
  });
});

describe("text commits and new content", () => {
  it("a new note alone in its stack commits without before, so undo removes the stack", () => {
    const made = page.createNewNoteAndNewStack({ x: 10.6, y: 20.4 }, null)!;
    expect(made.position).toEqual({ x: 11, y: 20 });
    expect(steps()).toEqual([]);
    const { actions } = page.handleChangeTextAndNoteWidth(made.stackId, { contentID: made.items[0]!.itemId, parentType: "STACK" }, doc("hello"));
    expect(actions[0]).toMatchObject({ type: "Edit Note", before: null, contentType: "STACK" });
    expect(made.items[0]).toMatchObject({ newNote: false, content: { textContent: "hello" } });
    page.actionManager.addNewActionToBuffer({ actions });
    page.actionManager.createNewStepFromBuffer();
    page.actionManager.undo();
    expect(content().stacks.map((s) => s.stackId)).toEqual(["stack_1"]);
  });

  it("a stack's before leaves out notes never edited", () => {
    const live = content().stacks[0]!;
    page.setField(live, "items", [...live.items, { ...note("fresh"), content: { slateContent: null, textContent: null } }]);
    const { actions } = page.handleChangeTextAndNoteWidth("stack_1", { contentID: "n1a", parentType: "STACK" }, doc("x"));
    expect((actions[0]!.before as { items: { itemId: string }[] }).items.map((i) => i.itemId)).toEqual(["n1a", "n1b"]);
  });

  it.each([
    ["a missing stack", "stack_9", "STACK"],
    ["a missing note", "stack_1", "STACK"],
    ["a missing area", "area_9", "AREA"],
  ] as const)("with %s returns no action and writes nothing", (_, parent, parentType) => {
    const initial = comparable(content());
    expect(page.handleChangeTextAndNoteWidth(parent, { contentID: "nope", parentType }, doc("x"))).toEqual({ actions: [] });
    expect(comparable(content())).toEqual(initial);
  });

  it("createNewNoteAndNewStack with a connection joins the last selected note", () => {
    page.selectedContentsStore.select({ contentID: "n1b", type: "Note", parentType: "STACK", parentID: "stack_1" });
    const made = page.createNewNoteAndNewStack({ x: 0, y: 0 }, null, { withConnection: true })!;
    const [connection] = content().connections;
    expect(connection).toMatchObject({ type: "line", from: { nodeId: "n1b", parentID: "stack_1" }, to: { nodeId: made.items[0]!.itemId, parentID: made.stackId } });
    expect(made.items[0]!.connections).toEqual([connection!.connectionId]);
    expect(page.selectedContentsStore.getAllSelected().querriedContentIDs).toEqual([made.items[0]!.itemId]);
  });

  it("addNewArea converts with the stored viewport, adopts the selection, and its headline's first commit is one removable step", () => {
    page.selectedContentsStore.select({ contentID: "n1a", type: "Note", parentType: "STACK", parentID: "stack_1" });
    const plain = page.addNewArea({ x: 300, y: 250 }, undefined, { withSelected: true })!;
    expect(plain).toMatchObject({ position: { x: 100, y: 100 }, style: { border: { thickness: "_2", color: "#f0ead6" } }, encompassingStacks: ["stack_1"] });
    expect(content().stacks[0]!.isContainedInArea).toBe(plain.areaId);
    const headed = page.addNewArea({ x: 100, y: 50 }, undefined, { isStackAndArea: true })!;
    expect(headed.style).toEqual({});
    expect(page.selectedContentsStore.getAllSelected().querriedContentIDs).toEqual([headed.titleNote!.itemId]);
    expect(steps()).toEqual([]);
    const { actions } = page.handleChangeTextAndNoteWidth(headed.areaId, { contentID: headed.titleNote!.itemId, parentType: "AREA" }, doc("Title"));
    page.actionManager.addNewActionToBuffer({ actions });
    page.actionManager.createNewStepFromBuffer();
    page.actionManager.undo();
    expect(content().areas.map((a) => a.areaId)).toEqual([plain.areaId]);
  });
});
