// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from "vitest";
import { cleanup, renderHook } from "@testing-library/react";
import { isSpaceBar, matchesCombo, matchesKeyValue } from "./keyMatch";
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
