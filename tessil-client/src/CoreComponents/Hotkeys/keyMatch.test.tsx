// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from "vitest";
import { cleanup, renderHook } from "@testing-library/react";
import { matchesCombo, useKeys } from "./keyMatch";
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

describe("useKeys", () => {
  it("suppresses the default on a match and stays silent in fields unless told otherwise", () => {
    document.body.innerHTML = FIELDS;
    const everywhere = vi.fn();
    const canvasOnly = vi.fn();
    renderHook(() => {
      useKeys("Escape", canvasOnly);
      useKeys(["mod+shift+KeyA"], everywhere, { ignoreIn: [] });
    });
    expect(press("plain", { key: "Escape" }).defaultPrevented).toBe(true);
    for (const id of ["input", "area", "select", "editable"]) expect(press(id, { key: "Escape" }).defaultPrevented).toBe(false);
    expect(canvasOnly).toHaveBeenCalledTimes(1);
    press("input", { key: "A", code: "KeyA", metaKey: true, shiftKey: true });
    expect(everywhere).toHaveBeenCalledTimes(1);
  });

  it("never sees a key that a handler nearer the focus stopped", () => {
    document.body.innerHTML = FIELDS;
    const handler = vi.fn();
    renderHook(() => useKeys("Enter", handler, { ignoreIn: [] }));
    document.getElementById("plain")!.addEventListener("keydown", (event) => event.stopPropagation());
    press("plain", { key: "Enter" });
    expect(handler).not.toHaveBeenCalled();
  });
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
