import { describe, expect, it } from "vitest";
import type { FolderData, FolderTree, IconType, MapData } from "../../stores/types";
import { rootFolder } from "../../stores/rootFolder";
import {
  collectMaps,
  collectQuickAccessMaps,
  findAncestors,
  findFolderIdByMapId,
  getMostFrequentIcons,
  getRecentMapsMapFolderSearchItem,
  handleGetRecentFolders,
  handleGetRecentMaps,
} from "./recency";

const icon = (name: string): IconType => ({ name, type: "icon", color: "red" });
const emoji = (name: string): IconType => ({ name, type: "emoji", color: "" });
const day = (n: number) => `2026-03-${String(n).padStart(2, "0")}T10:00:00.000Z`;
const map = (mapId: string, extra: Partial<MapData> = {}): MapData => ({ mapId, name: mapId, ...extra });
const folder = (folderId: string, maps: MapData[] = [], subfolders: FolderData[] = [], extra: Partial<FolderData> = {}): FolderData => ({
  folderId,
  name: folderId,
  maps,
  subfolders,
  ...extra,
});

/**
 * Three levels: A holds A1 which holds A1a; B stands alone; C has only undated maps.
 * Dates: a1a-map (day 9, a Date value) is the newest anywhere; b-map day 5.
 */
function tree(): FolderTree {
  const a1a = folder("A1a", [map("deep", { lastInteraction: new Date(day(9)), icon: icon("star") })], [], { icon: icon("book") });
  const a1 = folder("A1", [map("a1-map", { lastInteraction: day(3), isInQuickAccess: true, icon: icon("book") })], [a1a], { isInQuickAccess: true });
  const a = folder("A", [map("a-map", { lastInteraction: day(2), icon: emoji("🌵") })], [a1], { icon: icon("star") });
  const b = folder("B", [map("b-map", { lastInteraction: day(5), isInQuickAccess: true })]);
  const c = folder("C", [map("undated")]);
  return { root: { maps: [map("root-map", { lastInteraction: day(4), icon: icon("book") }), map("root-undated")], folders: [a, b, c] } };
}

const ids = (items: (FolderData | MapData)[] | undefined) => items?.map((item) => ("mapId" in item ? item.mapId : item.folderId));

describe("findAncestors", () => {
  it.each([
    ["a root folder", "A", ["A"]],
    ["three levels down", "A1a", ["A", "A1", "A1a"]],
    ["absent", "nope", undefined],
  ])("%s", (_name, id, expected) => {
    expect(ids(findAncestors(id, tree().root))).toEqual(expected);
  });

  it("takes the first hit depth first", () => {
    const root = { maps: [], folders: [folder("X", [], [folder("dup", [], [], { name: "first" })]), folder("dup", [], [], { name: "second" })] };
    expect(findAncestors("dup", root)?.map((f) => f.name)).toEqual(["X", "first"]);
  });
});

describe("findFolderIdByMapId", () => {
  it.each([
    ["a map of a root folder", "a-map", "A"],
    ["a map three levels down", "deep", "A1a"],
    ["a map at the root", "root-map", null],
    ["an absent map", "nope", null],
  ])("%s", (_name, mapId, expected) => {
    expect(findFolderIdByMapId(tree().root, mapId)).toBe(expected);
  });

  it("looks in a folder's own maps before its sub-folders", () => {
    const root = { maps: [], folders: [folder("outer", [map("m")], [folder("inner", [map("m")])])] };
    expect(findFolderIdByMapId(root, "m")).toBe("outer");
  });
});

describe("getMostFrequentIcons", () => {
  it.each([
    // book: root-map, a1-map, A1a = 3; star: A, deep = 2.
    ["counts icons, not emoji, most used first", tree(), ["book", "star"]],
    // Equal counts keep the order of first meeting: root maps first, then each folder before its maps.
    ["ties in order of first meeting", { root: { maps: [map("r", { icon: icon("z") })], folders: [folder("F", [map("m", { icon: icon("y") })], [], { icon: icon("x") })] } }, ["z", "x", "y"]],
    ["a tree of emoji only", { root: { maps: [map("r", { icon: emoji("🌵") })], folders: [folder("F", [], [], { icon: emoji("📁") })] } }, []],
  ])("%s", (_name, input, expected) => {
    expect(getMostFrequentIcons(input as FolderTree)).toEqual(expected);
  });
});

describe("collectMaps", () => {
  it.each([
    ["a whole tree, at every depth, dated maps only", () => tree(), ["root-map", "a-map", "a1-map", "deep", "b-map"]],
    ["a root record", () => tree().root, ["root-map", "a-map", "a1-map", "deep", "b-map"]],
    ["a folder and all below it", () => tree().root.folders[0]!, ["a-map", "a1-map", "deep"]],
  ])("%s", (_name, input, expected) => {
    expect([...collectMaps(input()).keys()]).toEqual(expected);
  });

  it("keeps a repeated map in its first place with its last value", () => {
    const root = { maps: [map("m", { lastInteraction: day(1), name: "old" }), map("n", { lastInteraction: day(1) })], folders: [folder("F", [map("m", { lastInteraction: day(2), name: "new" })])] };
    const found = collectMaps(root);
    expect([...found.keys()]).toEqual(["m", "n"]);
    expect(found.get("m")?.name).toBe("new");
  });
});

describe("collectQuickAccessMaps", () => {
  it.each([
    // a1-map is in quick access inside A1, which is in quick access: left out. Root maps last.
    ["a tree", () => tree(), ["a-map", "deep", "b-map", "root-map"]],
    ["a folder", () => tree().root.folders[0]!.subfolders![0]!, ["deep"]],
  ])("%s", (_name, input, expected) => {
    expect([...collectQuickAccessMaps(input()).keys()]).toEqual(expected);
  });
});

describe("recency", () => {
  it.each([
    // A's newest map is three levels down (day 9); C has no dated maps.
    ["newest first, a deep map counts, undated folders left out", 6, ["Root-folder", "A", "B"]],
    ["the count applies after the root folder", 1, ["Root-folder", "A"]],
  ])("handleGetRecentFolders: %s", (_name, count, expected) => {
    expect(ids(handleGetRecentFolders(tree().root, count))).toEqual(expected);
  });

  it("handleGetRecentFolders defaults to 6 and starts with the root folder", () => {
    const folders = Array.from({ length: 8 }, (_, i) => folder(`F${i}`, [map(`m${i}`, { lastInteraction: day(i + 1) })]));
    const recent = handleGetRecentFolders({ maps: [], folders });
    expect(recent[0]).toBe(rootFolder);
    expect(ids(recent)).toEqual(["Root-folder", "F7", "F6", "F5", "F4", "F3", "F2"]);
  });

  it("handleGetRecentMaps: newest first, equal times in order of collection, texts and dates alike", () => {
    expect(ids(handleGetRecentMaps(tree().root))).toEqual(["deep", "b-map", "root-map", "a1-map", "a-map"]);
    const tied = { maps: [map("x", { lastInteraction: day(1) }), map("y", { lastInteraction: new Date(day(1)) })], folders: [] };
    expect(ids(handleGetRecentMaps(tied, 1))).toEqual(["x"]);
    const many = { maps: Array.from({ length: 15 }, (_, i) => map(`m${i}`, { lastInteraction: day(i + 1) })), folders: [] };
    expect(handleGetRecentMaps(many)).toHaveLength(12);
  });

  it("the name search's recent item", () => {
    const item = getRecentMapsMapFolderSearchItem(tree().root);
    expect({ ...item, maps: ids(item.maps), subfolders: ids(item.subfolders) }).toEqual({
      name: "Recent Maps",
      folderId: "folderUniqueID",
      icon: { name: "🕒", type: "emoji", color: "" },
      maps: ["deep", "b-map", "root-map", "a1-map", "a-map"],
      user_id: "userUniqueID",
      stamps: [],
      settings: { isShared: false, accessLevel: "private", color: "" },
      subfolders: ["Root-folder", "A", "B"],
    });
  });

  it("the root folder", () => {
    expect(rootFolder).toEqual({
      folderId: "Root-folder",
      user_id: "",
      name: "Root Folder",
      maps: [],
      subfolders: [],
      stamps: [],
      icon: { name: "📂", type: "emoji", color: "" },
      color: "white",
    });
  });
});

describe("broken trees give empty results", () => {
  const broken = [null, undefined, { maps: null, folders: null }, { folders: [{ folderId: "F", name: "F", maps: null, subfolders: null }] }, { folders: [{ folderId: "F" }] }];
  it.each(broken.map((root) => [JSON.stringify(root) ?? "undefined", root]))("%s", (_name, root) => {
    const r = root as never;
    expect(findAncestors("nope", r)).toBeUndefined();
    expect(findFolderIdByMapId(r, "nope")).toBeNull();
    expect(getMostFrequentIcons(root ? ({ root } as never) : r)).toEqual([]);
    expect(collectMaps(r).size).toBe(0);
    expect(collectQuickAccessMaps(root ? ({ root } as never) : r).size).toBe(0);
    expect(handleGetRecentMaps(r)).toEqual([]);
    expect(handleGetRecentFolders(r).filter((f) => f !== rootFolder)).toEqual([]);
  });
});
