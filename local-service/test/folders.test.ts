import { describe, expect, it } from "vitest";
import { call, rootFolder, signUp } from "./serve.js";
import { useSignedInService } from "./signedIn.js";

const local = useSignedInService();

const api = (method: string, path: string, body?: unknown) => call(local.service, method, path, { token: local.session.token, body });
const tree = async () => (await api("GET", "/api/folder/structure")).body.data.root;
const newFolder = async (name: string, parent?: string) =>
  (await api("POST", parent ? `/api/folder/${parent}/subfolder` : "/api/folder", { name, description: "", icon: { name: "📁", type: "emoji", color: "" } })).body.data;
const newMap = async (name: string, folderId?: string) =>
  (await api("POST", folderId ? `/api/folder/${folderId}/map` : "/api/map", { name, stacks: [], areas: [], connections: [], previews: [] })).body.data;

describe("folder tree", () => {
  it("starts with the marked Daily Notes and Tasks folders and nests folders and map summaries in creation order", async () => {
    const fresh = await signUp(local.service);
    const start = (await call(local.service, "GET", "/api/folder/structure", { token: fresh.token })).body.data.root;
    expect(start.maps).toEqual([]);
    expect(start.folders.map((f: { name: string; folderType: string }) => [f.name, f.folderType])).toEqual([
      ["Daily Notes", "currentDailyNotes"],
      ["Tasks", "currentTasks"],
    ]);

    const outer = await newFolder("Outer");
    expect(outer).toMatchObject({ name: "Outer", folderType: null, parentFolderId: null, maps: [], subfolders: [], stamps: [], isInQuickAccess: false });
    const inner = await newFolder("Inner", outer.folderId);
    const viaBody = (await api("POST", "/api/folder", { name: "Second", parentFolderId: outer.folderId })).body.data;
    const map = await newMap("Inside", inner.folderId);
    const root = await tree();
    const shownOuter = root.folders.find((f: { folderId: string }) => f.folderId === outer.folderId);
    expect(shownOuter.subfolders.map((f: { folderId: string }) => f.folderId)).toEqual([inner.folderId, viaBody.folderId]);
    expect(shownOuter.subfolders[0]).toMatchObject({ parentFolderId: outer.folderId, maps: [{ mapId: map.mapId, name: "Inside", folderId: inner.folderId }] });
    expect(Object.keys(shownOuter.subfolders[0].maps[0]).sort()).toEqual(
      ["createdAt", "folderId", "isInQuickAccess", "lastInteraction", "lastSync", "mapId", "name"].sort(),
    );
  });

  it("renames, re-icons and pins a folder, ignoring other keys", async () => {
    const folder = await newFolder("Before");
    const answer = await api("PUT", `/api/folder/${folder.folderId}`, { name: "After", isInQuickAccess: true, folderType: "currentTasks", icon: { name: "x", type: "icon", color: "#fff" } });
    expect(answer.body.data).toMatchObject({ folderId: folder.folderId, name: "After", isInQuickAccess: true, folderType: null, icon: { name: "x" } });
  });

  it.each([
    ["a name that is not text", { name: 5 }],
    ["an icon that is not an object", { icon: "📁" }],
    ["a quick-access flag that is not a boolean", { isInQuickAccess: "true" }],
  ])("refuses a folder update with %s and changes nothing", async (_case, body) => {
    const folder = await newFolder("Kept");
    expect((await api("PUT", `/api/folder/${folder.folderId}`, body)).status).toBe(400);
    expect((await tree()).folders.find((f: { folderId: string }) => f.folderId === folder.folderId).name).toBe("Kept");
  });

  it("refuses a new folder without a name", async () => {
    expect((await api("POST", "/api/folder", { description: "" })).status).toBe(400);
  });
});

describe("moving", () => {
  it("moves maps and folders into a folder and back to the top level", async () => {
    const target = await newFolder("Target");
    const map = await newMap("Mover");
    const folder = await newFolder("Moved");
    expect((await api("POST", `/api/folder/${target.folderId}/move`, { mapIds: [map.mapId] })).status).toBe(200);
    expect((await api("POST", `/api/folder/${target.folderId}/move`, { folderIds: [folder.folderId] })).status).toBe(200);
    let shown = (await tree()).folders.find((f: { folderId: string }) => f.folderId === target.folderId);
    expect(shown.maps.map((m: { mapId: string }) => m.mapId)).toEqual([map.mapId]);
    expect(shown.subfolders.map((f: { folderId: string }) => f.folderId)).toEqual([folder.folderId]);

    await api("POST", "/api/folder/root/move", { mapIds: [map.mapId] });
    shown = (await tree()).folders.find((f: { folderId: string }) => f.folderId === target.folderId);
    expect(shown.maps).toEqual([]);
    expect((await tree()).maps.map((m: { mapId: string }) => m.mapId)).toContain(map.mapId);
  });

  it("refuses to move a folder into itself or below itself, and moves nothing of the request", async () => {
    const outer = await newFolder("Outer");
    const inner = await newFolder("Inner", outer.folderId);
    const other = await newFolder("Other");
    for (const target of [outer.folderId, inner.folderId]) {
      const answer = await api("POST", `/api/folder/${target}/move`, { folderIds: [other.folderId, outer.folderId] });
      expect(answer.status).toBe(400);
    }
    expect((await tree()).folders.find((f: { folderId: string }) => f.folderId === other.folderId)).toBeDefined();
  });

  it.each([
    ["both lists", { mapIds: [], folderIds: [] }, 400],
    ["neither list", {}, 400],
    ["an unknown map", { mapIds: ["nope"] }, 404],
  ])("answers a move with %s with %s", async (_case, body, status) => {
    expect((await api("POST", "/api/folder/root/move", body)).status).toBe(status);
  });

  it("answers 404 for the overview's Root-folder pseudo-folder", async () => {
    const map = await newMap("Any");
    expect((await api("POST", "/api/folder/Root-folder/move", { mapIds: [map.mapId] })).status).toBe(404);
  });
});

describe("deleting", () => {
  it("deletes maps and folders with everything inside and leaves unknown identifiers alone", async () => {
    const outer = await newFolder("Doomed");
    const inner = await newFolder("Inner", outer.folderId);
    const deep = await newMap("Deep", inner.folderId);
    const loose = await newMap("Loose");
    const kept = await newMap("Kept");
    const answer = await call(local.service, "DELETE", "/api/folder/deleteMapsAndFolders", {
      token: local.session.token,
      body: { selectedMapIds: [loose.mapId, "unknown"], selectedFolderIds: [outer.folderId, "unknown"] },
    });
    expect(answer.status).toBe(200);
    expect(answer.body.data.deletedFolderIds.sort()).toEqual([outer.folderId, inner.folderId].sort());
    expect(answer.body.data.deletedMapIds.sort()).toEqual([deep.mapId, loose.mapId].sort());
    expect((await api("GET", `/api/map/${deep.mapId}?fields=full`)).status).toBe(404);
    expect((await api("GET", `/api/map/${kept.mapId}?fields=full`)).status).toBe(200);
    const rows = local.service.db.prepare("SELECT count(*) AS n FROM map_entities me JOIN maps m ON m.id = me.map WHERE m.map_id = ?").get(deep.mapId) as { n: number };
    expect(rows.n).toBe(0);
  });
});

describe("offline edits", () => {
  it("applies folder and map records, is idempotent, and skips identifiers that are gone", async () => {
    const folder = await newFolder("Offline folder");
    const map = await newMap("Offline map");
    const body = {
      folders: [{ folderId: folder.folderId, name: "Renamed offline", isInQuickAccess: true }, { folderId: "gone", name: "x" }],
      maps: [{ mapId: map.mapId, name: "Map renamed offline", isInQuickAccess: true }, { mapId: "gone", name: "x" }],
    };
    for (let i = 0; i < 2; i++) {
      const answer = await api("PUT", "/api/folder/syncFoldersAndMaps", body);
      expect(answer.status).toBe(200);
      expect(answer.body.data.folders.map((f: { folderId: string }) => f.folderId)).toEqual([folder.folderId]);
      expect(answer.body.data.maps).toMatchObject([{ mapId: map.mapId, name: "Map renamed offline", isInQuickAccess: true }]);
    }
    const root = await tree();
    expect(root.folders.find((f: { folderId: string }) => f.folderId === folder.folderId)).toMatchObject({ name: "Renamed offline", isInQuickAccess: true });
  });

  it("refuses a record of the wrong type and applies nothing", async () => {
    const folder = await newFolder("Untouched");
    const answer = await api("PUT", "/api/folder/syncFoldersAndMaps", {
      folders: [{ folderId: folder.folderId, name: "Changed" }],
      maps: [{ mapId: "x", isInQuickAccess: "yes" }],
    });
    expect(answer.status).toBe(400);
    expect((await tree()).folders.find((f: { folderId: string }) => f.folderId === folder.folderId).name).toBe("Untouched");
  });
});

describe("creating a map in a folder", () => {
  it("answers the whole new map under a service identifier, and refuses a proposed one", async () => {
    const folderId = await rootFolder(local.service, local.session, "Daily Notes");
    const map = await newMap("Daily", folderId);
    expect(map).toMatchObject({ name: "Daily", folderId, stacks: [], areas: [], connections: [], previews: [] });
    const proposed = await api("POST", `/api/folder/${folderId}/map`, { mapId: "mine", name: "Daily" });
    expect(proposed.status).toBe(400);
  });
});
