// @vitest-environment happy-dom
import { beforeEach, describe, expect, it } from "vitest";
import { settle, startPage } from "../../test/freshStores";

let page: Awaited<ReturnType<typeof startPage>>;

beforeEach(async () => {
  page = await startPage();
  page.updateCmcsAndCmssWithLoadedMapData("m", { mapId: "m", name: "m", canvas: { CanvasTransform: "matrix(2, 0, 0, 2, 100, 50)" } });
  page.generalStore.mapID = "m";
  document.body.innerHTML = "";
  await settle();
});

describe("viewport operations on the page", () => {
  it("getItemNormalisedPositon gives the world points of the element's edges at half height", () => {
    const element = document.createElement("div");
    element.id = "item_1";
    document.body.append(element);
    const rect = { left: 300, top: 250, right: 400, bottom: 350, width: 100, height: 100, x: 300, y: 250 } as DOMRect;
    element.getBoundingClientRect = () => rect;
    expect(page.getItemNormalisedPositon("item_1", "m")).toEqual({
      position: { x: 100, y: 125, midY: 125 },
      getDOMRef: rect,
      RightPosition: { x: 151, y: 125, midX: 150, midY: 125 },
    });
    expect(page.getItemNormalisedPositon("missing", "m")).toEqual({ position: null, getDOMRef: undefined });
  });

  it("zoomToContent moves the canvas to the origin at the current zoom, on the page and in the store", () => {
    const canvas = document.createElement("div");
    canvas.id = "infiniteCanvas";
    document.body.append(canvas);
    page.zoomToContent("m");
    expect(canvas.style.transform).toBe("matrix(2, 0, 0, 2, 0, 0)");
    expect(page.currentMapStateStore.m!.canvas).toEqual({ CanvasTransform: "matrix(2, 0, 0, 2, 0, 0)" });
  });

  it("zoomToContent does nothing without the canvas element or the map", () => {
    page.zoomToContent("m");
    expect(page.currentMapStateStore.m!.canvas!.CanvasTransform).toBe("matrix(2, 0, 0, 2, 100, 50)");
    document.body.innerHTML = '<div id="infiniteCanvas"></div>';
    expect(() => page.zoomToContent("unknown")).not.toThrow();
  });
});
