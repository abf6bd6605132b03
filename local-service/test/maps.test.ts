import { beforeEach, describe, expect, it } from "vitest";
import { call, rootFolder, TestClock } from "./serve.js";
import { useSignedInService } from "./signedIn.js";

const clock = new TestClock();
const local = useSignedInService({ clock, accessTtlSeconds: 365 * 24 * 3600 });

const post = (body: unknown) => call(local.service, "POST", "/api/map", { token: local.session.token, body });
const full = async (mapId: string) => (await call(local.service, "GET", `/api/map/${mapId}?fields=full`, { token: local.session.token })).body.data;
const stamps = async (mapId: string) => (await call(local.service, "GET", `/api/map/${mapId}/lastSyncAndLastInteraction`, { token: local.session.token })).body.data;

const stack = (id: string, text = id) => ({ stackId: id, name: "STACK", items: [{ itemId: `item_${id}`, content: { textContent: text } }] });
const area = (id: string) => ({ areaId: id, name: "AREA", size: { width: 400, height: 400 } });
const change = (data: object) => ({ changeId: "x", data, changeType: "set" });
const EMPTY_DELETED = { stacks: [], areas: [], previews: [], connections: [] };

async function newMap(extra: object = {}): Promise<string> {
  const created = await post({ name: "Map", canvas: { CanvasTransform: "matrix(1, 0, 0, 1, 0, 0)" }, stacks: [], areas: [], connections: [], previews: [], ...extra });
  expect(created.status).toBe(200);
  return created.body.data.mapId;
}

beforeEach(() => clock.advance(60_000));

describe("POST /api/map", () => {
  it("shape 1 creates a map under a service identifier with the given content, at the top level or in a folder", async () => {
    const folderId = await rootFolder(local.service, local.session, "Tasks");
    const answer = await post({ name: "Trip", icon: { name: "🗺", type: "emoji", color: "" }, stacks: [stack("stack_a")], areas: [], connections: [], previews: [], folderId });
    expect(answer.status).toBe(200);
    const map = answer.body.data;
    expect(map).toMatchObject({ name: "Trip", folderId, version: 1, stacks: [stack("stack_a")], areas: [], connections: [], previews: [] });
    expect(map.mapId).toMatch(/^[0-9a-f-]{36}$/);
    expect(map.createdAt).toBe(clock.now().toISOString());
    expect(await full(map.mapId)).toEqual(map);

    const top = await post({ name: "Loose" });
    expect(top.body.data.folderId).toBeUndefined();
  });

  it("shape 2 upserts the last pending change of each entity in place, appends new ones, then deletes", async () => {
    const mapId = await newMap({ stacks: [stack("stack_a"), stack("stack_b"), stack("stack_c")], areas: [area("area_x")] });
    const answer = await post({
      name: "Renamed",
      canvas: { CanvasTransform: "matrix(2, 0, 0, 2, 0, 0)" },
      mapId,
      version: 3,
      stacks: { stack_a: [change(stack("stack_a", "old")), change(stack("stack_a", "new"))], stack_d: [change(stack("stack_d"))] },
      areas: {},
      connections: {},
      previews: {},
      deletedItems: { ...EMPTY_DELETED, stacks: ["stack_b"], areas: ["area_x"] },
      isNew: false,
    });
    expect(answer.status).toBe(200);
    expect(answer.body.data).not.toHaveProperty("stacks");
    expect(answer.body.data).toMatchObject({ mapId, name: "Renamed", version: 3 });
    const map = await full(mapId);
    expect(map.stacks).toEqual([stack("stack_a", "new"), stack("stack_c"), stack("stack_d")]);
    expect(map.areas).toEqual([]);
    expect(map.canvas).toEqual({ CanvasTransform: "matrix(2, 0, 0, 2, 0, 0)" });
  });

  it("shape 2 creates an unknown map under its own identifier only when it is new", async () => {
    const save = (mapId: string, isNew: boolean) =>
      post({ name: "Offline", mapId, stacks: { stack_a: [change(stack("stack_a"))] }, areas: {}, connections: {}, previews: {}, deletedItems: EMPTY_DELETED, isNew });
    expect((await save("unknown-map", false)).status).toBe(404);
    expect((await save("client-made-map", true)).status).toBe(200);
    expect((await full("client-made-map")).stacks).toEqual([stack("stack_a")]);
  });

  it("shape 3 creates a missing map under its identifier with the given content", async () => {
    const created = await post({ name: "Sent later", mapId: "sent-later", stacks: [stack("stack_s")], areas: [], previews: [], connections: [], isNew: true });
    expect(created.body.data).toMatchObject({ mapId: "sent-later", stacks: [stack("stack_s")] });
    expect(created.body.data).not.toHaveProperty("isNew");
  });

  describe("shape 3 on a known map merges entity by entity", () => {
    const whole = (mapId: string, lastSync: string, stacks: object[]) =>
      post({ name: "Merged", mapId, lastInteraction: clock.now().toISOString(), lastSync, stacks, areas: [], previews: [], connections: [], isNew: false, needToSync: false });
    const texts = async (mapId: string) =>
      Object.fromEntries(((await full(mapId)).stacks as ReturnType<typeof stack>[]).map((s) => [s.stackId, s.items[0]!.content.textContent]));

    it("takes what the client changed, adds what it created and keeps what only the service holds", async () => {
      const mapId = await newMap({ stacks: [stack("stack_a"), stack("stack_b")], areas: [area("area_x")] });
      const synced = clock.now().toISOString();
      clock.advance(1000);
      const answer = await whole(mapId, synced, [stack("stack_a", "edited"), stack("stack_new")]);
      expect(answer.status).toBe(200);
      expect(await texts(mapId)).toEqual({ stack_a: "edited", stack_b: "stack_b", stack_new: "stack_new" });
      expect((await full(mapId)).areas).toEqual([area("area_x")]);
      expect(answer.body.data).toEqual(await full(mapId));
    });

    it("keeps another window's later change and deletion over the client's older copy", async () => {
      const mapId = await newMap({ stacks: [stack("stack_a"), stack("stack_b"), stack("stack_c")] });
      const synced = clock.now().toISOString();
      clock.advance(1000);
      await post({ mapId, stacks: { stack_a: [change(stack("stack_a", "other window"))] }, deletedItems: { ...EMPTY_DELETED, stacks: ["stack_b"] } });
      clock.advance(1000);
      await whole(mapId, synced, [stack("stack_a"), stack("stack_b"), stack("stack_c", "edited")]);
      expect(await texts(mapId)).toEqual({ stack_a: "other window", stack_c: "edited" });
    });

    it("an entity stamped after the other window's change wins, and a re-creation after a deletion stands", async () => {
      const mapId = await newMap({ stacks: [stack("stack_a"), stack("stack_b")] });
      const synced = clock.now().toISOString();
      clock.advance(1000);
      await post({ mapId, stacks: { stack_a: [change(stack("stack_a", "other window"))] }, deletedItems: { ...EMPTY_DELETED, stacks: ["stack_b"] } });
      clock.advance(1000);
      const later = clock.now().toISOString();
      await whole(mapId, synced, [{ ...stack("stack_a", "newest"), lastInteraction: later }, { ...stack("stack_b", "again"), lastInteraction: later }]);
      expect(await texts(mapId)).toEqual({ stack_a: "newest", stack_b: "again" });
    });
  });

  it("shape 4 patches fields and leaves the content alone", async () => {
    const folderId = await rootFolder(local.service, local.session, "Daily Notes");
    const mapId = await newMap({ stacks: [stack("stack_a")] });
    const [theme] = (await call(local.service, "GET", "/api/user/globalStyle", { token: local.session.token })).body.data.theme;
    const answer = await post({ mapId, name: "Patched", isInQuickAccess: true, theme, folderId });
    expect(answer.status).toBe(200);
    expect(answer.body.data).toMatchObject({ mapId, name: "Patched", isInQuickAccess: true, theme: { ...theme, styleShortcuts: [] }, folderId });
    expect((await full(mapId)).stacks).toEqual([stack("stack_a")]);
    expect((await post({ mapId, folderId: "root" })).body.data.folderId).toBeUndefined();
  });

  it.each([
    ["lists mixing arrays and keyed objects", { mapId: "m", name: "x", stacks: [], areas: {} }],
    ["arrays with deletedItems", { mapId: "m", stacks: [], deletedItems: EMPTY_DELETED }],
    ["a key outside the patchable fields", { mapId: "m", name: "x", canvas: {} }],
    ["nothing but a mapId", { mapId: "m" }],
    ["an empty change list", { mapId: "m", stacks: { stack_a: [] }, deletedItems: EMPTY_DELETED }],
    ["change data whose id is not its key", { mapId: "m", stacks: { stack_a: [change(stack("stack_b"))] } }],
    ["change data that is not an object", { mapId: "m", stacks: { stack_a: [{ data: "stack_a" }] } }],
    ["a stack without its stackId", { mapId: "m", name: "x", stacks: [{ items: [] }] }],
    ["deletedItems that are not identifiers", { mapId: "m", deletedItems: { stacks: [1] } }],
    ["a mapId that is empty", { mapId: "", name: "x" }],
    ["a mapId of 129 characters", { mapId: "m".repeat(129), name: "x" }],
    ["a mapId that is a number", { mapId: 7, name: "x" }],
    ["a name that is not text", { name: 7 }],
    ["an icon that is not an object", { name: "x", icon: "🗺" }],
    ["a new map without a name", { stacks: [] }],
    ["a body that is a list", [{ name: "x" }]],
  ])("refuses %s with 400 and stores nothing", async (_case, body) => {
    const mapId = await newMap({ stacks: [stack("stack_keep")] });
    const before = await full(mapId);
    // The mapId "m" stands for an existing map of the user.
    const aimed = Array.isArray(body) || (body as { mapId?: unknown }).mapId !== "m" ? body : { ...body, mapId };
    const answer = await post(aimed);
    expect(answer.status).toBe(400);
    expect(answer.body).toEqual({ message: expect.any(String) });
    expect(await full(mapId)).toEqual(before);
  });

  it("applies nothing of a save whose later change is malformed", async () => {
    const mapId = await newMap({ stacks: [stack("stack_a")] });
    const answer = await post({
      mapId,
      stacks: { stack_a: [change(stack("stack_a", "changed"))] },
      areas: { area_x: [change({ areaId: "area_other" })] },
      deletedItems: EMPTY_DELETED,
    });
    expect(answer.status).toBe(400);
    expect((await full(mapId)).stacks).toEqual([stack("stack_a")]);
  });
});

describe("stamps", () => {
  it("takes lastSync from the service clock and lastInteraction from a valid body stamp, and touches the folder", async () => {
    const folderId = await rootFolder(local.service, local.session, "Tasks");
    const mapId = await newMap({ folderId });
    clock.advance(5000);
    const clientStamp = "2026-01-02T03:04:05.678Z";
    await post({ mapId, name: "Stamped", lastInteraction: clientStamp });
    expect(await stamps(mapId)).toEqual({ lastSync: clock.now().toISOString(), lastInteraction: clientStamp });

    const tree = (await call(local.service, "GET", "/api/folder/structure", { token: local.session.token })).body.data;
    const folder = tree.root.folders.find((f: { folderId: string }) => f.folderId === folderId);
    expect(folder.mostRecentInteraction).toBe(clock.now().toISOString());

    clock.advance(5000);
    await post({ mapId, name: "Stamped", lastInteraction: "not a date" });
    expect(await stamps(mapId)).toEqual({ lastSync: clock.now().toISOString(), lastInteraction: clock.now().toISOString() });
  });

  it("leaves the stamps alone on a refused request and on reads", async () => {
    const mapId = await newMap();
    const before = await stamps(mapId);
    clock.advance(5000);
    await post({ mapId, stacks: { stack_a: [] }, deletedItems: EMPTY_DELETED });
    await full(mapId);
    expect(await stamps(mapId)).toEqual(before);
  });
});

describe("GET /api/map", () => {
  it("answers a map without lists unless fields=full, version 1 when never given, and 404 for an unknown map", async () => {
    const mapId = await newMap();
    const plain = await call(local.service, "GET", `/api/map/${mapId}`, { token: local.session.token });
    expect(plain.body.data).toMatchObject({ mapId, version: 1 });
    expect(plain.body.data).not.toHaveProperty("stacks");
    expect(await call(local.service, "GET", "/api/map/nope?fields=full", { token: local.session.token })).toMatchObject({ status: 404, body: { message: expect.any(String) } });
  });

  it("stores names with quotes and SQL text verbatim", async () => {
    const name = `Robert'); DROP TABLE maps;-- "quoted"`;
    const created = await post({ name, stacks: [stack(`stack_'"`)] });
    expect((await full(created.body.data.mapId)).name).toBe(name);
    expect((await full(created.body.data.mapId)).stacks[0].stackId).toBe(`stack_'"`);
  });
});
