// @vitest-environment happy-dom
import { onlineManager } from "@tanstack/react-query";
import { act, cleanup, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { MapSyncActor, MapSyncSnapshot } from "../../api/sync/mapSyncMachine";

const calls: string[] = [];
vi.mock("../../stores/mapStore", () => ({ syncNewMaps: vi.fn(async () => void calls.push("syncNewMaps")) }));
vi.mock("../../api/sync/postToService", () => ({ postToService: vi.fn() }));
const { useSyncTriggers, SYNC_INTERVAL_MS } = await import("./useSyncTriggers");

let state = "idle";
const actor = {
  getSnapshot: () => ({ matches: (value: string) => value === state }),
  send: vi.fn((event: { trigger: string }) => calls.push(event.trigger)),
} as unknown as MapSyncActor;
const snapshotAt = (value: string) => ({ value, context: {} }) as unknown as MapSyncSnapshot;

function setVisibility(value: DocumentVisibilityState) {
  Object.defineProperty(document, "visibilityState", { configurable: true, get: () => value });
  document.dispatchEvent(new Event("visibilitychange"));
}

beforeEach(() => {
  vi.useFakeTimers();
  calls.length = 0;
  state = "idle";
  onlineManager.setOnline(true);
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("the page's synchronisation triggers", () => {
  it("the first periodic pass comes 6 minutes after opening, then 3 minutes after each change", async () => {
    const { rerender } = renderHook(({ snapshot }) => useSyncTriggers(actor, snapshot), { initialProps: { snapshot: snapshotAt("idle") } });
    await act(() => vi.advanceTimersByTimeAsync(SYNC_INTERVAL_MS));
    await act(() => vi.advanceTimersByTimeAsync(SYNC_INTERVAL_MS - 1));
    expect(calls).toEqual([]);
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(calls).toEqual(["interval"]);
    // A pass runs: its ticks start nothing, and the count starts again when it ends.
    state = "loadMap";
    rerender({ snapshot: snapshotAt("loadMap") });
    await act(() => vi.advanceTimersByTimeAsync(SYNC_INTERVAL_MS));
    expect(calls).toEqual(["interval"]);
    await act(() => vi.advanceTimersByTimeAsync(SYNC_INTERVAL_MS / 2));
    state = "idle";
    rerender({ snapshot: snapshotAt("idle") });
    await act(() => vi.advanceTimersByTimeAsync(SYNC_INTERVAL_MS - 1));
    expect(calls).toEqual(["interval"]);
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(calls).toEqual(["interval", "interval"]);
  });

  it("hiding the page starts a pass only while the machine rests", async () => {
    renderHook(() => useSyncTriggers(actor, snapshotAt("idle")));
    act(() => setVisibility("hidden"));
    act(() => setVisibility("visible"));
    state = "saveMap";
    act(() => setVisibility("hidden"));
    expect(calls).toEqual(["visibility"]);
  });

  it("the network coming back sends new maps first, then a network pass", async () => {
    renderHook(() => useSyncTriggers(actor, snapshotAt("idle")));
    await act(async () => onlineManager.setOnline(false));
    await act(async () => onlineManager.setOnline(true));
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(calls).toEqual(["syncNewMaps", "network"]);
  });
});
