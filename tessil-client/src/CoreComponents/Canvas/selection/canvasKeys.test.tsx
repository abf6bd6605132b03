// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { cleanup, renderHook } from "@testing-library/react";
import { settle, startPage } from "../../../test/freshStores";
import { note, stack } from "../../../test/mapFixture";
import type { SelectedContent } from "../../../stores/selectionStore";

/* s1 [a1 a2 a3], s2 [b1]. */
async function load() {
  const stores = await startPage();
  const selection = await import("../../../stores/selectionStore");
  const modes = await import("../../../stores/modeStore");
  const refs = await import("../../../stores/selectedContentRef");
  const hotKeys = await import("../../../stores/hotKeyStateStore");
  const { editingNoteStore } = await import("../../SlateEditor/editingNoteStore");
  const { useCanvasKeys } = await import("./canvasKeys");
  const { actionManager } = await import("../../CMS/actionManager");
  const { runCommand } = await import("../../Hotkeys/commands");
  stores.updateCmcsAndCmssWithLoadedMapData("m", {
    mapId: "m",
    name: "m",
    stacks: [stack("s1", [note("a1"), note("a2"), note("a3")]), stack("s2", [note("b1")])],
    areas: [],
    connections: [],
    previews: [],
  });
  stores.generalStore.mapID = "m";
  await settle();
  return { ...stores, ...selection, ...modes, ...refs, ...hotKeys, editingNoteStore, useCanvasKeys, actionManager, runCommand };
}
let page: Awaited<ReturnType<typeof load>>;

beforeEach(async () => {
  page = await load();
  document.body.innerHTML = `<input id="field"/><div id="canvas" tabindex="0"></div>`;
  renderHook(() => page.useCanvasKeys("m"));
});
afterEach(() => cleanup());

const entry = (id: string, parent = id.startsWith("a") ? "s1" : "s2"): SelectedContent => ({ contentID: id, type: "Note", parentType: "STACK", parentID: parent });
const press = (key: string, target = "canvas", init: KeyboardEventInit = {}) => {
  const event = new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true, ...init });
  document.getElementById(target)!.dispatchEvent(event);
  return event;
};
const ids = () => page.getSelectedIDs();
const itemIds = () => page.ensureMapContent("m")!.value.stacks.flatMap((s) => s.items.map((i) => i.itemId));

describe("canvas keys", () => {
  it("Escape clears the selection, closes the pop-up and leaves mapshot mode; not from a field", () => {
    page.setSelected(entry("a1"));
    press("Escape", "field");
    expect(ids()).toEqual(["a1"]);
    page.anchorMode.activate("inspector");
    page.mapShotMode.activate();
    expect(press("Escape").defaultPrevented).toBe(true);
    expect(ids()).toEqual([]);
    expect(page.anchorMode.isActive).toBe(false);
    expect(page.mapShotMode.isActive).toBe(false);
  });

  it.each([
    ["a3", "ArrowDown", "a1"],
    ["a1", "ArrowUp", "a3"],
    ["a1", "ArrowDown", "a2"],
    ["b1", "ArrowDown", "b1"],
  ])("from %s, %s selects %s alone", (from, key, to) => {
    page.setSelected(entry("b1"));
    page.addItemToSelected(entry(from));
    press(key);
    expect(ids()).toEqual([to]);
  });

  it("arrows do nothing with a tracked modifier on, or with no selected note in a stack", () => {
    page.setSelected(entry("a1"));
    page.setHotKeyState("isShiftActive", true);
    press("ArrowDown");
    expect(ids()).toEqual(["a1"]);
    page.resetHotKeys();
    page.setSelected({ contentID: "area_x", type: "Area", parentType: "AREA", parentID: "area_x" });
    press("ArrowDown");
    expect(ids()).toEqual(["area_x"]);
  });

  it.each([
    [[{ type: "Paragraph", children: [{ text: "hi" }] }], "a2"],
    [[{ type: "paragraph", children: [{ text: "hi" }] }], "a2"],
    [[{ type: "heading", children: [{ text: "hi" }] }], null],
  ])("Enter opens the last selected note when its first block is a paragraph", (document, opened) => {
    page.setSelected(entry("a1"));
    page.addItemToSelected(entry("a2"));
    const element = window.document.getElementById("canvas")!;
    page.updateRefStore(element, { ...note("a2"), content: { slateContent: document } } as never, { parentName: "STACK", parentId: "s1", type: "Note" });
    press("Enter");
    expect(page.editingNoteStore.currentEditingNoteId).toBe(opened);
    page.editingNoteStore.toggleEdit(null);
  });

  it("Backspace deletes the selection as one step, but not from a field, nor with a pop-up anchored", () => {
    page.setSelected(entry("a2"));
    press("Backspace", "field");
    page.anchorMode.activate("BORDER");
    press("Backspace");
    expect(itemIds()).toEqual(["a1", "a2", "a3", "b1"]);
    page.anchorMode.reset();
    press("Backspace", "canvas", { repeat: true });
    expect(itemIds()).toEqual(["a1", "a2", "a3", "b1"]);
    press("Backspace");
    expect(itemIds()).toEqual(["a1", "a3", "b1"]);
    page.actionManager.undo();
    expect(itemIds()).toEqual(["a1", "a2", "a3", "b1"]);
  });

  it("run by name as by their keys, and not when disabled", () => {
    expect(page.runCommand("canvas.delete")).toBe(false);
    page.setSelected(entry("a1"));
    expect(page.runCommand("canvas.selectNextNote")).toBe(true);
    expect(ids()).toEqual(["a2"]);
    page.runCommand("canvas.delete");
    expect(itemIds()).toEqual(["a1", "a3", "b1"]);
    page.actionManager.undo();
    expect(itemIds()).toEqual(["a1", "a2", "a3", "b1"]);
  });
});
