// @vitest-environment happy-dom
import { beforeEach, describe, expect, it } from "vitest";
import { startPage } from "../../test/freshStores";
import type { SelectedContent } from "../../stores/selectionTypes";

let page: Awaited<ReturnType<typeof load>>;
async function load() {
  const stores = await startPage();
  const anchor = await import("./useAnchor");
  return { ...stores, ...anchor };
}

const note = (id: string): SelectedContent => ({ contentID: id, type: "Note", parentType: "STACK", parentID: "stack_1" });
const areaEntry = (id: string): SelectedContent => ({ contentID: id, type: "Area", parentType: "AREA", parentID: id });

beforeEach(async () => {
  page = await load();
  page.generalStore.mapID = "m";
  document.body.innerHTML = "";
});

describe("the anchor", () => {
  const place = (id: string, x: number) => {
    const el = document.createElement("div");
    el.id = id;
    document.body.append(el);
    el.getBoundingClientRect = () => ({ x, y: 100, left: x, top: 100, width: 50, height: 20, right: x + 50, bottom: 120 }) as DOMRect;
  };

  beforeEach(() => page.setCurrentMapStateStoreWithMapData("m", { mapId: "m", name: "m", canvas: { CanvasTransform: "matrix(2, 0, 0, 2, 0, 0)" } }));

  it.each([
    [199, "right", { x: 125.5, y: 55, midX: 124.5, midY: 55 }],
    [200, "left", { x: 100, y: 55, midY: 55 }],
  ])("an item at %i px gets its pop-up on the %s", (x, side, position) => {
    place("item_1", x);
    page.setSelected(note("item_1"));
    expect(page.computeAnchor("m")).toEqual({ anchorPosition: position, lastSelectedID: "item_1", renderPosition: side, canrenderAnchor: true });
  });

  it("anchors to the area when notes and an area are selected; nothing selected gives nothing", () => {
    expect(page.computeAnchor("m")).toEqual({ anchorPosition: undefined, lastSelectedID: undefined, renderPosition: undefined, canrenderAnchor: false });
    place("area_1", 300);
    page.addItemToSelected(areaEntry("area_1"));
    page.addItemToSelected(note("item_1"));
    expect(page.computeAnchor("m")).toMatchObject({ lastSelectedID: "area_1", renderPosition: "left" });
    page.setSelected(note("item_nowhere"));
    expect(page.computeAnchor("m")).toEqual({ anchorPosition: undefined, lastSelectedID: "item_nowhere", renderPosition: undefined, canrenderAnchor: true });
  });
});
