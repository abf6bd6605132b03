import { QueryClient } from "@tanstack/react-query";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { FolderTree } from "../stores/types";
import { folderTreeEdits } from "./folderTreeEdits";

const KEY = ["folder-structure"];
const tree = (): FolderTree => ({
  root: {
    maps: [{ mapId: "top", name: "Top", lastInteraction: new Date("2026-01-01T00:00:00.000Z") }],
    folders: [
      { folderId: "A", name: "A", maps: [{ mapId: "in-a", name: "In A" }], subfolders: [{ folderId: "A1", name: "A1", maps: [], subfolders: [] }] },
      { folderId: "B", name: "B", maps: [], subfolders: [] },
    ],
  },
});

let client: QueryClient;
let edits: ReturnType<typeof folderTreeEdits>;
let warnings: unknown[];
const cached = () => client.getQueryData<FolderTree>(KEY)!;
const names = (folders = cached().root.folders) => folders.map((f) => f.name);

beforeEach(() => {
  client = new QueryClient();
  edits = folderTreeEdits(client);
  warnings = [];
  vi.spyOn(console, "warn").mockImplementation((line) => void warnings.push(line));
});
afterEach(() => vi.restoreAllMocks());

describe("optimistic edits of the cached folder tree", () => {
  it("edit a JSON copy and put it into the cache, leaving the earlier tree untouched", () => {
    const before = tree();
    client.setQueryData(KEY, before);
    edits.createNewFolder({ name: "New", icon: { name: "⭐", type: "emoji", color: "" } });
    expect(names()).toEqual(["A", "B", "New"]);
    expect(cached().root.folders[2]).toMatchObject({ icon: { name: "⭐" }, subfolders: [] });
    expect(names(before.root.folders)).toEqual(["A", "B"]);
    // Through JSON text, so dates in the copy are text.
    expect(cached().root.maps[0]!.lastInteraction).toBe("2026-01-01T00:00:00.000Z");
  });

  it.each([
    ["moveFolder", () => edits.moveFolder({ to: { folderId: "B" }, folder: { folderID: "A1" } }), (t: FolderTree) => t.root.folders[1]!.subfolders!.map((f) => f.folderId), ["A1"]],
    ["moveMap", () => edits.moveMap({ to: { folderId: "B" }, map: { mapID: "top", mapData: { mapId: "top", name: "Top" } } }), (t: FolderTree) => [...t.root.maps, ...t.root.folders[1]!.maps!].map((m) => m.mapId), ["top"]],
    ["moveMap to the top", () => edits.moveMap({ to: { folderId: "root" }, map: { mapID: "in-a", mapData: { mapId: "in-a", name: "In A" } } }), (t: FolderTree) => t.root.maps.map((m) => m.mapId), ["top", "in-a"]],
    ["deleteMapOrFolder, an ID given twice", () => edits.deleteMapOrFolder({ maps: ["top", "top", "in-a"], folders: ["B", "B"] }), (t: FolderTree) => [...t.root.maps.map((m) => m.mapId), ...names(t.root.folders), ...t.root.folders[0]!.maps!.map((m) => m.mapId)], ["A"]],
  ])("%s", (_name, edit, read, expected) => {
    client.setQueryData(KEY, tree());
    expect(edit()).toBeDefined();
    expect(read(cached())).toEqual(expected);
  });

  it("a move to a folder that is not in the tree leaves the item out until the tree is read again", () => {
    client.setQueryData(KEY, tree());
    edits.moveFolder({ to: { folderId: "gone" }, folder: { folderID: "B" } });
    expect(names()).toEqual(["A"]);
  });

  it("do nothing with no tree cached", () => {
    expect(edits.createNewFolder({ name: "x" })).toBeUndefined();
    expect(client.getQueryData(KEY)).toBeUndefined();
  });

  it.each([
    ["without root", { folders: [] }],
    ["whose lists are not lists", { root: { folders: "no", maps: [] } }],
  ])("leave a tree %s alone, and say so", (_name, malformed) => {
    client.setQueryData(KEY, malformed);
    expect(edits.deleteMapOrFolder({ maps: ["x"], folders: ["y"] })).toBeUndefined();
    expect(client.getQueryData(KEY)).toEqual(malformed);
    expect(warnings).toHaveLength(1);
  });

  it("build on an earlier edit whose write is still under way", () => {
    client.setQueryData(KEY, tree());
    edits.createNewFolder({ name: "First" });
    edits.createNewFolder({ name: "Second" });
    expect(names()).toEqual(["A", "B", "First", "Second"]);
  });
});

describe("putting the tree back", () => {
  it("a failed write puts back the tree kept by its edit, once, and reads the tree again", async () => {
    const original = tree();
    client.setQueryData(KEY, original);
    const invalidate = vi.spyOn(client, "invalidateQueries");
    const edit = edits.moveFolder({ to: { folderId: "A1" }, folder: { folderID: "A" } })!;
    expect(names()).toEqual(["B"]);
    await edit.follow(Promise.reject(new Error("refused"))).catch(() => {});
    expect(cached()).toEqual(original);
    expect(invalidate).toHaveBeenCalledWith({ queryKey: KEY });
    edits.createNewFolder({ name: "Later" });
    edit.restore();
    expect(names()).toEqual(["A", "B", "Later"]);
  });

  it("a write that succeeds lets the kept tree go", async () => {
    client.setQueryData(KEY, tree());
    const edit = edits.createNewFolder({ name: "Kept" })!;
    await edit.follow(Promise.resolve("ok"));
    edit.restore();
    expect(names()).toEqual(["A", "B", "Kept"]);
  });
});
