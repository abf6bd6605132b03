import { beforeAll, describe, expect, it } from "vitest";
import { call, signUp, type Session } from "./serve.js";
import { useSignedInService } from "./signedIn.js";

const local = useSignedInService();
let owner: Session;
let stranger: Session;
let mapId: string;
let folderId: string;
let strangerFolderId: string;
let strangerMapId: string;

const snapshot = async () => ({
  tree: (await call(local.service, "GET", "/api/folder/structure", { token: owner.token })).body,
  map: (await call(local.service, "GET", `/api/map/${mapId}?fields=full`, { token: owner.token })).body,
});

beforeAll(async () => {
  owner = local.session;
  stranger = await signUp(local.service);
  folderId = (await call(local.service, "POST", "/api/folder", { token: owner.token, body: { name: "Private" } })).body.data.folderId;
  mapId = (await call(local.service, "POST", `/api/folder/${folderId}/map`, { token: owner.token, body: { name: "Private map", stacks: [{ stackId: "stack_a" }] } })).body.data.mapId;
  strangerFolderId = (await call(local.service, "POST", "/api/folder", { token: stranger.token, body: { name: "Theirs" } })).body.data.folderId;
  strangerMapId = (await call(local.service, "POST", "/api/map", { token: stranger.token, body: { name: "Theirs" } })).body.data.mapId;
});

describe("another user's identifiers", () => {
  const cases: [string, string, () => string, () => unknown][] = [
    ["GET", "full map", () => `/api/map/${mapId}?fields=full`, () => undefined],
    ["GET", "stamps", () => `/api/map/${mapId}/lastSyncAndLastInteraction`, () => undefined],
    ["POST", "save", () => "/api/map", () => ({ mapId, stacks: { stack_a: [{ data: { stackId: "stack_a", hacked: true } }] }, deletedItems: {} })],
    ["POST", "patch", () => "/api/map", () => ({ mapId, name: "Hacked" })],
    ["PUT", "folder update", () => `/api/folder/${folderId}`, () => ({ name: "Hacked" })],
    ["POST", "subfolder", () => `/api/folder/${folderId}/subfolder`, () => ({ name: "Planted" })],
    ["POST", "folder with parent", () => "/api/folder", () => ({ name: "Planted", parentFolderId: folderId })],
    ["POST", "map in folder", () => `/api/folder/${folderId}/map`, () => ({ name: "Planted" })],
    ["POST", "move into folder", () => `/api/folder/${folderId}/move`, () => ({ mapIds: [strangerMapId] })],
    ["POST", "move their map", () => `/api/folder/${strangerFolderId}/move`, () => ({ mapIds: [mapId] })],
    ["POST", "move their folder", () => "/api/folder/root/move", () => ({ folderIds: [folderId] })],
    ["POST", "patch into folder", () => "/api/map", () => ({ mapId: strangerMapId, folderId })],
  ];

  it.each(cases)("%s %s answers 404 as for an unknown identifier and changes nothing", async (method, _name, path, body) => {
    const before = await snapshot();
    const answer = await call(local.service, method, path(), { token: stranger.token, body: body() });
    expect(answer.status).toBe(404);
    expect(answer.body).toEqual({ message: expect.any(String) });
    expect(await snapshot()).toEqual(before);
  });

  it("leaves another user's maps and folders alone on delete and offline sync", async () => {
    const before = await snapshot();
    const deleted = await call(local.service, "DELETE", "/api/folder/deleteMapsAndFolders", {
      token: stranger.token,
      body: { selectedMapIds: [mapId], selectedFolderIds: [folderId] },
    });
    expect(deleted.body.data).toEqual({ deletedMapIds: [], deletedFolderIds: [] });
    await call(local.service, "PUT", "/api/folder/syncFoldersAndMaps", {
      token: stranger.token,
      body: { folders: [{ folderId, name: "Hacked" }], maps: [{ mapId, name: "Hacked" }] },
    });
    expect(await snapshot()).toEqual(before);
  });

  it("lets each user keep a map under the same identifier apart", async () => {
    const save = (session: Session, name: string) =>
      call(local.service, "POST", "/api/map", { token: session.token, body: { mapId: "shared-id", name, stacks: [], areas: [], connections: [], previews: [] } });
    await save(owner, "Owner's");
    await save(stranger, "Stranger's");
    const read = (session: Session) => call(local.service, "GET", "/api/map/shared-id", { token: session.token });
    expect((await read(owner)).body.data.name).toBe("Owner's");
    expect((await read(stranger)).body.data.name).toBe("Stranger's");
  });
});
