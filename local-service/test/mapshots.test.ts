import { describe, expect, it } from "vitest";
import { call, signUp } from "./serve.js";
import { useSignedInService } from "./signedIn.js";

const local = useSignedInService();

const PNG = Buffer.from("89504e470d0a1a0a0000000d4948445200000001000000010806000000", "hex");
const JPEG = Buffer.from("ffd8ffe000104a464946", "hex");
const PATH = "/api/snapshot/mapshot";

const record = (mapId: string, extra: Record<string, unknown> = {}) => ({
  name: "Mapshot",
  zoomLevel: 0.5,
  positions: { boxWidth: 200, boxHeight: 100, canvasPosition: { x: -600, y: -300 } },
  map_id: mapId,
  map_name: "Trip Notes",
  is_public: false,
  ...extra,
});

interface Part {
  name: string;
  value: string | Buffer;
  fileName?: string;
}

/** Sends a multipart form over real HTTP; the parts go in the order given. */
async function upload(parts: Part[], token = local.session.token) {
  const form = new FormData();
  for (const part of parts) {
    if (typeof part.value === "string" && !part.fileName) form.append(part.name, part.value);
    else form.append(part.name, new Blob([typeof part.value === "string" ? part.value : new Uint8Array(part.value)]), part.fileName ?? "picture.png");
  }
  const answer = await fetch(`${local.service.baseUrl}${PATH}`, { method: "POST", headers: { authorization: `Bearer ${token}` }, body: form });
  return { status: answer.status, body: (await answer.json()) as any };
}
const image = (bytes: Buffer = PNG): Part => ({ name: "image", value: bytes, fileName: "mapshot-Trip Notes.png" });
const data = (value: unknown): Part => ({ name: "data", value: typeof value === "string" ? value : JSON.stringify(value) });
const list = (mapId: string, token = local.session.token) => call(local.service, "GET", `${PATH}?map_id=${encodeURIComponent(mapId)}`, { token });
const blobCount = () => (local.service.db.prepare("SELECT count(*) AS n FROM blobs").get() as { n: number }).n;

let maps = 0;
const freshMapId = () => `map-${++maps}-${Date.now()}`;

describe("mapshots", () => {
  it("stores the picture and the record, lists the user's mapshots of a map in creation order, renames and deletes", async () => {
    const mapId = freshMapId();
    const first = await upload([image(), data(record(mapId))]);
    expect(first.status).toBe(200);
    const shot = first.body.data;
    expect(shot).toMatchObject({ ...record(mapId), id: shot._id });
    expect(shot.s3_url).toMatch(new RegExp(`^${local.service.baseUrl}/blobs/[0-9a-f]{32}\\.png$`));
    const picture = await fetch(shot.s3_url);
    expect(Buffer.from(await picture.arrayBuffer())).toEqual(PNG);

    const second = (await upload([image(JPEG), data(record(mapId))])).body.data;
    await upload([image(), data(record(freshMapId()))]);
    expect((await list(mapId)).body.data.map((m: { id: string }) => m.id)).toEqual([shot.id, second.id]);

    const renamed = await call(local.service, "PUT", `${PATH}/${shot.id}`, { token: local.session.token, body: { name: "" } });
    expect(renamed.body.data).toMatchObject({ id: shot.id, name: "" });

    const deleted = await call(local.service, "DELETE", `${PATH}/${shot.id}`, { token: local.session.token, body: { id: shot.id, mapId } });
    expect(deleted.status).toBe(200);
    expect((await fetch(shot.s3_url)).status).toBe(404);
    expect((await list(mapId)).body.data.map((m: { id: string }) => m.id)).toEqual([second.id]);
  });

  it("keeps each user's mapshots and maps to that user", async () => {
    const mine = await call(local.service, "POST", "/api/map", { token: local.session.token, body: { name: "Mine" } });
    const mapId = mine.body.data.mapId;
    const shot = (await upload([image(), data(record(mapId))])).body.data;
    const stranger = await signUp(local.service);
    const before = blobCount();

    expect((await list(mapId, stranger.token)).body.data).toEqual([]);
    expect((await upload([image(), data(record(mapId))], stranger.token)).status).toBe(404);
    for (const [method, body] of [["PUT", { name: "x" }], ["DELETE", undefined]] as const) {
      const answer = await call(local.service, method, `${PATH}/${shot.id}`, { token: stranger.token, body });
      const unknown = await call(local.service, method, `${PATH}/no-such-id`, { token: stranger.token, body });
      expect([answer.status, answer.body]).toEqual([unknown.status, unknown.body]);
      expect(answer.status).toBe(404);
    }
    expect(blobCount()).toBe(before);
    expect((await list(mapId)).body.data).toEqual([expect.objectContaining({ id: shot.id, name: "Mapshot" })]);
  });

  it.each([
    ["no token", () => call(local.service, "GET", `${PATH}?map_id=x`), 401],
    ["no map_id", () => call(local.service, "GET", PATH, { token: local.session.token }), 400],
    ["a name that is no text", () => call(local.service, "PUT", `${PATH}/x`, { token: local.session.token, body: { name: 5 } }), 400],
  ])("refuses a request with %s", async (_case, send, status) => {
    const answer = await send();
    expect(answer.status).toBe(status);
    expect(answer.body).toEqual({ message: expect.any(String) });
  });

  const deep = (levels: number): unknown => (levels === 0 ? 1 : { a: deep(levels - 1) });
  it.each<[string, () => Part[], number]>([
    ["the image part missing", () => [data(record("m"))], 400],
    ["an empty image", () => [image(Buffer.alloc(0)), data(record("m"))], 400],
    ["a GIF", () => [image(Buffer.from("GIF89a\x01\x00\x01\x00", "latin1")), data(record("m"))], 400],
    ["an SVG", () => [image(Buffer.from("<svg xmlns='http://www.w3.org/2000/svg'/>")), data(record("m"))], 400],
    ["a picture over 20 MB", () => [image(Buffer.concat([PNG, Buffer.alloc(20 * 1024 * 1024)])), data(record("m"))], 413],
    ["the data part missing", () => [image()], 400],
    ["data that is not JSON", () => [image(), data("{not json")], 400],
    ["data nested deeper than 128", () => [image(), data({ ...record("m"), extra: deep(130) })], 400],
    ["a zoomLevel that is no number", () => [image(), data(record("m", { zoomLevel: "0.5" }))], 400],
    ["a position that is not finite", () => [image(), data(`${JSON.stringify(record("m")).slice(0, -1)},"zoomLevel":1e999}`)], 400],
    ["a box size that is no number", () => [image(), data(record("m", { positions: { boxWidth: null, boxHeight: 1, canvasPosition: { x: 0, y: 0 } } }))], 400],
    ["an empty map_id", () => [image(), data(record(""))], 400],
    ["a map_id of 129 characters", () => [image(), data(record("m".repeat(129)))], 400],
    ["an unexpected part", () => [image(), data(record("m")), { name: "other", value: "x" }], 400],
  ])("refuses an upload with %s and writes nothing", async (_case, parts, status) => {
    const before = blobCount();
    const shots = (local.service.db.prepare("SELECT count(*) AS n FROM mapshots").get() as { n: number }).n;
    const answer = await upload(parts());
    expect([answer.status, typeof answer.body.message]).toEqual([status, "string"]);
    expect(blobCount()).toBe(before);
    expect((local.service.db.prepare("SELECT count(*) AS n FROM mapshots").get() as { n: number }).n).toBe(shots);
  });

  it("refuses an upload that is not a multipart form", async () => {
    const answer = await call(local.service, "POST", PATH, { token: local.session.token, body: record("m") });
    expect(answer).toMatchObject({ status: 400, body: { message: "A mapshot is uploaded as a multipart form" } });
  });
});
