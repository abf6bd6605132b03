import { afterEach, describe, expect, it, vi } from "vitest";
import type { FolderData, FolderTree, MapData } from "../../stores/types";
import { FolderObj } from "./FolderObj";
import { createFolder, createMap, deleteFolder, deleteMap, findFolderById, getFolderById } from "./treeFunctions";

const map = (mapId: string): MapData => ({ mapId, name: mapId });
const folder = (folderId: string, subfolders: FolderData[] = [], maps: MapData[] = []): FolderData => ({ folderId, name: folderId, subfolders, maps });

/**
 * Three levels: A holds A1 (which holds A1a) and A2; B holds a second "dup" folder. The map
 * "top" sits only at the top level; "shared" sits in A1 and B, so order decides which goes.
 */
function fixture(): FolderTree {
  return {
    root: {
      maps: [map("top")],
      folders: [
        folder("A", [folder("A1", [folder("A1a", [], [map("deep")])], [map("shared")]), folder("dup", [], [map("a2")])]),
        folder("B", [folder("dup", [], [map("b-dup")])], [map("shared")]),
      ],
    },
  };
}

const ids = (folders: FolderData[] | undefined): string[] => (folders ?? []).map((f) => f.folderId);

describe("findFolderById and getFolderById", () => {
  it.each([
    ["A1a", "A1a"],
    ["dup", "dup"],
    ["B", "B"],
    ["missing", undefined],
  ])("find %s", (id, found) => {
    const tree = fixture();
    expect(findFolderById(tree.root.folders, id)?.folderId).toBe(found);
    expect(getFolderById(tree, id)?.folderId).toBe(found);
  });

  it("go depth first: a folder's sub-folders before the next folder", () => {
    const tree = fixture();
    expect(findFolderById(tree.root.folders, "dup")?.maps?.[0]?.mapId).toBe("a2");
  });

  it("getFolderById looks at the top level first", () => {
    const tree = fixture();
    tree.root.folders[0]!.subfolders!.push(folder("B", [], [map("nested-b")]));
    expect(getFolderById(tree, "B")?.maps?.[0]?.mapId).toBe("shared");
    expect(findFolderById(tree.root.folders, "B")?.maps?.[0]?.mapId).toBe("nested-b");
  });
});

describe("deleteFolder", () => {
  it.each([
    ["A1", { success: true, deleted: "A1" }, ["A", "B"], ["dup"], ["dup"]],
    ["dup", { success: true, deleted: "dup" }, ["A", "B"], ["A1"], ["dup"]],
    ["B", { success: true, deleted: "B" }, ["A"], ["A1", "dup"], undefined],
    ["missing", { success: false, deleted: undefined }, ["A", "B"], ["A1", "dup"], ["dup"]],
  ])("removes the first %s", (id, result, top, underA, underB) => {
    const tree = fixture();
    const answer = deleteFolder(tree, id);
    expect({ success: answer.success, deleted: answer.deletedFolder?.folderId }).toEqual(result);
    expect(ids(tree.root.folders)).toEqual(top);
    expect(ids(tree.root.folders[0]!.subfolders)).toEqual(underA);
    if (underB) expect(ids(tree.root.folders[1]!.subfolders)).toEqual(underB);
  });
});

describe("deleteMap", () => {
  it.each([
    ["top", true, "top level"],
    ["shared", true, "A1 before B"],
    ["deep", true, "three levels down"],
    ["missing", false, "nowhere"],
  ])("removes %s (%s, %s)", (id, removed) => {
    const tree = fixture();
    const before = JSON.stringify(tree);
    expect(deleteMap(tree, id)).toBe(removed);
    const count = (text: string) => text.split(`"mapId":"${id}"`).length - 1;
    expect(count(JSON.stringify(tree))).toBe(count(before) - (removed ? 1 : 0));
    if (id === "shared") expect(tree.root.folders[1]!.maps!.map((m) => m.mapId)).toEqual(["shared"]);
  });
});

describe("createFolder and createMap", () => {
  it.each([
    [null, (t: FolderTree) => t.root.folders],
    ["root", (t: FolderTree) => t.root.folders],
    ["A1a", (t: FolderTree) => t.root.folders[0]!.subfolders![0]!.subfolders![0]!.subfolders!],
  ])("append under %s", (parent, list) => {
    const tree = fixture();
    expect(createFolder(tree, parent, { name: "New", icon: { name: "⭐", type: "emoji", color: "" } })).toBe(true);
    expect(list(tree).at(-1)).toMatchObject({ name: "New", icon: { name: "⭐" }, subfolders: [], maps: [] });
    expect(createMap(tree, parent, map("m-new"))).toEqual({ successful: true, map: map("m-new") });
  });

  it("leave the tree unchanged when the parent is not found", () => {
    const tree = fixture();
    const before = JSON.stringify(tree);
    expect(createFolder(tree, "missing", { name: "x" })).toBe(false);
    expect(createMap(tree, "missing", map("x"))).toEqual({ successful: false, map: map("x") });
    expect(JSON.stringify(tree)).toBe(before);
  });

  it("make the list of a parent that has none, and refuse a field that is not a list", () => {
    const tree: FolderTree = { root: { folders: [{ folderId: "bare", name: "bare" }, { folderId: "odd", name: "odd", maps: "x" as never }], maps: [] } };
    expect(createMap(tree, "bare", map("m")).successful).toBe(true);
    expect(tree.root.folders[0]!.maps).toEqual([map("m")]);
    expect(() => createMap(tree, "odd", map("m"))).toThrow(TypeError);
  });
});

describe("FolderObj", () => {
  afterEach(() => vi.useRealTimers());

  it("fills every default and drops other fields", () => {
    vi.useFakeTimers({ now: new Date("2026-05-01T12:00:00.000Z"), toFake: ["Date"] });
    const made = new FolderObj({ name: "", isInQuickAccess: false, maps: [], ...({ description: "d", parentFolderId: "p" } as object) });
    expect(made.folderId).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    expect({ ...made, folderId: "id" }).toEqual({
      name: "New Folder",
      folderId: "id",
      user_id: undefined,
      icon: undefined,
      settings: undefined,
      columnPosition: undefined,
      maps: [],
      subfolders: [],
      stamps: [],
      mostRecentInteraction: new Date("2026-05-01T12:00:00.000Z"),
      isInQuickAccess: false,
      folderType: null,
      createdAt: "2026-05-01T12:00:00.000Z",
      isChildInSearchResult: false,
      forceShowChildren: false,
    });
  });

  it("keeps what was given", () => {
    const given: FolderData = {
      folderId: "f",
      name: "Work",
      user_id: "u",
      columnPosition: 0,
      maps: [map("m")],
      subfolders: [folder("s")],
      isInQuickAccess: true,
      folderType: "currentTasks",
      createdAt: "2020-01-01T00:00:00.000Z",
      mostRecentInteraction: "2020-01-02T00:00:00.000Z",
    };
    expect(new FolderObj(given)).toMatchObject(given);
  });
});
