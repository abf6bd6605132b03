// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from "vitest";
import { startPage } from "../../test/freshStores";
import type { MapshotVariant } from "./types";

let page: Awaited<ReturnType<typeof load>>;
async function load() {
  const stores = await startPage();
  return { ...stores, ...(await import("./index")) };
}

beforeEach(async () => {
  page = await load();
  page.updateCmcsAndCmssWithLoadedMapData("m", { mapId: "m", name: "Plan", stacks: [], areas: [], connections: [], previews: [] });
});

describe("toggleMapshotModal", () => {
  it.each<[string, boolean, MapshotVariant | undefined, [boolean, MapshotVariant | null]]>([
    ["opens closed with the default variant", false, undefined, [true, "mapshotsTakenOnThisMap"]],
    ["opens closed with the given variant", false, "mapshotSequenceOverview", [true, "mapshotSequenceOverview"]],
    ["closes open and clears the variant, ignoring the argument", true, "mapshotsTakenOnThisMapSelection", [false, null]],
  ])("%s", (_case, open, variant, expected) => {
    page.mapShotStore.mapshotModal = open;
    page.mapShotStore.activeVariant = open ? "mapshotsTakenOnThisMap" : null;
    page.toggleMapshotModal(variant);
    expect([page.mapShotStore.mapshotModal, page.mapShotStore.activeVariant]).toEqual(expected);
  });
});

describe("getMapPreview", () => {
  it("takes the record's address, keeping it in the state record with the time; else the state record's; else nothing", () => {
    vi.useFakeTimers({ now: Date.parse("2026-05-01T08:00:00.000Z"), toFake: ["Date"] });
    try {
      expect(page.getMapPreview("m", { mapPreview: { url: "http://127.0.0.1/blobs/a.png" } })).toBe("http://127.0.0.1/blobs/a.png");
      expect(page.currentMapStateStore.m!.mapPreview).toEqual({ url: "http://127.0.0.1/blobs/a.png", lastUpdated: "2026-05-01T08:00:00.000Z" });
      expect(page.getMapPreview("m")).toBe("http://127.0.0.1/blobs/a.png");
      expect(page.getMapPreview("m", { mapPreview: null })).toBe("http://127.0.0.1/blobs/a.png");
      // No state record: the record's address is still answered.
      expect(page.getMapPreview("unknown", { mapPreview: { url: "http://127.0.0.1/blobs/b.png" } })).toBe("http://127.0.0.1/blobs/b.png");
      expect(page.getMapPreview("unknown")).toBeUndefined();
      expect(page.getMapPreview(null, { mapPreview: { url: "http://127.0.0.1/blobs/c.png" } })).toBeUndefined();
    } finally {
      vi.useRealTimers();
    }
  });
});

describe("mapshotAddress", () => {
  const shot = { map_id: "map 1/x", positions: { boxWidth: 1, boxHeight: 1, canvasPosition: { x: -500, y: -300 } }, zoomLevel: 1 };
  it.each([
    ["a mapshot", shot, "/map/map%201%2Fx?position=%7B%22x%22%3A-500%2C%22y%22%3A-300%7D&zoomLevel=1"],
    ["no map id", { ...shot, map_id: "" }, undefined],
    ["no canvas position", { ...shot, positions: {} as never }, undefined],
  ])("%s → %s", (_case, mapShot, expected) => {
    expect(page.mapshotAddress(mapShot)).toBe(expected);
  });
});
