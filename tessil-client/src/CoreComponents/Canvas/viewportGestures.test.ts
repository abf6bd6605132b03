import { describe, expect, it, vi } from "vitest";
import {
  isWindowsPlatform,
  panned,
  parseLinkNumber,
  parseLinkPoint,
  pinchOffsetOf,
  stackLinkMatrix,
  wheelPanStep,
  windowsZoom,
  windowsZoomStep,
  zoomAbout,
  zoomOfPinchOffset,
} from "./viewportGestures";

const m = (z: number, e: number, f: number) => ({ a: z, b: 0, c: 0, d: z, e, f });

describe("the zoom path", () => {
  it.each([
    ["Win32", true],
    ["Linux x86_64", false],
    ["MacIntel", false],
    [undefined, false],
  ])("%s takes the Windows path: %s", (platform, windows) => {
    expect(isWindowsPlatform(platform)).toBe(windows);
  });
});

describe("Windows zoom", () => {
  it.each([
    ["Δy 100 zooms out by 0.95", 1, { deltaY: 100 }, 0.95],
    ["Δy −100 zooms in by 1.05", 1, { deltaY: -100 }, 1.05],
    ["a gesture scale of 1.2 gives the step 0.1", 2, { deltaY: 0, scale: 1.2 }, 2.02],
    ["at 20 zooming in stays at 20", 20, { deltaY: -100 }, 20],
    ["at 0.3 zooming out stays at 0.3", 0.3, { deltaY: 100 }, 0.3],
  ])("%s", (_, shown, event, zoom) => {
    expect(windowsZoom(shown, windowsZoomStep(event))).toBeCloseTo(zoom, 10);
  });

  it("keeps the world point under the pointer", () => {
    const before = m(2, 40, 30);
    const pivot = { x: 500, y: 300 };
    const origin = { x: 40 + 10, y: 30 + 20 }; // the canvas at (10, 20)
    const after = zoomAbout(before, 3, pivot, origin);
    const world = (mm: typeof before) => ({ x: (pivot.x - 10 - mm.e) / mm.a, y: (pivot.y - 20 - mm.f) / mm.a });
    expect(world(after).x).toBeCloseTo(world(before).x, 10);
    expect(world(after).y).toBeCloseTo(world(before).y, 10);
  });
});

describe("other-systems zoom", () => {
  it.each([
    ["a pinch at zoom 1 starts at offset 1.5", () => pinchOffsetOf(1), 1.5],
    ["the lowest zoom is 0.2917", () => zoomOfPinchOffset(0), 0.25 + 1 / 24],
    ["the highest zoom is 12.25", () => zoomOfPinchOffset(100), 12.25],
    ["a pinch at zoom 30 starts at the highest offset", () => pinchOffsetOf(30), 24],
    ["offset 1.35 is zoom 0.925", () => zoomOfPinchOffset(1.35), 0.925],
  ])("%s", (_, value, expected) => {
    expect(value()).toBeCloseTo(expected, 10);
  });
});

describe("wheel pan", () => {
  it.each([
    ["a plain wheel moves both axes", { deltaX: 3, deltaY: 7 }, false, { x: 3, y: 7 }],
    ["Shift with a horizontal delta (Chromium)", { deltaX: 7, deltaY: 0 }, true, { x: 7, y: 0 }],
    ["Shift with a vertical delta (WebKitGTK)", { deltaX: 0, deltaY: 7 }, true, { x: 7, y: 0 }],
    ["lines in pixels", { deltaX: 0, deltaY: 2, deltaMode: 1 }, false, { x: 0, y: 80 }],
    ["a non-finite delta is ignored", { deltaX: Number.NaN, deltaY: 1 }, false, undefined],
  ])("%s", (_, event, shift, step) => {
    expect(wheelPanStep(event, shift)).toEqual(step);
  });

  it("pans from the stored translation at the stored zoom", () => {
    expect(panned(m(2, 100, 50), { x: 30, y: -10 })).toEqual(m(2, 70, 60));
  });
});

describe("deep links", () => {
  it("centres a 'stack' point at zoom 2", () => {
    expect(stackLinkMatrix({ x: 100, y: 50 }, 1000, 800)).toEqual(m(2, 300, 300));
  });

  it.each([
    ['{"x":100,"y":50}', { x: 100, y: 50 }],
    ["not json", undefined],
    ['{"x":"1","y":2}', undefined],
    ['{"x":1e999,"y":2}', undefined],
    ["[1,2]", undefined],
    [`${"[".repeat(129)}${"]".repeat(129)}`, undefined],
    ['{"x":1,"y":2,"deep":' + "[".repeat(128) + "]".repeat(128) + "}", undefined],
    ['{"x":1,"y":2,"s":"[[[[[["}', { x: 1, y: 2 }],
  ])("point %s → %j", (text, point) => {
    expect(parseLinkPoint(text)).toEqual(point);
  });

  it.each([
    ["2.5", 2.5],
    ["\"2\"", undefined],
    ["1e999", undefined],
    ["", undefined],
  ])("number %s → %j", (text, value) => {
    expect(parseLinkNumber(text)).toEqual(value);
  });
});

describe("the transform shown at mount", () => {
  it.each([
    [undefined, "matrix(1, 0, 0, 1, 0, 0)", 0],
    ["matrix(2, 0, 0, 2, 10, 20)", "matrix(2, 0, 0, 2, 10, 20)", 0],
    ["garbage", "matrix(1, 0, 0, 1, 0, 0)", 1],
    ["matrix(0, 0, 0, 0, 5, 5)", "matrix(1, 0, 0, 1, 0, 0)", 1],
  ])("%j shows as %s, logged %i times", async (stored, shown, logged) => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const { initialTransform } = await import("./InfiniteCanvas");
    expect(initialTransform(stored)).toBe(shown);
    expect(warn).toHaveBeenCalledTimes(logged);
    warn.mockRestore();
  });
});
