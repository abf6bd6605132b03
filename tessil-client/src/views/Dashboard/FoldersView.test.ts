import { describe, expect, it } from "vitest";
import type { FolderTree } from "../../stores/types";
import { shownContent } from "./FoldersView";

const map = (mapId: string, createdAt?: string) => ({ mapId, name: mapId, ...(createdAt ? { createdAt } : {}) });
const tree = {
  root: {
    maps: [map("top")],
    folders: [
      { folderId: "tasks", name: "Tasks", folderType: "currentTasks", maps: [map("jan", "2027-01-05T00:00:00.000Z"), map("mar", "2027-03-01T00:00:00.000Z"), map("feb", "2027-02-01T00:00:00.000Z")] },
      { folderId: "work", name: "Work", folderType: null, subfolders: [{ folderId: "plans", name: "Plans", maps: null, subfolders: null }], maps: [map("b", "2027-01-01"), map("a", "2027-02-01")] },
      { folderId: "odd", name: "Tasks ", maps: [map("x", "not a date"), map("y", "2027-01-01")] },
    ],
  },
} as unknown as FolderTree;
const ids = (shown: ReturnType<typeof shownContent>) => ({
  folders: shown.folders.map((f) => f.folderId),
  maps: shown.maps.map((m) => m.mapId),
  isTasks: shown.isTasks,
  found: shown.found,
});

describe("what the folder page shows", () => {
  it.each([
    ["the root", tree, "root", { folders: ["tasks", "work", "odd"], maps: ["top"], isTasks: false, found: true }],
    ["the folder named exactly Tasks, newest first", tree, "tasks", { folders: [], maps: ["mar", "feb", "jan"], isTasks: true, found: true }],
    ["another folder in its own order", tree, "work", { folders: ["plans"], maps: ["b", "a"], isTasks: false, found: true }],
    ["a folder whose lists are null", tree, "plans", { folders: [], maps: [], isTasks: false, found: true }],
    ["a name that is not exactly Tasks", tree, "odd", { folders: [], maps: ["x", "y"], isTasks: false, found: true }],
    ["an unknown folder", tree, "nowhere", { folders: [], maps: [], isTasks: false, found: false }],
    ["no tree yet", undefined, "root", { folders: [], maps: [], isTasks: false, found: false }],
    ["a root with null lists", { root: { maps: null, folders: null } } as unknown as FolderTree, "root", { folders: [], maps: [], isTasks: false, found: true }],
  ])("%s", (_case, given, path, expected) => {
    expect(ids(shownContent(given, path))).toEqual(expected);
  });
});
