import { describe, expect, it } from "vitest";
import { buildLeaveMapPayload, buildMapSavePayload, buildWholeMapPayload, type LocalMap } from "./payloads";
import type { TrackedChanges } from "../../utils/mapStoreFN/trackingChanges";

const NOW = new Date("2026-03-02T00:00:00.000Z");
const map: LocalMap = {
  mapId: "m",
  name: "Map",
  canvas: { CanvasTransform: "matrix(1, 0, 0, 1, 0, 0)" },
  lastInteraction: new Date("2026-03-01T00:00:00.000Z"),
  lastSync: "2026-02-01T00:00:00.000Z",
  icon: { type: "emoji", name: "🗺️" } as LocalMap["icon"],
  version: 2,
  mapPreview: { url: "https://x/p.png", lastUpdated: "2026-03-01T00:00:00.000Z" },
  needToSync: false,
  isNew: false,
  stacks: [],
  areas: [],
  previews: [],
  connections: [],
};
const taken: TrackedChanges = {
  pendingChanges: { stacks: { s1: [] }, areas: {}, connections: {}, previews: {} },
  deletedItems: { stacks: [], areas: ["a1"], connections: [], previews: [] },
  setAt: { stacks: {}, areas: {}, connections: {}, previews: {} },
  deletedAt: { stacks: {}, areas: {}, connections: {}, previews: {} },
};

describe("payloads", () => {
  it("the save carries the map's fields, the changes and isNew in order", () => {
    const payload = buildMapSavePayload(map, taken);
    expect(Object.keys(payload)).toEqual([
      "name", "canvas", "lastInteraction", "lastSync", "mapId", "icon", "version", "mapPreview",
      "stacks", "areas", "connections", "previews", "deletedItems", "isNew",
    ]);
    expect(Object.keys(payload.deletedItems as object)).toEqual(["stacks", "areas", "previews", "connections"]);
    expect(payload.lastInteraction).toBe("2026-03-01T00:00:00.000Z");
    expect(payload.deletedItems).toMatchObject({ areas: ["a1"] });
  });

  it("leaves out fields the map does not have", () => {
    const { lastSync: _s, mapPreview: _p, icon: _i, ...bare } = map;
    const payload = buildMapSavePayload(bare, taken);
    expect(payload).not.toHaveProperty("lastSync");
    expect(payload).not.toHaveProperty("mapPreview");
    expect(payload).not.toHaveProperty("icon");
  });

  it("the leave-map save has no isNew and is stamped now", () => {
    const payload = buildLeaveMapPayload(map, taken, NOW);
    expect(payload).not.toHaveProperty("isNew");
    expect(Object.keys(payload).at(-1)).toBe("deletedItems");
    expect(payload.lastInteraction).toBe(NOW.toISOString());
  });

  it("the whole-map payload lists the map's content in order, stamped now", () => {
    const payload = buildWholeMapPayload(map, NOW);
    expect(Object.keys(payload)).toEqual([
      "name", "canvas", "lastInteraction", "lastSync", "mapId", "icon", "version", "mapPreview",
      "needToSync", "isNew", "stacks", "areas", "previews", "connections",
    ]);
    expect(payload.lastInteraction).toBe(NOW.toISOString());
  });
});
