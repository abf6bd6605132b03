import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { settle, startPage } from "../../test/freshStores";

let page: Awaited<ReturnType<typeof load>>;
async function load() {
  const stores = await startPage();
  const viewport = await import("./viewport");
  const { parseMatrix } = await import("./matrix");
  const { AreaObj } = await import("../Areas/areaUtils");
  return { ...stores, ...viewport, parseMatrix, AreaObj };
}

const withTransform = (mapId: string, CanvasTransform?: string) =>
  page.updateCmcsAndCmssWithLoadedMapData(mapId, { mapId, name: mapId, ...(CanvasTransform ? { canvas: { CanvasTransform } } : {}) });

beforeEach(async () => {
  page = await load();
  withTransform("m", "matrix(2, 0, 0, 2, 100, 50)");
  page.generalStore.mapID = "m";
  await settle();
});
afterEach(() => vi.useRealTimers());

describe("conversions", () => {
  it("converts through the stored viewport", () => {
    expect(page.transformedMouseCordinates({ x: 300, y: 250 }, "m")).toEqual({ x: 100, y: 100 });
    expect(page.getNormalizedCoordinates("matrix(2, 0, 0, 2, 100, 50)", 300, 250)).toEqual({ x: 100, y: 100 });
    expect(page.getCurrentPosition("m")).toEqual({ x: 50, y: 25 });
    expect(page.getScaleFromMatrix(page.parseMatrix("matrix(0.5, 0, 0, 0.5, 0, 0)"))).toBe(0.5);
    expect(page.getTranslateFromMatrix(page.parseMatrix("matrix(1, 0, 0, 1, -3.5, 1e2)"))).toEqual({ x: -3.5, y: 100 });
  });

  it.each([undefined, "none", "", "garbage", "matrix(0, 0, 0, 0, 10, 10)", "matrix(1, 0, 0, 1, NaN, 0)"])(
    "a transform %j converts as zoom 1 with no translation",
    (transform) => {
      withTransform("odd", transform);
      expect(page.transformedMouseCordinates({ x: 7, y: 9 }, "odd")).toEqual({ x: 7, y: 9 });
      expect(page.getCurrentPosition("odd")).toEqual({ x: 0, y: 0 });
      expect(page.getNormalizedCoordinates(transform, 7, 9)).toEqual({ x: 7, y: 9 });
    },
  );

  it("sizes new areas at the open map's zoom", () => {
    expect(new page.AreaObj({ x: 0, y: 0 }, { width: 300, height: 100 }).size).toEqual({ width: 150, height: 50 });
  });
});

describe("detectOverScroll", () => {
  it("stores the start and resolves after 5 s to the distance moved", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    const moved = page.detectOverScroll(undefined, "m");
    expect(page.currentMapStateStore.m!.initialPosition).toEqual({ x: 50, y: 25 });
    page.currentMapStateStore.m!.canvas = { CanvasTransform: "matrix(2, 0, 0, 2, 160, 130)" };
    vi.advanceTimersByTime(4999);
    let settled = false;
    void moved.then(() => (settled = true));
    await settle();
    expect(settled).toBe(false);
    vi.advanceTimersByTime(1);
    await expect(moved).resolves.toBe(50);
  });

  it("resolves 0 for a map without a state record", async () => {
    await expect(page.detectOverScroll(undefined, "none")).resolves.toBe(0);
  });
});
