import { describe, expect, it, vi } from "vitest";
import { applyMenuKey, reduceMenuKey } from "./menuKeys";

describe("reduceMenuKey", () => {
  it.each([
    ["ArrowDown from a fresh menu focuses the first", "ArrowDown", -1, 3, 0, { kind: "focus", index: 0 }],
    ["ArrowUp from a fresh menu focuses the last", "ArrowUp", -1, 3, 2, { kind: "focus", index: 2 }],
    ["ArrowDown on the last wraps", "ArrowDown", 2, 3, 0, { kind: "focus", index: 0 }],
    ["ArrowUp on the first wraps", "ArrowUp", 0, 3, 2, { kind: "focus", index: 2 }],
    ["Enter before any arrow does nothing but is the menu's", "Enter", -1, 3, -1, { kind: "consume" }],
    ["Enter clicks the entry at the index", "Enter", 1, 3, 1, { kind: "click", index: 1 }],
    ["Escape closes", "Escape", 1, 3, 1, { kind: "close" }],
    ["other keys are not the menu's", "a", 1, 3, 1, { kind: "ignore" }],
    ["no entries: Escape is not consumed", "Escape", -1, 0, -1, { kind: "ignore" }],
    ["no entries: arrows are not consumed", "ArrowDown", -1, 0, -1, { kind: "ignore" }],
  ])("%s", (_name, key, index, entries, nextIndex, action) => {
    expect(reduceMenuKey(key, index, entries)).toEqual({ index: nextIndex, action });
  });
});

describe("applyMenuKey", () => {
  const entries = () => [0, 1, 2].map(() => ({ focus: vi.fn(), click: vi.fn() }) as unknown as HTMLElement & { focus: ReturnType<typeof vi.fn>; click: ReturnType<typeof vi.fn> });

  it("focuses, clicks and closes on the given entries", () => {
    const rows = entries();
    const close = vi.fn();
    let state = applyMenuKey("ArrowDown", -1, rows, close);
    expect(rows[0]!.focus).toHaveBeenCalled();
    state = applyMenuKey("Enter", state.index, rows, close);
    expect(rows[0]!.click).toHaveBeenCalled();
    expect(applyMenuKey("Escape", state.index, rows, close).consumed).toBe(true);
    expect(close).toHaveBeenCalledOnce();
    expect(applyMenuKey("Escape", -1, [], close)).toEqual({ index: -1, consumed: false });
    expect(close).toHaveBeenCalledOnce();
  });
});
