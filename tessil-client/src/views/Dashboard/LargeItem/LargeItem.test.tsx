// @vitest-environment happy-dom
import { cleanup, fireEvent, render } from "@testing-library/react";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { MemoryRouter, Route, Routes, useLocation } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { apiSeams } from "../../../api/seams";
import { getURLSearchQuery, windowTitleFor } from "../../../app/windowTitle";
import { dashboardStore } from "../../../stores/dashboardStore";
import { contextMenuStore } from "../../../stores/generalStore";
import type { FolderData, MapData } from "../../../stores/types";
import { DragAndDropContext } from "../../../test/dragAndDrop";
import { cardAddress, hyphenateName } from "../titleChain";
import { cardClickAction, cardDoubleClickAction, type CardClickInput } from "./cardClicks";
import { cardEnvironment, LargeItem, type LargeItemProps } from "./LargeItem";

const none = { metaKey: false, ctrlKey: false, shiftKey: false };
const map: MapData = { mapId: "m1", name: "  My   first map ", icon: { name: "🗺️", type: "emoji", color: "" } };
const input = (over: Partial<CardClickInput>): CardClickInput => ({ kind: "map", id: "m1", item: map, renaming: false, event: none, ...over });
const chain = "?name=My-first-map?icon=%F0%9F%97%BA%EF%B8%8F?iconType=emoji";

describe("the click table", () => {
  it.each<[string, Partial<CardClickInput>, ReturnType<typeof cardClickAction>]>([
    ["a map opens its page with the hyphenated name and its icon", {}, { do: "navigate", to: `/map/m1${chain}` }],
    ["a folder opens its folder page", { kind: "folder", id: "f1", item: { name: "Work  notes" } }, { do: "navigate", to: "/dashboard/folder/f1?name=Work-notes" }],
    ["the root pseudo-folder opens the dashboard", { kind: "folder", id: "Root-folder", item: { name: "Root Folder" } }, { do: "navigate", to: "/dashboard" }],
    ["Meta selects", { event: { ...none, metaKey: true } }, { do: "select" }],
    ["Ctrl selects", { event: { ...none, ctrlKey: true } }, { do: "select" }],
    ["Shift selects", { event: { ...none, shiftKey: true } }, { do: "select" }],
    ["nothing while the card is renamed", { renaming: true, event: { ...none, ctrlKey: true } }, { do: "nothing" }],
  ])("click: %s", (_case, over, expected) => {
    expect(cardClickAction(input(over))).toEqual(expected);
  });

  it.each<[string, Partial<CardClickInput>, boolean, ReturnType<typeof cardClickAction>]>([
    ["in the host a map opens in a window", { event: { ...none, ctrlKey: true } }, true, { do: "openMapInWindow", mapId: "m1" }],
    ["in a browser a map opens its page in a new window", { event: { ...none, metaKey: true } }, false, { do: "windowOpen", url: "/map/m1" }],
    ["a folder opens its page in a new window, in the host too", { kind: "folder", id: "f1", event: { ...none, ctrlKey: true } }, true, { do: "windowOpen", url: "/dashboard/folder/f1" }],
    ["without Ctrl or Meta nothing", { event: { ...none, shiftKey: true } }, true, { do: "nothing" }],
    ["nothing while the card is renamed", { renaming: true, event: { ...none, ctrlKey: true } }, true, { do: "nothing" }],
  ])("double click: %s", (_case, over, inHost, expected) => {
    expect(cardDoubleClickAction(input(over), inHost)).toEqual(expected);
  });

  it.each([
    ["  leading blanks", "leading-blanks"],
    ["runs \t of\n  white space", "runs-of-white-space"],
    ["emoji 🎉 party", "emoji-🎉-party"],
    ["what? a=b 100%", "what?-a=b-100%"],
    ["x".repeat(300), "x".repeat(300)],
  ])("the chain of %j stays decodable and titles the window %j", (name, hyphenated) => {
    const address = cardAddress("folder", "f9", { name, icon: { name: "star", type: "icon", color: "#fff" } });
    expect(hyphenateName(name)).toBe(hyphenated);
    expect(getURLSearchQuery(address)).toEqual({ name: hyphenated, icon: "star", iconType: "icon" });
    expect(windowTitleFor(address)).toBe(hyphenated);
  });
});

function Where() {
  const location = useLocation();
  return <output data-testid="where">{location.pathname + location.search}</output>;
}

function renderCard(props: Partial<LargeItemProps> = {}) {
  const onSelect = vi.fn();
  const client = new QueryClient();
  const view = render(
    <QueryClientProvider client={client}>
      <DragAndDropContext>
        <MemoryRouter initialEntries={["/dashboard"]}>
          <Routes>
            <Route path="*" element={<><LargeItem id="m1" item={map} isSelected={false} onSelect={onSelect} itemType="map" {...props} /><Where /></>} />
          </Routes>
        </MemoryRouter>
      </DragAndDropContext>
    </QueryClientProvider>,
  );
  const card = () => view.container.querySelector<HTMLElement>("#large-item-m1")!;
  return { ...view, card, onSelect };
}

describe("a card", () => {
  beforeEach(() => {
    dashboardStore.selectedFolderIds = [];
    dashboardStore.selectedMapIds = [];
    dashboardStore.largeItems.itemToRename = null;
    contextMenuStore.context = undefined;
    contextMenuStore.itemPassedFromContext = undefined;
  });
  afterEach(() => {
    cleanup();
    vi.restoreAllMocks();
    cardEnvironment.inHost = false;
  });

  it("without an identifier is not drawn", () => {
    const { container } = renderCard({ id: undefined });
    expect(container.querySelector("[id^=large-item-]")).toBeNull();
  });

  it("a click navigates, a modified click selects", () => {
    const { card, onSelect, getByTestId } = renderCard();
    fireEvent.click(card(), { ctrlKey: true });
    expect(onSelect).toHaveBeenCalledWith("m1", expect.objectContaining({ ctrlKey: true }));
    expect(getByTestId("where").textContent).toBe("/dashboard");
    fireEvent.click(card());
    expect(getByTestId("where").textContent).toBe(`/map/m1${chain}`);
  });

  it("Ctrl double click opens the map in a window inside the host, else through window.open", () => {
    const openInWindow = vi.spyOn(apiSeams, "openMapInWindow").mockImplementation(() => {});
    const windowOpen = vi.spyOn(window, "open").mockImplementation(() => null);
    const { card } = renderCard();
    fireEvent.doubleClick(card(), { ctrlKey: true });
    expect(windowOpen).toHaveBeenCalledWith("/map/m1");
    cardEnvironment.inHost = true;
    fireEvent.doubleClick(card(), { metaKey: true });
    expect(openInWindow).toHaveBeenCalledWith("m1", map);
    expect(windowOpen).toHaveBeenCalledTimes(1);
  });

  it("a right click keeps the system menu away, selects the card when nothing is selected and opens the card menu there", () => {
    const { card, onSelect } = renderCard();
    const event = new MouseEvent("contextmenu", { bubbles: true, cancelable: true, clientX: 40, clientY: 60 });
    card().dispatchEvent(event);
    expect(event.defaultPrevented).toBe(true);
    expect(onSelect).toHaveBeenCalledTimes(1);
    expect({ context: contextMenuStore.context, position: { ...contextMenuStore.position }, item: contextMenuStore.itemPassedFromContext }).toEqual({
      context: "largeItem",
      position: { x: 40, y: 60 },
      item: map,
    });
    dashboardStore.selectedFolderIds = ["f1"];
    card().dispatchEvent(new MouseEvent("contextmenu", { bubbles: true, cancelable: true }));
    expect(onSelect).toHaveBeenCalledTimes(1);
  });

  it("in rename mode shows the focused title field; clicks do not navigate; a blank Enter saves nothing and ends it", () => {
    const folder: FolderData = { folderId: "f1", name: "Plans", folderType: null };
    const { container, getByPlaceholderText, getByTestId } = renderCard({ id: "f1", item: folder, itemType: "folder" });
    dashboardStore.largeItems.itemToRename = folder;
    return vi.waitFor(() => {
      const field = getByPlaceholderText("Enter title") as HTMLInputElement;
      expect(document.activeElement).toBe(field);
      fireEvent.click(container.querySelector("#large-item-f1")!);
      expect(getByTestId("where").textContent).toBe("/dashboard");
      fireEvent.change(field, { target: { value: "   " } });
      fireEvent.keyDown(field, { key: "Enter" });
      expect(dashboardStore.largeItems.itemToRename).toBeNull();
      expect(container.querySelector("input")).toBeNull();
    });
  });
});
