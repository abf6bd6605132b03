// @vitest-environment happy-dom
import "../../stores/mapStore";
import { afterEach, describe, expect, it, vi } from "vitest";
import { cleanup, renderHook } from "@testing-library/react";
import { CANVAS_COMMANDS } from "../Canvas/selection/canvasKeys";
import { SELECTION_LAYER_COMMANDS } from "../Canvas/selection/selectionLayerKeys";
import { OVERLAY_COMMANDS } from "../Overlays/OverlayMenuWrapper";
import { findCommand, installedCommands, runCommand, type CommandRow } from "./commands";
import { commandsForKey } from "./keyDispatcher";
import { useCommands } from "./useCommands";

const FIELDS = `<input id="input"/><textarea id="area"></textarea><select id="select"></select>
  <div contenteditable="true"><span id="editable">x</span></div><div id="plain" tabindex="0"></div>`;
const press = (targetId: string, init: KeyboardEventInit) => {
  const event = new KeyboardEvent("keydown", { bubbles: true, cancelable: true, ...init });
  document.getElementById(targetId)!.dispatchEvent(event);
  return event;
};

/** The keydown a combination describes, Ctrl standing for "mod". */
function eventOf(combo: string): KeyboardEventInit {
  const parts = combo.split("+");
  const key = parts.pop()!;
  const mods = new Set(parts);
  const code = /^(Key[A-Z]|Digit\d)$/.test(key) ? key : "";
  return {
    key: code ? key.slice(-1) : key,
    code,
    ctrlKey: mods.has("mod") || mods.has("ctrl"),
    metaKey: mods.has("meta"),
    altKey: mods.has("alt"),
    shiftKey: mods.has("shift"),
  };
}

afterEach(() => {
  cleanup();
  document.body.innerHTML = "";
  vi.restoreAllMocks();
});

/** The tables with what is installed with them: the overlay is open over the canvas, and answers its keys first. */
const CANVAS_TABLES = [CANVAS_COMMANDS, SELECTION_LAYER_COMMANDS];
const TABLES: [string, readonly CommandRow[], (readonly CommandRow[])[]][] = [
  ["canvas", CANVAS_COMMANDS, CANVAS_TABLES],
  ["selection layer", SELECTION_LAYER_COMMANDS, CANVAS_TABLES],
  ["overlay", OVERLAY_COMMANDS, [...CANVAS_TABLES, OVERLAY_COMMANDS]],
];
const ALL_ROWS = TABLES.flatMap(([, rows]) => rows);

describe("the command tables", () => {
  it("name each command once and label it", () => {
    const names = ALL_ROWS.map((row) => row.name);
    expect(new Set(names).size).toBe(names.length);
    for (const row of ALL_ROWS) expect(row.label.trim()).not.toBe("");
  });

  // Walks every key of every row: with all tables installed, the key runs that command alone.
  it.each(TABLES.flatMap(([table, rows, installed]) => rows.flatMap((row) => (row.keys ?? []).map((combo) => [table, row.name, combo, row, installed] as const))))(
    "%s: %s answers %s, and nothing else does",
    (_, name, combo, row, installed) => {
      document.body.innerHTML = FIELDS;
      const performed: string[] = [];
      const bodies = (rows: readonly CommandRow[]) => Object.fromEntries(rows.map((r) => [r.name, { perform: () => performed.push(r.name) }]));
      for (const rows of installed) renderHook(() => useCommands(rows, bodies(rows)));
      const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
      const event = press("plain", eventOf(combo));
      expect(performed).toEqual([name]);
      expect(event.defaultPrevented).toBe(row.preventDefault !== false);
      expect(warn).not.toHaveBeenCalled();
    },
  );
});

describe("the registry", () => {
  it("runs a command by name while it is installed and enabled, the latest installation first", () => {
    const row = { name: "test.run", label: "Run" };
    let enabled = true;
    const calls: string[] = [];
    const first = renderHook(() => useCommands([row], { "test.run": { perform: () => calls.push("first"), enabled: () => enabled } }));
    const second = renderHook(() => useCommands([row], { "test.run": { perform: () => calls.push("second"), enabled: () => enabled } }));
    expect(runCommand("test.run")).toBe(true);
    enabled = false;
    expect(runCommand("test.run")).toBe(false);
    enabled = true;
    second.unmount();
    runCommand("test.run");
    first.unmount();
    expect(runCommand("test.run")).toBe(false);
    expect(calls).toEqual(["second", "first"]);
    expect(findCommand("test.run")).toBeUndefined();
    expect(installedCommands()).toEqual([]);
  });
});

describe("the key dispatcher", () => {
  it("suppresses the default on a match and stays silent in fields unless told otherwise", () => {
    document.body.innerHTML = FIELDS;
    const everywhere = vi.fn();
    const canvasOnly = vi.fn();
    renderHook(() =>
      useCommands(
        [
          { name: "test.canvasOnly", label: "Canvas only", keys: ["Escape"] },
          { name: "test.everywhere", label: "Everywhere", keys: ["mod+shift+KeyA"], ignoreIn: [] },
        ],
        { "test.canvasOnly": { perform: canvasOnly }, "test.everywhere": { perform: everywhere } },
      ),
    );
    expect(press("plain", { key: "Escape" }).defaultPrevented).toBe(true);
    for (const id of ["input", "area", "select", "editable"]) expect(press(id, { key: "Escape" }).defaultPrevented).toBe(false);
    expect(canvasOnly).toHaveBeenCalledTimes(1);
    press("input", { key: "A", code: "KeyA", metaKey: true, shiftKey: true });
    expect(everywhere).toHaveBeenCalledTimes(1);
  });

  it("never offers a key that a handler nearer the focus stopped, unless the command comes first", () => {
    document.body.innerHTML = FIELDS;
    const later = vi.fn();
    const first = vi.fn();
    renderHook(() =>
      useCommands(
        [
          { name: "test.enter", label: "Enter", keys: ["Enter"], ignoreIn: [] },
          { name: "test.modal", label: "Close", keys: ["Escape"], anyModifiers: true, ignoreIn: [], first: true },
          { name: "test.escape", label: "Escape", keys: ["Escape"], ignoreIn: [] },
        ],
        { "test.enter": { perform: later }, "test.modal": { perform: first }, "test.escape": { perform: later } },
      ),
    );
    const nearer = vi.fn((event: Event) => event.stopPropagation());
    document.getElementById("plain")!.addEventListener("keydown", nearer);
    press("plain", { key: "Enter" });
    press("plain", { key: "Escape", shiftKey: true });
    expect(later).not.toHaveBeenCalled();
    expect(first).toHaveBeenCalledTimes(1);
    expect(nearer).toHaveBeenCalledTimes(1);
  });

  it("warns when more than one enabled command answers a key, and runs them all in order", () => {
    document.body.innerHTML = FIELDS;
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const calls: string[] = [];
    let secondEnabled = false;
    renderHook(() =>
      useCommands(
        [
          { name: "test.one", label: "One", keys: ["Enter"] },
          { name: "test.two", label: "Two", keys: ["Enter"] },
        ],
        { "test.one": { perform: () => calls.push("one") }, "test.two": { perform: () => calls.push("two"), enabled: () => secondEnabled } },
      ),
    );
    press("plain", { key: "Enter" });
    expect(warn).not.toHaveBeenCalled();
    secondEnabled = true;
    press("plain", { key: "Enter" });
    expect(calls).toEqual(["one", "one", "two"]);
    expect(warn).toHaveBeenCalledWith(expect.stringContaining("test.one, test.two"));
  });

  it("leaves key repeats out of a command that asks so", () => {
    document.body.innerHTML = FIELDS;
    renderHook(() => useCommands([{ name: "test.once", label: "Once", keys: ["Backspace"], anyModifiers: true, repeat: false }], { "test.once": { perform: () => {} } }));
    const event = (repeat: boolean) => new KeyboardEvent("keydown", { key: "Backspace", shiftKey: true, repeat });
    expect(commandsForKey(event(false), "bubble").map((c) => c.row.name)).toEqual(["test.once"]);
    expect(commandsForKey(event(true), "bubble")).toEqual([]);
  });
});
