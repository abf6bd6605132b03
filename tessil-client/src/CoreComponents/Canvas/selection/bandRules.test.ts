// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createArea } from "../../Areas/createArea";
import { createItemFromPseudoPreview } from "../../Inspector/createItemFromPseudoPreview";
import { mapShotSequenceStore, takeMapshotAndSaveToClipboard } from "../../MapTools/mapShot";
import { generalStore } from "../../../stores/generalStore";
import { setIsPanning } from "../../../stores/gestureStore";
import { resetHotKeys, setHotKeyState } from "../../../stores/hotKeyStateStore";
import { getSelectedIDs, resetSelected, setSelected } from "../../../stores/selectionShims";
import { anchorMode, creatingAreaMode, creatingItemMode, mapShotMode } from "../../../stores/modeStore";
import type { BandTargets } from "./bandHandle";
import { applyBandChange, endAreaBand, endMapshotBand, mayStartBand, startAreaBand, startDefaultBand } from "./bandRules";

vi.mock("../../Areas/createArea", () => ({ createArea: vi.fn() }));
vi.mock("../../Inspector/createItemFromPseudoPreview", () => ({ createItemFromPseudoPreview: vi.fn() }));
vi.mock("../../MapTools/mapShot", async (original) => ({
  ...(await original<typeof import("../../MapTools/mapShot")>()),
  takeMapshotAndSaveToClipboard: vi.fn(async () => "picture"),
}));

/* area_1 at x 100–300; notes n1 (free) and n2 (in area_1). */
beforeEach(() => {
  generalStore.mapID = "m";
  document.body.innerHTML = `
    <div id="selecto-selectable"><div id="item_n1" data-parentid="s1" data-encompassing-area="none"></div></div>
    <div id="area_1" data-rect="100 100 300 300"></div>
    <div id="item_n2" data-parentid="s2" data-encompassing-area="area_1"></div>`;
  vi.spyOn(Element.prototype, "getBoundingClientRect").mockImplementation(function (this: Element) {
    const [left, top, right, bottom] = (this.getAttribute("data-rect") ?? "0 0 0 0").split(" ").map(Number) as [number, number, number, number];
    return { left, top, right, bottom, width: right - left, height: bottom - top } as DOMRect;
  });
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.mocked(createArea).mockClear();
  vi.mocked(createItemFromPseudoPreview).mockClear();
  vi.mocked(takeMapshotAndSaveToClipboard).mockClear();
  for (const mode of [creatingAreaMode, creatingItemMode, mapShotMode, anchorMode]) mode.reset();
  mapShotMode.resetCreateFromSequenceBar();
  mapShotSequenceStore.actionBar.activeSequence = null;
  resetHotKeys();
  setIsPanning(false);
  resetSelected("m");
});

const el = (id: string) => document.getElementById(id)!;
const fakeBand = (initial: string[] = []) => {
  let targets = initial.map(el) as Array<HTMLElement | SVGElement>;
  const band: BandTargets = { getSelectedTargets: () => targets, setSelectedTargets: (list) => (targets = list) };
  return { band, targets: () => targets.map((t) => t.id) };
};
const rect = (left: number, top: number, right: number, bottom: number) => ({ left, top, right, bottom, width: right - left, height: bottom - top });

describe("band start", () => {
  it.each([
    ["the bare canvas", "selecto-selectable", () => {}, true],
    ["a note", "item_n1", () => {}, false],
    ["the canvas while panning", "selecto-selectable", () => setIsPanning(true), false],
    ["the canvas with the modifier held", "selecto-selectable", () => setHotKeyState("isModActive", true), false],
    ["the canvas with Alt held", "selecto-selectable", () => setHotKeyState("isAltActive", true), false],
  ])("from %s: %s", (_name, id, arrange, starts) => {
    arrange();
    expect(mayStartBand(el(id))).toBe(starts);
  });

  it("clears the selection unless Shift is held, empties the band and places a pending item", () => {
    const { band, targets } = fakeBand(["item_n1"]);
    anchorMode.activate("inspector");
    startDefaultBand(band, "m");
    expect(getSelectedIDs()).toEqual([]);
    expect(anchorMode.isActive).toBe(false);
    expect(targets()).toEqual([]);
    expect(createItemFromPseudoPreview).not.toHaveBeenCalled();

    setSelected({ contentID: "item_n1", type: "Note", parentType: "STACK", parentID: "s1" });
    setHotKeyState("isShiftActive", true);
    creatingItemMode.activate({ item: { name: "preset" } as never, randomQuote: { quote: "q", owner: "o" } });
    startDefaultBand(band, "m");
    expect(getSelectedIDs()).toEqual(["item_n1"]);
    expect(createItemFromPseudoPreview).toHaveBeenCalledWith("m");
  });

  it("in area mode hides the preview box and clears the selection with the band's list", () => {
    creatingAreaMode.activate();
    setSelected({ contentID: "item_n1", type: "Note", parentType: "STACK", parentID: "s1" });
    const { band, targets } = fakeBand(["item_n1"]);
    startAreaBand(band, "m");
    expect(creatingAreaMode.hidePreviewBox).toBe(true);
    expect(getSelectedIDs()).toEqual([]);
    expect(targets()).toEqual([]);
  });
});

describe("band change", () => {
  it("selects notes it meets, and an area only once enclosed with 5 px to spare", () => {
    const { band, targets } = fakeBand(["item_n1", "area_1"]);
    applyBandChange(band, rect(0, 0, 304, 400), [el("item_n1"), el("area_1")], [], "m");
    expect(getSelectedIDs()).toEqual(["item_n1"]);
    expect(targets()).toEqual(["item_n1"]);

    applyBandChange(band, rect(0, 0, 305, 400), [el("area_1")], [], "m");
    expect(getSelectedIDs()).toEqual(["item_n1", "area_1"]);
    applyBandChange(band, rect(0, 0, 50, 50), [], [el("area_1")], "m");
    expect(getSelectedIDs()).toEqual(["item_n1"]);
  });

  it("leaves notes of stacks inside areas alone in area-creation mode", () => {
    creatingAreaMode.activate();
    const { band } = fakeBand();
    applyBandChange(band, rect(0, 0, 400, 400), [el("item_n1"), el("item_n2")], [], "m");
    expect(getSelectedIDs()).toEqual(["item_n1"]);
  });
});

describe("band end", () => {
  it("in mapshot mode saves one picture of the band and leaves the mode; a click saves nothing", async () => {
    const save = vi.fn();
    mapShotMode.activate();
    await endMapshotBand(rect(10, 20, 110, 70), false, save, "click");
    expect(save).not.toHaveBeenCalled();
    await endMapshotBand(rect(10, 20, 110, 70), true, save, "end");
    expect(takeMapshotAndSaveToClipboard).toHaveBeenCalledWith({ x: 10, y: 20, width: 100, height: 50, quality: 1, silent: false });
    expect(save).toHaveBeenCalledWith("picture", "end");
    expect(mapShotMode.isActive).toBe(false);
  });

  it.each([
    ["right behind the current step", 2, 3],
    ["first when the sequence has no current step", null, 0],
  ])("from the sequence bar saves into the active sequence %s", async (_case, current, position) => {
    const save = vi.fn();
    mapShotMode.activateCreateFromSequenceBar();
    const steps = [0, 1, 2, 3, 4].map((index) => ({ mapshot_id: {} as never, position: index }));
    mapShotSequenceStore.actionBar.activeSequence = { active: true, item: { id: "seq", name: "S", mapshots: steps }, currentStep: current === null ? null : steps[current]! };
    await endMapshotBand(rect(0, 0, 10, 10), true, save, "end");
    expect(save).toHaveBeenCalledWith("picture", "end", { id: "seq", position });
    expect(mapShotMode.isActive).toBe(false);
    expect(mapShotMode.createFromSequenceBar).toBe(false);
  });

  it("in area mode creates the area over the band, titled when Alt is held, and leaves the mode", () => {
    creatingAreaMode.activate();
    endAreaBand(rect(10, 20, 110, 70), true, "m");
    expect(createArea).toHaveBeenCalledWith(true, "m", { x: 10, y: 20 }, 100, 50);
    expect(creatingAreaMode.isActive).toBe(false);
  });
});
