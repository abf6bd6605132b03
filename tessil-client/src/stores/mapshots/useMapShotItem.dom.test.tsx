// @vitest-environment happy-dom
import { act, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { MemoryRouter, Route, Routes, useLocation } from "react-router";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { contextMenuStore, generalStore } from "../generalStore";
import { mapShotStore } from "./mapShotStore";
import type { IMapshot } from "./types";
import { useMapShotItem } from "./useMapShotItem";

const mutate = vi.fn();
vi.mock("./requests", () => ({ useUpdateMapShot: () => ({ mutate }) }));

const SHOT: IMapshot = {
  id: "shot_1",
  _id: "shot_1",
  is_public: false,
  map_id: "map_1",
  map_name: "Plan",
  name: "Mapshot",
  positions: { boxWidth: 200, boxHeight: 100, canvasPosition: { x: -500, y: -300 } },
  s3_url: "http://127.0.0.1/blobs/a.png",
  zoomLevel: 1,
};

let address = "";
function Address() {
  const location = useLocation();
  address = location.pathname + location.search;
  return null;
}
const wrapper = ({ children }: { children?: ReactNode }) => (
  <MemoryRouter initialEntries={["/map/open"]}>
    <Routes>
      <Route path="*" element={<>{children}<Address /></>} />
    </Routes>
  </MemoryRouter>
);

beforeEach(() => {
  mutate.mockReset();
  generalStore.mapID = "open";
  mapShotStore.mapshotItems.itemToRename = SHOT;
  mapShotStore.mapshotModal = true;
  mapShotStore.activeVariant = "mapshotsTakenOnThisMap";
  contextMenuStore.context = "mapshotItem" as never;
  contextMenuStore.itemPassedFromContext = SHOT as never;
});

describe("a mapshot card", () => {
  it("Enter sends the typed title, an empty one too, and leaves renaming after the answer", () => {
    const { result } = renderHook(() => useMapShotItem(SHOT), { wrapper });
    expect(result.current.isItemInRenamingMode()).toBe(true);
    act(() => result.current.handleTitleChange(""));
    act(() => result.current.handleKeyDown({ key: "a" }));
    expect(mutate).not.toHaveBeenCalled();
    act(() => result.current.handleKeyDown({ key: "Enter" }));
    expect(mutate).toHaveBeenCalledWith({ id: "shot_1", mapId: "open", data: { name: "" } }, expect.anything());
    expect(mapShotStore.mapshotItems.itemToRename?.id).toBe("shot_1");
    act(() => mutate.mock.calls[0]![1].onSuccess());
    expect([mapShotStore.mapshotItems.itemToRename, contextMenuStore.context, contextMenuStore.itemPassedFromContext]).toEqual([undefined, undefined, undefined]);
  });

  it.each([
    ["without _id", { ...SHOT, _id: undefined }, "open"],
    ["without an open map", SHOT, null],
  ])("sends nothing %s", (_case, shot, mapId) => {
    generalStore.mapID = mapId;
    const { result } = renderHook(() => useMapShotItem(shot), { wrapper });
    act(() => result.current.handleKeyDown({ key: "Enter" }));
    expect(mutate).not.toHaveBeenCalled();
  });

  it("leaving renaming saves nothing and clears the menu, the item in context and the card to rename", () => {
    const { result } = renderHook(() => useMapShotItem(SHOT), { wrapper });
    act(() => result.current.handleTitleChange("New"));
    act(() => result.current.resetRenamingMode());
    expect(mutate).not.toHaveBeenCalled();
    expect([mapShotStore.mapshotItems.itemToRename, contextMenuStore.context, contextMenuStore.itemPassedFromContext]).toEqual([undefined, undefined, undefined]);
  });

  it("opening navigates to the map at the mapshot's view and closes the dialog; without a position nothing happens", () => {
    const { result } = renderHook(() => useMapShotItem(SHOT), { wrapper });
    act(() => result.current.handleNavigateToMap());
    expect(address).toBe("/map/map_1?position=%7B%22x%22%3A-500%2C%22y%22%3A-300%7D&zoomLevel=1");
    expect([mapShotStore.mapshotModal, mapShotStore.activeVariant]).toEqual([false, null]);

    const { result: other } = renderHook(() => useMapShotItem({ ...SHOT, map_id: "map_2", positions: {} as never }), { wrapper });
    act(() => other.current.handleNavigateToMap());
    expect(address).toBe("/map/open");
  });
});
