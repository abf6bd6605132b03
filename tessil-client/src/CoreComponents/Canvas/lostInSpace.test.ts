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
  it("probes every 50 px, row by row, 858 points over 1920 × 1080, and stops at the first map node", () => {
    const probes: [number, number][] = [];
    expect(detectElementsInsideViewport(1920, 1080, (x, y) => (probes.push([x, y]), []))).toBe(false);
    expect(probes).toHaveLength(858);
    expect(probes.slice(0, 2)).toEqual([[0, 0], [50, 0]]);
    expect(probes.at(-1)).toEqual([1900, 1050]);

    const node = { classList: { contains: (name: string) => name === "MAPNODE" } } as unknown as Element;
    let looked = 0;
    expect(detectElementsInsideViewport(1920, 1080, (x, y) => (looked++, x === 100 && y === 50 ? [node] : []))).toBe(true);
    expect(looked).toBe(39 + 3);
  });
});
