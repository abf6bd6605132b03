// @vitest-environment happy-dom
import { act, cleanup, render } from "@testing-library/react";
import { createElement } from "react";
import { MemoryRouter, Route, Routes } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { settle, startPage } from "../../test/freshStores";
import { note, stack } from "../../test/mapFixture";
import type { SelectedContent } from "../../stores/selectionTypes";

const commandInput = vi.hoisted(() => vi.fn((_props: unknown) => null));
vi.mock("../Renderers/RenderCommandInput", () => ({ RenderCommandInput: commandInput }));

async function load() {
  const stores = await startPage();
  const modes = await import("../../stores/modeStore");
  const { selectedContentsStore } = await import("../../stores/selectionStore");
  const { Anchor } = await import("./Anchor");
  stores.updateCmcsAndCmssWithLoadedMapData("m", {
    mapId: "m",
    name: "m",
    canvas: { CanvasTransform: "matrix(2, 0, 0, 2, 100, 50)" },
    stacks: [stack("s1", [note("item_a"), note("item_b")])],
    areas: [],
    connections: [],
    previews: [],
  });
  stores.generalStore.mapID = "m";
  await settle();
  return { ...stores, ...modes, selectedContentsStore, Anchor };
}
let page: Awaited<ReturnType<typeof load>>;
let measures = 0;

/** An item element whose window rectangle starts `x` px from the left; its measurements are counted. */
function place(id: string, x: number) {
  const element = document.createElement("div");
  element.id = id;
  element.getBoundingClientRect = () => {
    measures++;
    return { x, y: 100, left: x, top: 100, width: 50, height: 20, right: x + 50, bottom: 120 } as DOMRect;
  };
  document.body.append(element);
}
const entry = (id: string): SelectedContent => ({ contentID: id, type: "Note", parentType: "STACK", parentID: "s1" });
const box = () => document.querySelector<HTMLElement>("[data-testid=anchor-box]");

beforeEach(async () => {
  page = await load();
  document.body.innerHTML = "";
  measures = 0;
  commandInput.mockClear();
  place("item_a", 300);
  place("item_b", 100);
  render(
    createElement(MemoryRouter, { initialEntries: ["/map/m"] }, createElement(Routes, null, createElement(Route, { path: "/map/:mapId", element: createElement(page.Anchor) }))),
  );
});
afterEach(() => cleanup());

describe("the anchored pop-up", () => {
  it("draws nothing while inactive; with nothing selected a panel target is dropped and the mode ends", async () => {
    expect(box()).toBeNull();
    await act(async () => page.anchorMode.activate("BORDER"));
    expect(box()).toBeNull();
    expect({ isActive: page.anchorMode.isActive, target: page.anchorMode.anchorComponent }).toEqual({ isActive: false, target: "CLOSE" });
  });

  it("the command input stands at the pointer's world point on the right, with nothing selected", async () => {
    page.generalStore.mousePosition.mouse = { x: 300, y: 250 };
    await act(async () => page.anchorMode.activate("command"));
    // Window (300, 250) through the inverse of zoom 2 and offset (100, 50).
    expect(commandInput).toHaveBeenLastCalledWith({ mapId: "m", mousePosition: { x: 100, y: 100 } }, undefined);
    expect(box()!.dataset.anchorSide).toBe("right");
    expect([box()!.style.left, box()!.style.top]).toEqual(["100px", "100px"]);
  });

  it("a panel follows the last selected entity's side, replaces the other panel in one box, and closes when the selection empties", async () => {
    await act(async () => page.setSelected(entry("item_a")));
    await act(async () => page.anchorMode.activate("FILL"));
    expect(box()!.dataset.anchorSide).toBe("left");
    expect(document.querySelectorAll("[data-testid=color-palette]")).toHaveLength(1);

    await act(async () => page.anchorMode.activate("borderWeightSelector"));
    expect(document.querySelectorAll("[data-testid=anchor-box]")).toHaveLength(1);
    expect(document.querySelector("[data-testid=color-palette]")).toBeNull();
    expect(document.getElementById("Border-selector")).not.toBeNull();

    await act(async () => page.setSelected(entry("item_b")));
    expect(box()!.dataset.anchorSide).toBe("right");

    await act(async () => page.selectedContentsStore.unselect());
    expect(box()).toBeNull();
    expect({ isActive: page.anchorMode.isActive, target: page.anchorMode.anchorComponent }).toEqual({ isActive: false, target: "CLOSE" });
  });

  it("measures the entity once per selection or stored-transform change, not on other renders", async () => {
    await act(async () => page.setSelected(entry("item_a")));
    await act(async () => page.anchorMode.activate("FILL"));
    const afterOpen = measures;
    expect(afterOpen).toBe(1);
    await act(async () => page.anchorMode.activate("TEXT"));
    await act(async () => void (page.generalStore.mousePosition.mouse = { x: 1, y: 1 }));
    expect(measures).toBe(afterOpen);
    await act(async () => void (page.getCmss("m")!.canvas = { CanvasTransform: "matrix(1, 0, 0, 1, 0, 0)" }));
    expect(measures).toBe(afterOpen + 1);
    await act(async () => page.setSelected(entry("item_b")));
    expect(measures).toBe(afterOpen + 2);
  });
});
