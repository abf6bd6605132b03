// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { cleanup, renderHook } from "@testing-library/react";
import { useRef } from "react";

const shims = vi.hoisted(() => ({ resetSelected: vi.fn(), closeColorPicker: vi.fn() }));
vi.mock("../../stores/selectionShims", () => shims);
const { currentMapStateStore } = await import("../../stores/mapDocument");
const { anchorMode, creatingAreaMode } = await import("../../stores/modeStore");
const { useArrowNavigation, useESC, useKeyUpLayout } = await import("./keyListeners");

beforeEach(() => {
  document.body.innerHTML = '<div id="popup" tabindex="0"></div>';
});
afterEach(() => {
  cleanup();
  vi.clearAllMocks();
});

const key = (type: string, init: KeyboardEventInit, on: EventTarget = document.getElementById("popup")!) => {
  const event = new KeyboardEvent(type, { bubbles: true, cancelable: true, ...init });
  on.dispatchEvent(event);
  return event;
};

describe("useKeyUpLayout", () => {
  it("calls back for the listed keys' key-ups, repeats too, the default suppressed only when asked", () => {
    const seen: string[] = [];
    renderHook(() => useKeyUpLayout((event) => seen.push(event.key), ["Space", "Enter"], "preventDefault"));
    const up = key("keyup", { key: "Enter", repeat: true });
    key("keyup", { key: "Escape" });
    key("keydown", { key: "Enter" });
    expect([seen, up.defaultPrevented]).toEqual([["Enter"], true]);
  });
});

describe("useArrowNavigation", () => {
  it("reports the arrows pressed in its element with the shift state", () => {
    const seen: unknown[] = [];
    renderHook(() => {
      const ref = useRef(document.getElementById("popup"));
      useArrowNavigation({ ref, callfn: (_event, direction, shift) => seen.push([direction, shift]) });
    });
    for (const [k, shiftKey] of [["ArrowUp", false], ["ArrowDown", true], ["ArrowLeft", false], ["ArrowRight", false], ["Enter", false], ["a", true]] as const) {
      key("keydown", { key: k, shiftKey });
    }
    key("keydown", { key: "ArrowUp" }, document.body);
    expect(seen).toEqual([["Up", false], ["Down", true], ["Left", false], ["Right", false]]);
  });
});

describe("useESC().dispatch", () => {
  const { dispatch } = useESC();

  it("canvas clears the selection; thickness selector closes the anchored pop-up", () => {
    dispatch("canvas")("m1");
    expect(shims.resetSelected).toHaveBeenCalledWith("m1");
    anchorMode.activate("COLOR" as never);
    dispatch("thickness selector")("m1");
    expect(anchorMode.isActive).toBe(false);
  });

  it.each<[number | null, string]>([
    [2, "closes the swatch's picker"],
    [null, "closes the pop-up"],
  ])("color selector with open swatch %s %s", (open) => {
    const setOpen = vi.fn();
    dispatch("color selector")(setOpen, open, "m1");
    expect([setOpen.mock.calls, shims.closeColorPicker.mock.calls.length]).toEqual(open === null ? [[], 1] : [[[null]], 0]);
  });

  it("slate Editor ends area creation and remembers the item as selected", () => {
    currentMapStateStore.m1 = { mapId: "m1", selected: [] } as unknown as (typeof currentMapStateStore)[string];
    creatingAreaMode.activate();
    dispatch("slate Editor")("m1", "item_1");
    expect([creatingAreaMode.isActive, currentMapStateStore.m1!.selected]).toEqual([false, ["item_1"]]);
  });

  it.each(["Note", "creating area", "anything"])("%s does nothing", (site) => {
    expect(() => (dispatch(site) as () => void)()).not.toThrow();
    expect([shims.resetSelected, shims.closeColorPicker].map((f) => f.mock.calls.length)).toEqual([0, 0]);
  });
});
