// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { settle, startPage } from "../test/freshStores";
import type { AreaData, StackData } from "./types";
import type { SelectedContent } from "./selectionTypes";
import * as mapFixture from "../test/mapFixture";

let page: Awaited<ReturnType<typeof load>>;
async function load() {
  const stores = await startPage();
  const selection = await import("./selectionStore");
  const refs = await import("./selectedContentRef");
  const modes = await import("./modeStore");
  const lookups = await import("../CoreComponents/CMS/lookups");
  const { AreaObj } = await import("../CoreComponents/Areas/areaUtils");
  return { ...stores, ...selection, ...refs, ...modes, ...lookups, AreaObj };
}

const note = (id: string, stack = "stack_1", type: SelectedContent["type"] = "Note"): SelectedContent => ({
  contentID: id,
  type,
  parentType: "STACK",
  parentID: stack,
});
const areaEntry = (id: string): SelectedContent => ({ contentID: id, type: "Area", parentType: "AREA", parentID: id });
const ids = () => page.getSelectedIDs();

beforeEach(async () => {
  page = await load();
  page.generalStore.mapID = "m";
  document.body.innerHTML = "";
});
afterEach(() => vi.restoreAllMocks());

describe("the selection model", () => {
  it("tells each kind's subscribers once per turn, however many entries changed, and stops after unsubscribing", async () => {
    const entries = page.selectedContentsStore.getSelectedContext("m").Note;
    const heard = vi.fn();
    const stop = entries.subscribe(heard);
    const changesBefore = page.selectionChanges.count;
    page.selectedContentsStore.selectMany([note("item_A"), note("item_B"), areaEntry("area_1"), note("item_A")]);
    expect(heard).not.toHaveBeenCalled();
    await settle();
    expect(heard).toHaveBeenCalledTimes(1);
    expect(page.selectionChanges.count).toBe(changesBefore + 2); // the notes' and the areas' turn
    expect(ids()).toEqual(["item_A", "item_B", "area_1"]);
    page.selectedContentsStore.unselect("item_B");
    page.selectedContentsStore.unselect("item_unknown");
    await settle();
    expect(heard).toHaveBeenCalledTimes(2);
    stop();
    page.selectedContentsStore.unselect();
    await settle();
    expect(heard).toHaveBeenCalledTimes(2);
  });

  it("keeps each thing's place when selected again; the last of a kind is the last selected", () => {
    page.setSelected(note("item_A"));
    page.addItemToSelected(note("item_B"));
    page.addItemToSelected(note("item_A"));
    expect(ids()).toEqual(["item_A", "item_B"]);
    expect(page.selectedContentsStore.getSelectedContentAtPosition("Note")).toEqual(["item_B", note("item_B")]);
    expect(page.selectedContentsStore.getSelectedContentAtPosition("Note", "FIRST")[0]).toBe("item_A");
  });

  it("files images and buttons under Note, lists kinds in order, and single select clears first", () => {
    page.addItemToSelected(areaEntry("area_1"));
    page.addItemToSelected(note("item_img", "stack_1", "Image"));
    page.addItemToSelected(note("item_btn", "stack_1", "Button"));
    expect(ids()).toEqual(["item_img", "item_btn", "area_1"]);
    expect(page.selectedContentsStore.getSelectedNoteLength()).toBe(2);
    expect(page.selectedContentsStore.getLength()).toBe(3);
    page.setSelected(areaEntry("area_2"));
    expect(ids()).toEqual(["area_2"]);
  });

  it("refuses an unknown kind with a logged message and changes nothing", () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    page.setSelected(note("item_A"));
    page.setSelected({ ...note("x"), type: "Stack" as never });
    expect(ids()).toEqual(["item_A"]);
    expect(error).toHaveBeenCalled();
  });

  it("keeps one selection per map, surviving a visit to another map", () => {
    page.setSelected(note("item_A"));
    page.generalStore.mapID = "other";
    expect(ids()).toEqual([]);
    page.setSelected(note("item_Z"), "m");
    page.generalStore.mapID = "m";
    expect(ids()).toEqual(["item_Z"]);
  });

  it("reads a kind from the chosen source; a missing kind or unknown source gives empty lists", () => {
    page.setSelected(note("item_A"));
    const store = page.selectedContentsStore;
    store.setTemplateBuffer({ Area: new Map([["area_t", areaEntry("area_t")]]) }, {});
    expect(store.getAllSelected("Area", undefined, "Template").querriedContentIDs).toEqual(["area_t"]);
    expect(store.getAllSelected("Note", undefined, "Template")).toEqual({ querriedContentIDs: [], queriedSelectedContent: [], hoveredArea: null });
    expect(store.getAllSelected("Note", undefined, "TessilClipboard").querriedContentIDs).toEqual([]);
    expect(store.getAllSelected("Note", undefined, "Elsewhere" as never).querriedContentIDs).toEqual([]);
    store.setHoveredArea("area_9");
    expect(store.getAllSelected("Note", "item_A")).toEqual({ querriedContentIDs: [], queriedSelectedContent: [], hoveredArea: "area_9" });
    store.resetTemplateBuffer();
    expect(store.TemplateStore.idsStore).toBeNull();
  });

  it("answers the small queries", () => {
    const store = page.selectedContentsStore;
    expect(store.getSelectedContentAtPosition("Area")).toEqual([undefined, undefined]);
    page.setSelected(note("item_A"));
    expect(store.getSelectedContentWithID("item_A")).toEqual(note("item_A"));
    expect(store.getSelectedContentWithID("item_A", "Area")).toBeNull();
    expect(store.isSelected("item_A")).toBe(true);
    const snap = store.getSnaphot();
    page.resetSelected();
    expect([...snap.Note.keys()]).toEqual(["item_A"]);
    expect(store.extractToSelectedContent({ AREA: [{ areaId: "area_1" } as AreaData], STACK: [{ stackId: "s", items: [{ itemId: "i1" }, { itemId: "i2" }] } as StackData] })).toEqual({
      Area: new Map([["area_1", areaEntry("area_1")]]),
      Note: new Map([
        ["i1", note("i1", "s")],
        ["i2", note("i2", "s")],
      ]),
    });
  });

  it("serves template lookups from the buffer and sizes headline areas from the mode", () => {
    const stack = { stackId: "stack_t", items: [] } as unknown as StackData;
    page.selectedContentsStore.setTemplateBuffer({}, { STACK: new Map([["stack_t", stack]]) });
    expect(page.getStackData("stack_t", { source: "Template" })).toEqual({ stack, stackIndex: 0 });
    page.creatingAreaMode.activateAreaAndStack();
    expect(new page.AreaObj({ x: 0, y: 0 }, { width: 999, height: 999 }).size).toEqual({ width: 250, height: 100 });
    page.creatingAreaMode.reset();
  });
});

describe("captures", () => {
  const element = (id: string, parent?: HTMLElement, extra = "") => {
    const el = document.createElement("div");
    el.id = id;
    el.innerHTML = extra;
    (parent ?? document.body).append(el);
    return el;
  };
  const item = (id: string) =>
    ({ ...mapFixture.note(id, ["c"]), content: { slateContent: [{ type: "Paragraph", children: [{ text: id }] }] }, style: { fontSize: 12 } }) as never;

  it("stores a clean copy and the measured rectangle with the layout width", () => {
    const el = element("item_1", undefined, '<div id="selectionShadow" style="box-shadow: 0 0 3px red"></div><div id="glow-effect" style="background-color: red"></div>');
    el.getBoundingClientRect = () => ({ left: 10, top: 20, right: 210, bottom: 70, width: 200, height: 50, x: 10, y: 20 }) as DOMRect;
    Object.defineProperty(el, "offsetWidth", { value: 100 });
    page.updateRefStore({ current: el }, item("item_1"), { parentName: "STACK", parentId: "stack_1", type: "Note", isContainedInArea: "none" });
    const capture = page.selectedContentRef.getNodeWithID("Note", "item_1")!;
    expect(capture).toMatchObject({ id: "item_1", ref: el, parentType: "STACK", parentId: "stack_1", connections: ["c"], isContainedInArea: "none", style: { fontSize: 12 } });
    expect(capture.dimention).toMatchObject({ left: 10, top: 20, width: 100, height: 50 });
    expect(capture.cloneRef.querySelector<HTMLElement>("#selectionShadow")!.style.boxShadow).toBe("none");
    expect(capture.cloneRef.querySelector<HTMLElement>("#glow-effect")!.style.backgroundColor).toBe("transparent");
    expect(el.querySelector<HTMLElement>("#selectionShadow")!.style.boxShadow).not.toBe("none");
  });

  it("lists notes in capture order, title notes only when asked, up to count + 1", () => {
    for (let i = 0; i < 8; i++) {
      page.updateRefStore(element(`item_${i}`), item(`item_${i}`), { parentName: i === 0 ? "AREA" : "STACK", parentId: "p", type: "Note" });
    }
    expect(page.selectedContentRef.getAllNodes("Note").map((n) => n.id)).toEqual(["item_1", "item_2", "item_3", "item_4", "item_5", "item_6", "item_7"]);
    expect(page.selectedContentRef.getAllNodes("Note", true)).toHaveLength(8);
    expect(page.selectedContentRef.getAllNodes("Note", false, 5)).toHaveLength(6);
  });

  it("drops a capture when its thing is unselected, of any kind, and all of them on a clear", () => {
    page.addItemToSelected(note("item_1"));
    page.addItemToSelected(areaEntry("area_1"));
    page.updateRefStore(element("item_1"), item("item_1"), { parentName: "STACK", parentId: "stack_1", type: "Note" });
    page.updateRefStore(element("area_1"), { areaId: "area_1", encompassingStacks: [], connection: [], style: {} } as never, { parentName: "AREA", parentId: "area_1", type: "Area" });
    page.removeItemFromSelected({ contentID: "area_1" });
    expect(page.selectedContentRef.getNodeWithID("Area", "area_1")).toBeUndefined();
    expect(page.selectedContentRef.getSelectedItemBoundingBox()).not.toBeNull();
    page.resetSelected();
    expect(page.selectedContentRef.getNodeWithID("Note", "item_1")).toBeUndefined();
    expect(page.selectedContentRef.getSelectedItemBoundingBox()).toBeNull();
  });
});

describe("clustering the selection", () => {
  const doc = (text: string) => [{ type: "Paragraph", children: [{ text }] }, { type: "Paragraph", children: [{ text: `${text}2` }] }];
  const mkItem = (id: string, connections: string[] = []) =>
    ({ ...mapFixture.note(id, connections), content: { slateContent: doc(id), textContent: id } }) as StackData["items"][number];
  const mkStack = (id: string, items: StackData["items"], x: number, area = "none"): StackData => mapFixture.stack(id, items, x, x, area);
  const conn = mapFixture.connectionBetween;

  beforeEach(async () => {
    page.updateCmcsAndCmssWithLoadedMapData("m", {
      mapId: "m",
      name: "m",
      stacks: [
        mkStack("s1", [mkItem("i1", ["c12", "cOut"]), mkItem("i2"), mkItem("i3", ["c12"])], 10),
        mkStack("s2", [mkItem("i4", ["cArea"])], 500, "area_1"),
      ],
      areas: [
        { ...mapFixture.area("area_1", { x: 400, y: -5, width: 1, height: 1, stacks: ["s2", "gone"], connection: ["cArea"] }), isAreaAndStack: false },
      ],
      connections: [conn("c12", "i1", "i3"), conn("cOut", "i1", "elsewhere"), conn("cArea", "i4", "area_1")],
    });
    await settle();
  });

  it("takes the selected notes in stack order, area stacks whole, and only inner connections", () => {
    page.addItemToSelected(note("i3", "s1"));
    page.addItemToSelected(note("i1", "s1"));
    page.addItemToSelected(areaEntry("area_1"));
    page.addItemToSelected(note("i_gone", "s_gone"));
    const cluster = page.selectedContentsStore.extractSelectedObject();
    expect(Object.keys(cluster.STACK.objects)).toEqual(["s1", "s2"]);
    expect(cluster.STACK.objects.s1!.items.map((i) => i.itemId)).toEqual(["i1", "i3"]);
    expect(cluster.STACK.objects.s1!.items[0]!.lastInteraction).toBeInstanceOf(Date);
    expect(cluster.STACK.objects.s2).toBe(page.ensureMapContent("m")!.value.stacks[1]);
    expect(Object.keys(cluster.CONNECTION.objects).sort()).toEqual(["c12", "cArea"]);
    expect(Object.keys(cluster.AREA.objects)).toEqual(["area_1"]);
    expect(cluster.metaData).toEqual({
      boundingBox: { minPosition: { x: 10, y: -5 }, maxPosition: { x: 400, y: 10 } },
      extractedText: " \u2B1B\n\ni1\ni12\n\ni3\ni32",
    });
  });

  it("keeps the infinite box when nothing is clustered", () => {
    expect(page.selectedContentsStore.extractSelectedObject().metaData.boundingBox).toEqual({
      minPosition: { x: Infinity, y: Infinity },
      maxPosition: { x: -Infinity, y: -Infinity },
    });
  });
});
