// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { cleanup, renderHook } from "@testing-library/react";
import { createArea } from "../../Areas/createArea";
import { createItemFromPseudoPreview } from "../../Inspector/createItemFromPseudoPreview";
import { dashboardStore } from "../../../stores/dashboardStore";
import { generalStore } from "../../../stores/generalStore";
import { addItemToSelected, resetSelected } from "../../../stores/selectionShims";
import { anchorMode, creatingAreaMode, creatingItemMode } from "../../../stores/modeStore";
import { useCanvasKeys } from "./canvasKeys";
import { useSelectionLayerKeys } from "./selectionLayerKeys";

vi.mock("../../Areas/createArea", () => ({ createArea: vi.fn() }));
vi.mock("../../Inspector/createItemFromPseudoPreview", () => ({ createItemFromPseudoPreview: vi.fn() }));

const clicks: string[] = [];
beforeEach(() => {
  generalStore.mapID = "m";
  document.body.innerHTML = `<input id="field"/><div id="area_1"></div><div id="item_a"></div><div id="item_b"></div>`;
  for (const id of ["item_a", "item_b"]) {
    document.getElementById(id)!.addEventListener("click", (event) => {
      if (event.bubbles && event.cancelable && !event.shiftKey && !event.ctrlKey && !event.metaKey) clicks.push(id);
    });
  }
  // Enter and Escape are the canvas's commands, which begin with the selection layer's part.
  renderHook(() => {
    useSelectionLayerKeys("m");
    useCanvasKeys("m");
  });
});
afterEach(() => {
  cleanup();
  clicks.length = 0;
  vi.mocked(createArea).mockClear();
  vi.mocked(createItemFromPseudoPreview).mockClear();
  creatingAreaMode.reset();
  creatingItemMode.reset();
  anchorMode.reset();
  dashboardStore.searchModal = false;
  resetSelected("m");
});

const press = (init: KeyboardEventInit, target = "field") => {
  const event = new KeyboardEvent("keydown", { bubbles: true, cancelable: true, ...init });
  document.getElementById(target)!.dispatchEvent(event);
  return event;
};
const select = (id: string) =>
  addItemToSelected(id.startsWith("area") ? { contentID: id, type: "Area", parentType: "AREA", parentID: id } : { contentID: id, type: "Note", parentType: "STACK", parentID: "s" });

describe("selection-layer keys, also from a text field", () => {
  it("Ctrl/Meta + Shift + A toggles area-creation mode with its default box", () => {
    expect(press({ key: "A", code: "KeyA", ctrlKey: true, shiftKey: true }).defaultPrevented).toBe(true);
    expect(creatingAreaMode).toMatchObject({ isActive: true, default: true });
    press({ key: "A", code: "KeyA", metaKey: true, shiftKey: true });
    expect(creatingAreaMode.isActive).toBe(false);
  });

  it("Enter clicks the first selected item, whatever else is selected", () => {
    select("area_1");
    select("item_b");
    select("item_a");
    press({ key: "Enter" });
    expect(clicks).toEqual(["item_b"]);
  });

  it("Enter does nothing with a pop-up anchored or the map search open", () => {
    select("item_a");
    anchorMode.activate("BORDER");
    press({ key: "Enter" });
    anchorMode.reset();
    dashboardStore.searchModal = true;
    press({ key: "Enter" });
    expect(clicks).toEqual([]);
  });

  it("Enter creates a default area in area mode and leaves it; places the pending item in item mode", () => {
    creatingAreaMode.activate();
    press({ key: "Enter" });
    expect(createArea).toHaveBeenCalledWith(false, "m");
    expect(creatingAreaMode.isActive).toBe(false);
    creatingItemMode.activate({ item: {} as never, randomQuote: { quote: "", owner: "" } });
    press({ key: "Enter" });
    expect(createItemFromPseudoPreview).toHaveBeenCalledWith("m");
  });

  it("Escape leaves area and item modes", () => {
    creatingAreaMode.activate();
    creatingItemMode.activate({ item: {} as never, randomQuote: { quote: "", owner: "" } });
    press({ key: "Escape" });
    expect(creatingAreaMode.isActive).toBe(false);
    expect(creatingItemMode.isActive).toBe(false);
  });

  it("Enter with no selected item on the page does nothing", () => {
    select("item_gone");
    expect(() => press({ key: "Enter" })).not.toThrow();
    expect(clicks).toEqual([]);
  });
});
