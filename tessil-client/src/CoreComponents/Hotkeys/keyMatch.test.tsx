// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from "vitest";
import { cleanup, renderHook } from "@testing-library/react";
import { isSpaceBar, matchesCombo, matchesKeyValue, matchesShortcut, shortcutTextOf } from "./keyMatch";
import { useBackspaceForDelete } from "./useKeyDownLayout";

const key = (k: string, mods: Partial<Record<"ctrlKey" | "metaKey" | "altKey" | "shiftKey", boolean>> = {}, code = "") => ({
  key: k,
  code,
  ctrlKey: false,
  metaKey: false,
  altKey: false,
  shiftKey: false,
  ...mods,
});

describe("matchesCombo", () => {
  it.each([
    ["Escape", key("Escape"), true],
    ["Escape", key("Escape", { shiftKey: true }), false],
    ["ArrowDown", key("ArrowDown", { ctrlKey: true }), false],
    ["mod+shift+KeyA", key("A", { ctrlKey: true, shiftKey: true }, "KeyA"), true],
    ["mod+shift+KeyA", key("A", { metaKey: true, shiftKey: true }, "KeyA"), true],
    ["mod+shift+KeyA", key("a", { ctrlKey: true }, "KeyA"), false],
    ["mod+shift+KeyA", key("A", { ctrlKey: true, shiftKey: true, altKey: true }, "KeyA"), false],
    ["mod+KeyA", key("a", { ctrlKey: true, metaKey: true }, "KeyA"), false],
    ["ctrl+KeyA", key("a", { metaKey: true }, "KeyA"), false],
    ["enter", key("Enter"), true],
  ])("%s against %o: %s", (combo, event, expected) => {
    expect(matchesCombo(event, combo)).toBe(expected);
  });
});

describe("matchesShortcut", () => {
  const C = { ctrlKey: true }, M = { metaKey: true }, S = { shiftKey: true }, A = { altKey: true };
  it.each([
    ["mod+shift+KeyO", key("O", { ...C, ...S }, "KeyO"), true],
    ["mod+shift+KeyO", key("O", { ...M, ...S }, "KeyO"), true],
    ["mod+shift+KeyO", key("O", { ...C, ...M, ...S }, "KeyO"), true],
    ["mod+shift+KeyO", key("o", C, "KeyO"), false],
    ["mod+shift+KeyO", key("O", { ...C, ...A, ...S }, "KeyO"), false],
    ["ctrl+KeyQ", key("q", C, "KeyQ"), true],
    ["ctrl+KeyQ", key("q", M, "KeyQ"), false],
    ["tab", key("Tab", {}, "Tab"), true],
    ["tab", key("Tab", S, "Tab"), false],
    ["mod+alt+period", key("≥", { ...C, ...A }, "Period"), true],
    ["mod+equal", key("=", C, "Equal"), true],
    ["mod+alt+minus", key("–", { ...M, ...A }, "Minus"), true],
    ["mod+alt+s", key("ß", { ...C, ...A }, "KeyS"), true],
    ["MOD+ALT+S", key("ß", { ...C, ...A }, "KeyS"), true],
    ["mod+alt+KEYS", key("ß", { ...C, ...A }, "KeyS"), false],
    ["mod+alt+s", key("s", { ...C, ...A }, "KeyD"), false],
    ["mod+", key("a", C, "KeyA"), false],
    ["", key("a", {}, "KeyA"), false],
    ["mod+shift", key("Shift", { ...C, ...S }, "ShiftLeft"), false],
    ["mod+unicorn", key("u", C, "KeyU"), false],
  ])("%s against %o: %s", (text, event, expected) => {
    expect(matchesShortcut(event, text)).toBe(expected);
  });
});

describe("shortcutTextOf", () => {
  it.each([
    [key("D", { ctrlKey: true, altKey: true, shiftKey: true }, "KeyD"), "mod+shift+alt+KeyD"],
    [key("d", { metaKey: true }, "KeyD"), "mod+KeyD"],
    [key("D", { shiftKey: true }, ""), "shift+d"],
    [key("Control", { ctrlKey: true }, "ControlLeft"), "mod"],
    [key("Unidentified", {}, ""), ""],
  ])("%o: %s", (event, expected) => {
    expect(shortcutTextOf(event)).toBe(expected);
  });
});

describe("matchesKeyValue", () => {
  it.each([
    ["Backspace", key("Backspace"), true],
    ["Backspace", key("Backspace", { shiftKey: true, ctrlKey: true }), true],
    ["Backspace", key("backspace"), false],
    ["a", key("A", { shiftKey: true }), false],
    ["Enter", key("Escape"), false],
  ])("%s against %o: %s", (wanted, event, expected) => {
    expect(matchesKeyValue(event, wanted)).toBe(expected);
  });
});

describe("isSpaceBar", () => {
  it.each([
    [key(" ", {}, "Space"), true],
    [key(" ", { shiftKey: true }, "Space"), true],
    [key("Unidentified", {}, "Space"), true],
    [key(" ", {}, ""), true],
    [key("Spacebar", {}, "KeyS"), false],
  ])("%o: %s", (event, expected) => {
    expect(isSpaceBar(event)).toBe(expected);
  });
});

const FIELDS = `<input id="input"/><textarea id="area"></textarea><select id="select"></select>
  <div contenteditable="true"><span id="editable">x</span></div><div id="plain" tabindex="0"></div>`;
const press = (targetId: string, init: KeyboardEventInit) => {
  const event = new KeyboardEvent("keydown", { bubbles: true, cancelable: true, ...init });
  document.getElementById(targetId)!.dispatchEvent(event);
  return event;
};

afterEach(() => {
  cleanup();
  document.body.innerHTML = "";
});

describe("useBackspaceForDelete", () => {
  it("calls back for Backspace outside text fields, once per press, default kept", () => {
    document.body.innerHTML = FIELDS;
    const callback = vi.fn();
    renderHook(() => useBackspaceForDelete(callback));
    for (const id of ["input", "area", "editable"]) press(id, { key: "Backspace" });
    expect(callback).not.toHaveBeenCalled();
    press("plain", { key: "Backspace", repeat: true });
    expect(callback).not.toHaveBeenCalled();
    const event = press("plain", { key: "Backspace", shiftKey: true });
    press("select", { key: "Backspace" });
    expect(callback).toHaveBeenCalledTimes(2);
    expect(event.defaultPrevented).toBe(false);
  });
});
