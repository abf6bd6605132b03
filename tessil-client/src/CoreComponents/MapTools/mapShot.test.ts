// @vitest-environment happy-dom
import { beforeEach, describe, expect, it } from "vitest";
import { startPage } from "../../test/freshStores";

let page: Awaited<ReturnType<typeof load>>;
async function load() {
  const stores = await startPage();
  return { ...stores, ...(await import("./mapShot")), ...(await import("./mapShotPosition")) };
}

beforeEach(async () => {
  page = await load();
  page.updateCmcsAndCmssWithLoadedMapData("m", { mapId: "m", name: "Plan", stacks: [], areas: [], connections: [], previews: [] });
});

describe("dataUrlToBlob", () => {
  it.each([
    ["data:image/png;base64,iVBORw0KGgo=", "image/png", [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]],
    ["data:image/jpeg;base64,/9j/", "image/jpeg", [0xff, 0xd8, 0xff]],
    ["data:;base64,AAE=", "", [0, 1]],
  ])("%s is %s data", async (address, type, bytes) => {
    const blob = page.dataUrlToBlob(address);
    expect([blob.type, [...new Uint8Array(await blob.arrayBuffer())]]).toEqual([type, bytes]);
  });
});

describe("mapshotUploadData", () => {
  it.each([
    ["zoom 2, the box centred on the map point (100, 50)", "matrix(2, 0, 0, 2, 0, 0)", { left: 150, top: 70, width: 100, height: 60 }, 2, { x: -100, y: -50 }],
    ["zoom 0.5 with a translation", "matrix(0.5, 0, 0, 0.5, 40, 20)", { left: 240, top: 120, width: 200, height: 100 }, 0.5, { x: -600, y: -300 }],
    ["the identity, the box over the origin", "matrix(1, 0, 0, 1, 0, 0)", { left: -10, top: -10, width: 20, height: 20 }, 1, { x: 0, y: 0 }],
  ])("%s", (_case, CanvasTransform, box, zoomLevel, canvasPosition) => {
    page.currentMapStateStore.m!.canvas = { CanvasTransform };
    const data = page.mapshotUploadData("m", box);
    expect(JSON.stringify(data)).toBe(
      JSON.stringify({ name: "Mapshot", zoomLevel, positions: { boxWidth: box.width, boxHeight: box.height, canvasPosition }, map_id: "m", map_name: "Plan", is_public: false }),
    );
  });

  it("carries the sequence last, only when given, and the form sends the picture first", async () => {
    const data = page.mapshotUploadData("m", { left: 0, top: 0, width: 10, height: 10 }, { id: "s", position: 0 });
    expect(Object.keys(data).at(-1)).toBe("sequence");
    const form = page.mapshotForm(new Blob([new Uint8Array([1])], { type: "image/png" }), data);
    const parts = [...form.entries()];
    // The file name is checked in Chromium: this test page's forms do not keep it.
    expect(parts.map(([name, value]) => [name, typeof value === "string" ? value : "picture"])).toEqual([
      ["image", "picture"],
      ["data", JSON.stringify(data)],
    ]);
  });
});

describe("scrollToMapShotPosition", () => {
  it("sets the view in the shortest number form, and does nothing without the canvas", () => {
    window.innerWidth = 1920;
    window.innerHeight = 1080;
    expect(page.scrollToMapShotPosition({ x: -600, y: -300 }, 0.5, "m")).toBeUndefined();
    const layer = document.createElement("div");
    layer.id = "infiniteCanvas";
    document.body.append(layer);
    try {
      expect(page.scrollToMapShotPosition({ x: -600, y: -300 }, 0.5, "m")).toBe("matrix(0.6, 0, 0, 0.6, 600, 360)");
      expect(page.currentMapStateStore.m!.canvas).toEqual({ CanvasTransform: "matrix(0.6, 0, 0, 0.6, 600, 360)" });
      // At 960 pixels wide a mapshot at zoom 2 opens at 2.05 with its point in the middle.
      window.innerWidth = 960;
      expect(page.scrollToMapShotPosition({ x: -100, y: -50 }, 2, "m")).toBe("matrix(2.05, 0, 0, 2.05, 275, 437.5)");
    } finally {
      layer.remove();
    }
  });
});
