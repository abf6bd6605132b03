import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { getCmss, mapStoresReady, updateCmcsAndCmssWithLoadedMapData } from "../../stores/mapStore";
import { CHECK_DELAY_MS, detectElementsInsideViewport, LostInSpace, TOAST_DELAY_MS } from "./lostInSpace";

const MAP = "lost";
const setTransform = (CanvasTransform: string) => (getCmss(MAP)!.canvas = { CanvasTransform });

beforeAll(() => mapStoresReady);
beforeEach(() => {
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
  updateCmcsAndCmssWithLoadedMapData(MAP, { mapId: MAP, name: "Lost", canvas: { CanvasTransform: "matrix(1, 0, 0, 1, 0, 0)" } });
});
afterEach(() => vi.useRealTimers());

function setUp(inView = false) {
  const showToast = vi.fn<(zoom: () => void) => void>();
  const lost = new LostInSpace(MAP, { isAnythingInView: () => inView, showToast });
  return { lost, showToast };
}

describe("lost in space", () => {
  it("a view that travels more than 10000 into empty space gets the toast 8 s after the measurement ends", async () => {
    const { lost, showToast } = setUp();
    lost.measure("drag");
    setTransform("matrix(1, 0, 0, 1, -12000, 0)");
    await vi.advanceTimersByTimeAsync(5000);
    expect(lost.keptDistance).toBe(12000);
    await vi.advanceTimersByTimeAsync(CHECK_DELAY_MS + TOAST_DELAY_MS - 1);
    expect(showToast).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(showToast).toHaveBeenCalledOnce();
  });

  it.each([
    ["content in view", true, 20000],
    ["a distance of 10000", false, 10000],
  ])("no toast with %s", async (_, inView, distance) => {
    const { lost, showToast } = setUp(inView);
    lost.setKeptDistance(distance);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(showToast).not.toHaveBeenCalled();
  });

  it("a new distance within 3 s cancels the pending check, and so does unmounting", async () => {
    const { lost, showToast } = setUp();
    lost.setKeptDistance(20000);
    await vi.advanceTimersByTimeAsync(CHECK_DELAY_MS - 1);
    lost.setKeptDistance(5);
    await vi.advanceTimersByTimeAsync(60_000);
    lost.setKeptDistance(30000);
    lost.cancel();
    await vi.advanceTimersByTimeAsync(60_000);
    expect(showToast).not.toHaveBeenCalled();
  });

  it("a toast already scheduled still appears after unmounting", async () => {
    const { lost, showToast } = setUp();
    lost.setKeptDistance(20000);
    await vi.advanceTimersByTimeAsync(CHECK_DELAY_MS);
    lost.cancel();
    await vi.advanceTimersByTimeAsync(TOAST_DELAY_MS);
    expect(showToast).toHaveBeenCalledOnce();
  });

  it.each([
    [50, 0],
    [51, 51],
  ])("the mount measurement of %i replaces the kept 0 only beyond 50: kept %i", async (moved, kept) => {
    const { lost } = setUp(true);
    lost.measure("mount");
    setTransform(`matrix(1, 0, 0, 1, ${moved}, 0)`);
    await vi.advanceTimersByTimeAsync(5000);
    expect(lost.keptDistance).toBe(kept);
  });

  it("wheel measurements run one at a time, guarded by the map's flag", async () => {
    const { lost } = setUp(true);
    lost.measure("wheel");
    expect(getCmss(MAP)!.isCalculatingDistance).toBe(true);
    const started = getCmss(MAP)!.initialPosition;
    setTransform("matrix(1, 0, 0, 1, 70, 0)");
    lost.measure("wheel");
    expect(getCmss(MAP)!.initialPosition).toEqual(started);
    await vi.advanceTimersByTimeAsync(5000);
    expect(getCmss(MAP)!.isCalculatingDistance).toBe(false);
    expect(lost.keptDistance).toBe(70);
  });
});

describe("detectElementsInsideViewport", () => {
  const box = (left: number, top: number, right: number, bottom: number) => ({ left, top, right, bottom });

  it.each([
    ["a node over the probe point (50, 100)", [box(40, 90, 60, 110)], true],
    ["a node between probe points", [box(51, 51, 99, 99)], false],
    ["a node whose right edge is a probe column", [box(10, 10, 50, 60)], false],
    ["a node reaching in from the top-left", [box(-500, -500, 1, 1)], true],
    ["a node right of the last probe column (1900)", [box(1901, 0, 1920, 1080)], false],
    ["a node below the window", [box(0, 1080, 500, 1200)], false],
    ["no node", [], false],
    ["one node of many in view", [box(-900, 0, -800, 50), box(1850, 1040, 1860, 1060)], true],
  ])("%s in a 1920 × 1080 window", (_, boxes, inView) => {
    expect(detectElementsInsideViewport(1920, 1080, boxes)).toBe(inView);
  });
});
