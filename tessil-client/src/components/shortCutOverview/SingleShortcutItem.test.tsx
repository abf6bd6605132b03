// @vitest-environment happy-dom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { RECORD_SETTLE_MS, SingleShortcutItem } from "./SingleShortcutItem";

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

function recorder(shortcut = "mod+shift+D") {
  const saved = vi.fn();
  const pageKeys = vi.fn();
  document.addEventListener("keydown", pageKeys);
  render(<SingleShortcutItem shortcut={shortcut} handleSave={saved} />);
  fireEvent.click(screen.getByRole("button", { name: "Record shortcut" }));
  const field = screen.getByPlaceholderText("press shortcut...") as HTMLInputElement;
  const press = (...codes: string[]) => codes.map((code) => fireEvent.keyDown(field, { code, key: code }));
  return { saved, pageKeys, field, press, cleanup: () => document.removeEventListener("keydown", pageKeys) };
}

describe("recording a combination", () => {
  it.each<[string, string[], string]>([
    ["modifiers first, in the order pressed", ["ControlLeft", "AltLeft", "KeyJ"], "mod+alt+KeyJ"],
    ["the key first", ["KeyQ", "ControlRight"], "KeyQ+mod"],
    ["a key pressed twice is taken back", ["ShiftLeft", "KeyD", "KeyD", "KeyE"], "shift+KeyE"],
    ["every key taken back reports nothing", ["KeyD", "KeyD"], ""],
  ])("%s", (_case, codes, reported) => {
    const { saved, pageKeys, field, press, cleanup: stop } = recorder();
    const defaultsKept = press(...codes).filter((notCancelled) => notCancelled);
    expect(defaultsKept).toEqual([]);
    expect(pageKeys).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(RECORD_SETTLE_MS - 1));
    expect(saved).not.toHaveBeenCalled();
    expect(field.isConnected).toBe(true);
    act(() => vi.advanceTimersByTime(1));
    expect(saved.mock.calls).toEqual([[reported]]);
    expect(screen.queryByPlaceholderText("press shortcut...")).toBeNull();
    stop();
  });

  it("waits while no key is pressed, shows the current text, and the close sign ends it without a report", () => {
    const { saved, field, cleanup: stop } = recorder("mod+KeyX");
    expect(field.value).toBe("mod+KeyX");
    expect(field.style.width).toBe("170px");
    act(() => vi.advanceTimersByTime(10 * RECORD_SETTLE_MS));
    expect(field.isConnected).toBe(true);
    fireEvent.click(screen.getByRole("button", { name: "Stop recording" }));
    act(() => vi.advanceTimersByTime(RECORD_SETTLE_MS));
    expect(saved).not.toHaveBeenCalled();
    expect(screen.getAllByTestId("key-cap").map((cap) => cap.textContent)).toEqual(["Ctrlmod", "KeyX"]);
    stop();
  });

  it("a row that may not change has no plus sign", () => {
    render(<SingleShortcutItem shortcut="" handleSave={() => {}} hideEditIcon />);
    expect(screen.queryByRole("button")).toBeNull();
    expect(screen.getByTestId("key-caps").textContent).toBe("Blank");
  });
});
