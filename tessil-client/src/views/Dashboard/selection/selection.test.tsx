// @vitest-environment happy-dom
import { act, cleanup, render, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { dashboardStore } from "../../../stores/dashboardStore";
import type { FolderData, MapData } from "../../../stores/types";
import { nextSelection, type ShownCard } from "./selectionRules";
import { useClickOutsideLargeItem } from "./useClickOutsideLargeItem";
import { useDashboardSelection } from "./useDashboardSelection";

const folders: FolderData[] = ["f1", "f2", "f3"].map((folderId) => ({ folderId, name: folderId, folderType: null }));
const maps: MapData[] = ["m1", "m2", "m3", "m4"].map((mapId) => ({ mapId, name: mapId }));
const cards: ShownCard[] = [...folders.map((f) => ({ id: f.folderId, kind: "folder" as const })), ...maps.map((m) => ({ id: m.mapId, kind: "map" as const }))];
const card = (id: string) => cards.find((c) => c.id === id)!;

const plain = { shiftKey: false, ctrlKey: false, metaKey: false };
const shift = { ...plain, shiftKey: true };
const ctrl = { ...plain, ctrlKey: true };
const meta = { ...plain, metaKey: true };
const sel = (selectedFolderIds: string[], selectedMapIds: string[]) => ({ selectedFolderIds, selectedMapIds });

describe("one selection step", () => {
  it.each([
    ["a plain click selects the card alone", sel(["f1"], ["m1"]), "f1", "m2", plain, sel([], ["m2"])],
    ["Shift from the second folder to the third map", sel(["f2"], []), "f2", "m3", shift, sel(["f2", "f3"], ["m1", "m2", "m3"])],
    ["Shift runs backwards too", sel([], ["m2"]), "m2", "f2", shift, sel(["f2", "f3"], ["m2", "m1"])],
    ["Shift adds to what is selected, without duplicates", sel(["f1", "f3"], ["m4"]), "f3", "m1", shift, sel(["f1", "f3"], ["m4", "m1"])],
    ["Shift with no card handled before selects the card alone", sel(["f1"], []), undefined, "m1", shift, sel([], ["m1"])],
    ["Ctrl on a selected card removes only it", sel(["f1", "f2"], ["m1"]), "f1", "f2", ctrl, sel(["f1"], ["m1"])],
    ["Ctrl on another card adds it to its kind's list", sel(["f1"], []), "f1", "m3", ctrl, sel(["f1"], ["m3"])],
    ["the meta key acts as Ctrl", sel([], ["m3"]), "m3", "m3", meta, sel([], [])],
  ])("%s", (_case, current, last, clicked, modifiers, expected) => {
    expect(nextSelection(cards, current, last, card(clicked), modifiers)).toEqual(expected);
  });
});

describe("the selection hooks", () => {
  beforeEach(() => {
    dashboardStore.selectedFolderIds = [];
    dashboardStore.selectedMapIds = [];
  });
  afterEach(cleanup);

  it("remembers the card it handled last for the next Shift click, over the shown cards", () => {
    const { result } = renderHook(() => useDashboardSelection(folders, maps));
    act(() => result.current.handleItemSelection("f2", plain));
    act(() => result.current.handleItemSelection("m3", shift));
    expect(sel(dashboardStore.selectedFolderIds, dashboardStore.selectedMapIds)).toEqual(sel(["f2", "f3"], ["m1", "m2", "m3"]));
    // A card the page does not show is ignored.
    act(() => result.current.handleItemSelection("elsewhere", plain));
    expect(dashboardStore.selectedMapIds).toEqual(["m1", "m2", "m3"]);
  });

  it("a press outside every card clears both lists; a press on another card does not", () => {
    function Page() {
      useClickOutsideLargeItem();
      return (
        <div>
          <div id="large-item-f1">
            <span data-testid="inside">card</span>
          </div>
          <div data-testid="outside">empty space</div>
        </div>
      );
    }
    const { getByTestId } = render(<Page />);
    dashboardStore.selectedFolderIds = ["f2"];
    dashboardStore.selectedMapIds = ["m1"];
    const press = (testId: string) => getByTestId(testId).dispatchEvent(new MouseEvent("mousedown", { bubbles: true }));
    press("inside");
    expect(sel(dashboardStore.selectedFolderIds, dashboardStore.selectedMapIds)).toEqual(sel(["f2"], ["m1"]));
    press("outside");
    expect(sel(dashboardStore.selectedFolderIds, dashboardStore.selectedMapIds)).toEqual(sel([], []));
  });
});
