// @vitest-environment happy-dom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { createElement } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { settle, startPage } from "../../test/freshStores";
import { area, note, preview, stack } from "../../test/mapFixture";
import type { SelectedContent } from "../../stores/selectionTypes";
import type { Style } from "../../stores/types";

/* s1 [item_a (border _3), item_b], area_A, preview_p. */
async function load() {
  const stores = await startPage();
  const modes = await import("../../stores/modeStore");
  const { selectedContentRef } = await import("../../stores/selectedContentRef");
  const { themeStore } = await import("../../stores/themeStore");
  const { actionManager } = await import("../../CoreComponents/CMS/actionManager");
  const { RenderColorSelector } = await import("./RenderColorSelector");
  const { BorderThicknessSelector } = await import("./BorderThicknessSelector");
  const withBorder = { ...note("item_a"), style: { border: { thickness: "_3" as const, color: "#123456" } } };
  stores.updateCmcsAndCmssWithLoadedMapData("m", {
    mapId: "m",
    name: "m",
    stacks: [stack("s1", [withBorder, note("item_b")])],
    areas: [area("area_A")],
    connections: [],
    previews: [preview("preview_p")],
  });
  stores.generalStore.mapID = "m";
  await settle();
  return { ...stores, ...modes, selectedContentRef, themeStore, actionManager, RenderColorSelector, BorderThicknessSelector };
}
let page: Awaited<ReturnType<typeof load>>;

const noteEntry = (id: string): SelectedContent => ({ contentID: id, type: "Note", parentType: "STACK", parentID: "s1" });
/** Selects a note with its node record, as the canvas captures it. */
function selectNote(id: string, style?: Style, add = false) {
  if (add) page.addItemToSelected(noteEntry(id));
  else page.setSelected(noteEntry(id));
  const element = document.createElement("div");
  page.selectedContentRef.add("Note", id, { id, ref: element, cloneRef: element, dimention: {} as never, style, parentType: "STACK", parentId: "s1" });
}
const items = () => page.ensureMapContent("m")!.value.stacks[0]!.items;
const steps = () => page.actionManager.getManager().getHistory()?.steps ?? [];
const mode = () => ({ isActive: page.anchorMode.isActive, target: page.anchorMode.anchorComponent });
const slot = (index: number) => document.querySelector<HTMLButtonElement>(`[data-slot="${index}"]`)!;
const key = (target: Element, init: KeyboardEventInit) => fireEvent.keyDown(target, { bubbles: true, cancelable: true, ...init });

let pageKeys: string[];
const recordPageKey = (event: KeyboardEvent) => pageKeys.push(event.key);
beforeEach(async () => {
  page = await load();
  document.body.innerHTML = "";
  pageKeys = [];
  document.addEventListener("keydown", recordPageKey);
});
afterEach(() => {
  cleanup();
  document.removeEventListener("keydown", recordPageKey);
});

describe("the colour palette", () => {
  const open = async (target: "BORDER" | "FILL" | "TEXT" | "inspector", extraProps?: object) => {
    await act(async () => page.anchorMode.activate(target));
    render(createElement(page.RenderColorSelector, { lastSelectedID: "item_b", mapId: "m", renderPosition: "right", extraProps }));
  };

  it("moves the focus with the arrows, applies with Enter as one step and closes; no key reaches the page", async () => {
    selectNote("item_b");
    const after = vi.fn();
    await open("FILL", { afterColorApplied: after });
    expect(document.activeElement).toBe(slot(0));
    key(slot(0), { key: "ArrowDown" });
    key(slot(10), { key: "ArrowRight" });
    expect(document.activeElement).toBe(slot(11));
    const enter = key(slot(11), { key: "Enter" });
    expect(enter).toBe(false); // default suppressed
    expect(items()[1]!.style?.fillColor).toBe("#D73637");
    expect(steps()).toHaveLength(1);
    expect(after).toHaveBeenCalledWith("#D73637");
    expect(mode()).toEqual({ isActive: false, target: "CLOSE" });
    expect(pageKeys).toEqual([]);
  });

  it.each([
    ["BORDER", (style: Style | undefined) => style?.border, { color: "#D6455B", thickness: "_1" }],
    ["TEXT", (style: Style | undefined) => style?.textColor, "#D6455B"],
  ] as const)("a click gives the %s colour", async (target, read, expected) => {
    selectNote("item_b");
    await open(target);
    fireEvent.click(slot(0));
    expect(read(items()[1]!.style)).toEqual(expected);
    expect(mode().isActive).toBe(false);
  });

  it.each([["metaKey"], ["ctrlKey"]])("a click with %s on a colour opens its picker and applies nothing", async (modifier) => {
    selectNote("item_b");
    await open("FILL");
    fireEvent.click(slot(2), { [modifier]: true });
    expect(screen.getByText("Done")).toBeTruthy();
    expect(document.activeElement).toBe(slot(2));
    expect(steps()).toHaveLength(0);
  });

  it("inside the inspector it applies nothing itself: the caller's callback gets the colour", async () => {
    selectNote("item_b");
    const after = vi.fn();
    await open("inspector", { afterColorApplied: after });
    fireEvent.click(slot(1));
    expect(items()[1]!.style?.fillColor).toBeUndefined();
    expect(steps()).toHaveLength(0);
    expect(after).toHaveBeenCalledWith("#FC9A13");
  });

  it("Enter on an empty slot opens its picker; Escape closes the picker, then the palette, telling the caller each time", async () => {
    selectNote("item_b");
    const after = vi.fn();
    await open("FILL", { afterColorApplied: after });
    key(slot(0), { key: "ArrowDown" });
    key(slot(10), { key: "ArrowRight" });
    key(slot(11), { key: "ArrowRight" });
    key(slot(12), { key: "Enter" });
    expect(screen.getByText("Done")).toBeTruthy();
    expect(mode().isActive).toBe(true);
    key(slot(12), { key: "Escape" });
    expect(screen.queryByText("Done")).toBeNull();
    expect(mode().isActive).toBe(true);
    key(slot(12), { key: "Escape" });
    expect(mode()).toEqual({ isActive: false, target: "CLOSE" });
    expect(after.mock.calls).toEqual([["empty"], ["empty"]]);
  });

  it("an empty slot edited in its picker colours the selection with Done and is saved into the theme's palette", async () => {
    selectNote("item_b");
    const changed = vi.fn();
    await act(async () => page.anchorMode.activate("FILL"));
    render(createElement(page.RenderColorSelector, { lastSelectedID: "item_b", mapId: "m", renderPosition: "right", onColorChange: changed }));
    fireEvent.click(slot(14));
    const hex = screen.getByLabelText("Slot 15 colour hex");
    fireEvent.change(hex, { target: { value: "#zz" } });
    expect(changed).not.toHaveBeenCalled();
    fireEvent.change(hex, { target: { value: "#00ff00" } });
    expect(changed).toHaveBeenCalledWith("#00ff00");
    expect(page.themeStore.colorPalette[14]).toBe("empty");
    fireEvent.click(screen.getByText("Done"));
    expect(items()[1]!.style?.fillColor).toBe("#00ff00");
    expect(page.themeStore.colorPalette[14]).toBe("#00ff00");
    expect(page.themeStore.colorPalette).toHaveLength(20);
  });

  it("the swatch's picker closes the slot picker, and on closing applies a new colour with the palette kept open", async () => {
    selectNote("item_b", { border: { color: "#123456" } });
    await open("BORDER");
    fireEvent.click(slot(13));
    expect(screen.getByText("Done")).toBeTruthy();
    const swatch = document.querySelector<HTMLElement>("[data-current-color]")!;
    fireEvent.click(swatch);
    expect(screen.queryByText("Done")).toBeNull();
    fireEvent.change(screen.getByLabelText("Current colour hex"), { target: { value: "#abcdef" } });
    expect(steps()).toHaveLength(0);
    fireEvent.click(swatch);
    expect(items()[1]!.style?.border?.color).toBe("#abcdef");
    expect(steps()).toHaveLength(1);
    expect(mode()).toEqual({ isActive: true, target: "BORDER" });
  });

  it("the swatch shows the target's colour, \"inherit\" without a record", async () => {
    selectNote("item_b", { border: { color: "#123456" } });
    await open("BORDER");
    expect(document.querySelector("[data-current-color]")!.getAttribute("data-current-color")).toBe("#123456");
    cleanup();
    page.selectedContentRef.clear();
    await open("BORDER");
    expect(document.querySelector("[data-current-color]")!.getAttribute("data-current-color")).toBe("inherit");
  });
});

describe("the border-thickness pop-up", () => {
  const open = async () => {
    await act(async () => page.anchorMode.activate("borderWeightSelector"));
    render(createElement(page.BorderThicknessSelector, { lastSelectedID: "item_a", mapId: "m", renderPosition: "right" }));
    return document.activeElement!;
  };
  const row = (weight: string) => document.querySelector<HTMLElement>(`[data-weight="${weight}"]`)!;
  const press = (target: Element, code: string) => key(target, { code, key: code });

  it("checks the current weight, highlights no border, and Enter at once applies no border", async () => {
    selectNote("item_a", { border: { thickness: "_3" } });
    const keys = await open();
    expect(document.getElementById("Border-selector")).not.toBeNull();
    expect(row("_3").getAttribute("aria-selected")).toBe("true");
    expect(row("_0").dataset.highlighted).toBe("true");
    press(keys, "Enter");
    expect(items()[0]!.style?.border?.thickness).toBe("_0");
    expect(mode().isActive).toBe(false);
  });

  it("ArrowUp wraps to _5; Enter on the current weight does nothing; other keys pass on; Escape closes", async () => {
    selectNote("item_a", { border: { thickness: "_5" } });
    const keys = await open();
    press(keys, "ArrowUp");
    expect(row("_5").dataset.highlighted).toBe("true");
    press(keys, "Enter");
    expect(steps()).toHaveLength(0);
    expect(mode().isActive).toBe(true);
    press(keys, "KeyO");
    expect(pageKeys).toEqual(["KeyO"]);
    press(keys, "Escape");
    expect(mode().isActive).toBe(false);
    expect(pageKeys).toEqual(["KeyO"]);
  });

  it("a click on a row gives an area and two notes that weight in one undo step", async () => {
    selectNote("item_a", { border: { thickness: "_2" } });
    selectNote("item_b", undefined, true);
    page.addItemToSelected({ contentID: "area_A", type: "Area", parentType: "AREA", parentID: "area_A" });
    page.addItemToSelected({ contentID: "preview_p", type: "Preview", parentType: "PREVIEW", parentID: "preview_p" });
    await open();
    fireEvent.click(row("_2"));
    const content = page.ensureMapContent("m")!.value;
    expect([...items().map((i) => i.style?.border?.thickness), content.areas[0]!.style.border?.thickness, content.previews[0]!.style?.border?.thickness]).toEqual([
      "_2",
      "_2",
      "_2",
      "_2",
    ]);
    expect(steps()).toHaveLength(1);
    page.actionManager.undo();
    expect(items()[1]!.style?.border?.thickness).toBeUndefined();
  });
});
