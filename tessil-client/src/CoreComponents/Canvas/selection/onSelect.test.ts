// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { startPage } from "../../../test/freshStores";
import type { SelectedContent } from "../../../stores/selectionStore";
import type { BandTargets } from "./bandHandle";

async function load() {
  const stores = await startPage();
  const gestures = await import("../../../stores/gestureStore");
  const selection = await import("../../../stores/selectionStore");
  const { onSelect } = await import("./onSelect");
  const { selectArea } = await import("./bandHandle");
  stores.generalStore.mapID = "m";
  return { ...stores, ...gestures, ...selection, onSelect, selectArea };
}
let page: Awaited<ReturnType<typeof load>>;

/*
 * Window layout: stack s1 with notes at y 0, 30, 60, 90 (x 0–100); area_1 (x 200–400, y 0–200)
 * holding stack s2 with note n2 (x 220–300, y 20–40); an element without id and a note
 * without a stack.
 */
const LAYOUT = `
  <div id="item_n1" class="selectable-target" data-parentid="s1" data-encompassing-area="none" data-rect="0 0 100 20"></div>
  <div id="item_n2" class="selectable-target" data-parentid="s1" data-encompassing-area="none" data-rect="0 30 100 50"></div>
  <div id="item_n3" class="selectable-target" data-parentid="s1" data-encompassing-area="none" data-rect="0 60 100 80"></div>
  <div id="item_n4" class="selectable-target" data-parentid="s1" data-encompassing-area="none" data-rect="0 90 100 110"></div>
  <div id="area_1" class="selectable-target" data-rect="200 0 400 200"></div>
  <div id="item_in" class="selectable-target" data-parentid="s2" data-encompassing-area="area_1" data-rect="220 20 300 40"></div>
  <div class="selectable-target" data-rect="0 0 500 500"></div>
  <div id="item_orphan" class="selectable-target" data-rect="0 0 500 500"></div>`;

beforeEach(async () => {
  page = await load();
  document.body.innerHTML = LAYOUT;
  vi.spyOn(Element.prototype, "getBoundingClientRect").mockImplementation(function (this: Element) {
    const [left, top, right, bottom] = (this.getAttribute("data-rect") ?? "0 0 0 0").split(" ").map(Number) as [number, number, number, number];
    return { left, top, right, bottom, x: left, y: top, width: right - left, height: bottom - top } as DOMRect;
  });
});
afterEach(() => vi.restoreAllMocks());

const note = (n: number | string, stack = "s1"): SelectedContent => ({ contentID: `item_n${n}`, type: "Note", parentType: "STACK", parentID: stack });
const AREA: SelectedContent = { contentID: "area_1", type: "Area", parentType: "AREA", parentID: "area_1" };
const click = (x: number, y: number, mods: Partial<Record<"ctrlKey" | "metaKey" | "shiftKey", boolean>> = {}) => ({
  clientX: x,
  clientY: y,
  ctrlKey: false,
  metaKey: false,
  shiftKey: false,
  ...mods,
});
const band = () => {
  const calls: string[][] = [];
  const targets: BandTargets = {
    getSelectedTargets: () => [],
    setSelectedTargets: (list) => calls.push(list.map((element) => element.id)),
  };
  return { handle: { current: targets }, calls };
};
const ids = () => page.getSelectedIDs();
const isSelected = (content: SelectedContent) => page.selectedContentsStore.isSelected(content.contentID);
const press = (content: SelectedContent, event: ReturnType<typeof click>, handle?: ReturnType<typeof band>["handle"]) =>
  page.onSelect(event, isSelected(content), content, handle);

describe("the click rule", () => {
  it("does nothing while a note is dragged", () => {
    page.setDragging(true);
    press(note(1), click(5, 5));
    expect(ids()).toEqual([]);
  });

  it("selects one thing alone on a plain click and moves the anchor there", () => {
    press(note(1), click(5, 5));
    press(note(2), click(5, 35));
    expect(ids()).toEqual(["item_n2"]);
    expect(page.getPrevSelectPos()).toEqual({ x: 5, y: 35 });
  });

  it.each(["ctrlKey", "metaKey"] as const)("toggles with %s and leaves the anchor alone", (key) => {
    press(note(1), click(5, 5));
    press(note(2), click(5, 35, { [key]: true }));
    expect(ids()).toEqual(["item_n1", "item_n2"]);
    press(note(1), click(5, 5, { [key]: true, shiftKey: true }));
    expect(ids()).toEqual(["item_n2"]);
    expect(page.getPrevSelectPos()).toEqual({ x: 5, y: 5 });
  });

  it("Shift removes a selected thing and empties the band's targets when a band is passed", () => {
    const { handle, calls } = band();
    press(note(1), click(5, 5));
    press(note(1), click(5, 5, { shiftKey: true }), handle);
    expect(ids()).toEqual([]);
    expect(calls).toEqual([[]]);
    press(note(2), click(5, 35));
    expect(() => press(note(2), click(5, 35, { shiftKey: true }))).not.toThrow();
  });

  it("Shift with nothing selected starts a range; a second Shift-click selects what lies between", () => {
    const { handle, calls } = band();
    press(note(1), click(50, 10, { shiftKey: true }), handle);
    expect(page.getPrevSelectPos()).toEqual({ x: 50, y: 10 });
    press(note(3), click(50, 70, { shiftKey: true }), handle);
    expect(ids()).toEqual(["item_n1", "item_n2", "item_n3"]);
    expect(page.getPrevSelectPos()).toEqual({ x: 50, y: 70 });
    // the band is shown what the range met, then emptied
    expect(calls).toEqual([["item_n1", "item_n2", "item_n3"], []]);
  });

  it("a range over an area and a note of its stack selects the note, not the area", () => {
    press(note(1), click(50, 10, { shiftKey: true }));
    press(note("in", "s2"), click(250, 30, { shiftKey: true }));
    expect(ids()).toEqual(["item_n1", "item_in"]);
    expect(isSelected(AREA)).toBe(false);
  });

  it("Shift on an area adds it without a range", () => {
    press(note(4), click(50, 100));
    press(AREA, click(390, 190, { shiftKey: true }));
    expect(ids()).toEqual(["item_n4", "area_1"]);
    expect(page.getPrevSelectPos()).toEqual({ x: 50, y: 100 });
  });

  it("without an anchor a Shift range adds nothing", () => {
    page.addItemToSelected(note(1), "m");
    press(note(3), click(50, 70, { shiftKey: true }));
    expect(ids()).toEqual(["item_n1"]);
  });
});

describe("selectArea", () => {
  const bandRect = { left: 0, top: 0, right: 100, bottom: 100 };
  it.each([
    [{ left: 5, top: 5, right: 95, bottom: 95 }, true],
    [{ left: 4, top: 5, right: 95, bottom: 95 }, false],
    [{ left: 5, top: 5, right: 96, bottom: 95 }, false],
    [{ left: 5, top: 4, right: 95, bottom: 95 }, false],
    [{ left: 5, top: 5, right: 95, bottom: 96 }, false],
  ])("%o inside with 5 px to spare: %s", (element, inside) => {
    expect(page.selectArea(bandRect, element)).toBe(inside);
  });
});
