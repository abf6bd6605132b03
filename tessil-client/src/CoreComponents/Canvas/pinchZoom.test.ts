// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { cleanupPinchZoom, deferZoomUpdate, ZOOM_WAIT_MS } from "./pinchZoom";

beforeEach(() => vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "requestAnimationFrame", "cancelAnimationFrame"] }));
afterEach(() => vi.useRealTimers());

describe("the Windows zoom deferral", () => {
  it("writes only the last update of a burst, 5 ms after it, in the next animation frame", () => {
    const writes: number[] = [];
    for (let i = 0; i < 50; i++) deferZoomUpdate(() => writes.push(i));
    vi.advanceTimersByTime(ZOOM_WAIT_MS);
    expect(writes).toEqual([]);
    vi.advanceTimersToNextFrame();
    expect(writes).toEqual([49]);
  });

  it.each([
    ["waiting", 1],
    ["waiting for its frame", ZOOM_WAIT_MS],
  ])("cleanupPinchZoom drops an update still %s", (_, elapsed) => {
    const write = vi.fn();
    deferZoomUpdate(write);
    vi.advanceTimersByTime(elapsed);
    cleanupPinchZoom();
    vi.advanceTimersByTime(100);
    vi.advanceTimersToNextFrame();
    expect(write).not.toHaveBeenCalled();
  });
});
