import { describe, expect, it } from "vitest";
import { call, signUp } from "./serve.js";
import { useSignedInService } from "./signedIn.js";

const local = useSignedInService();

const PNG = Buffer.from("89504e470d0a1a0a0000000d4948445200000001000000010806000000", "hex");
const PATH = "/api/mapshot/sequence";

/** Uploads a mapshot as the client does; `sequence` places it into one. */
async function upload(mapId: string, extra: Record<string, unknown> = {}, token = local.session.token) {
  const form = new FormData();
  form.append("image", new Blob([new Uint8Array(PNG)]), "mapshot.png");
  form.append("data", JSON.stringify({ name: "Mapshot", zoomLevel: 1, positions: { boxWidth: 10, boxHeight: 10, canvasPosition: { x: 0, y: 0 } }, map_id: mapId, map_name: "Plan", is_public: false, ...extra }));
  const answer = await fetch(`${local.service.baseUrl}/api/snapshot/mapshot`, { method: "POST", headers: { authorization: `Bearer ${token}` }, body: form });
  return { status: answer.status, body: (await answer.json()) as any };
}
const shots = async (n: number, token = local.session.token): Promise<string[]> => {
  const ids: string[] = [];
  for (let i = 0; i < n; i++) ids.push((await upload("map-a", {}, token)).body.data.id);
  return ids;
};
const send = (method: string, path: string, body?: unknown, token = local.session.token) => call(local.service, method, path, { token, body });
/** The steps of an answer as [mapshot id, position]; positions must be the indexes. */
const steps = (sequence: { mapshots: { mapshot_id: { id: string }; position: number }[] }) => sequence.mapshots.map((step) => step.mapshot_id.id);
const positionsAreIndexes = (sequence: { mapshots: { position: number }[] }) => sequence.mapshots.every((step, index) => step.position === index);
const countRows = (table: string) => (local.service.db.prepare(`SELECT count(*) AS n FROM ${table}`).get() as { n: number }).n;
const create = async (ids: (string | undefined)[], name = "Tour") => (await send("POST", PATH, { name, mapshots: ids.map((mapshot_id) => ({ mapshot_id })) })).body.data;

describe("mapshot sequences", () => {
  it("creates, lists, reads, renames, adds, removes, reorders and deletes, serving whole mapshots in step order", async () => {
    const [a, b, c, d] = await shots(4);
    const created = (await send("POST", PATH, { name: "Tour", mapshots: [{ mapshot_id: a, position: 2 }, { mapshot_id: b, position: 0 }, { mapshot_id: c, position: 1 }] })).body.data;
    expect(steps(created)).toEqual([b, c, a]);
    expect(created.mapshots[0].mapshot_id).toMatchObject({ id: b, map_id: "map-a", map_name: "Plan", s3_url: expect.stringMatching(/\/blobs\//) });
    expect(created).toMatchObject({ id: created._id, name: "Tour", is_public: false, __v: 0 });

    const unordered = await create([c, a]);
    expect(steps(unordered)).toEqual([c, a]);
    expect((await send("GET", PATH)).body.data.map((s: { id: string }) => s.id)).toEqual([created.id, unordered.id]);
    expect((await send("GET", `${PATH}/${created.id}`)).body.data).toEqual(created);

    const renamed = (await send("POST", `${PATH}/${created.id}`, { name: "" })).body.data;
    expect([renamed.name, steps(renamed)]).toEqual(["", [b, c, a]]);
    const added = (await send("POST", `${PATH}/${created.id}`, { mapshot_ids: [d, a] })).body.data;
    expect(steps(added)).toEqual([b, c, a, d, a]);

    const removed = (await send("DELETE", `${PATH}/${created.id}/mapshot/${c}`, { sequenceId: "other", mapshotId: "other" })).body.data;
    expect(steps(removed)).toEqual([b, a, d, a]);
    const stepIds = Object.fromEntries(removed.mapshots.map((step: { _id: string; mapshot_id: { id: string } }) => [step.mapshot_id.id + step._id, step._id]));

    const order = [a, a, d, b].map((mapshot_id, position) => ({ mapshot_id, position }));
    const reordered = await send("PATCH", `${PATH}/${created.id}/reorder`, { id: unordered.id, mapshots: order });
    expect(steps(reordered.body.data)).toEqual([a, a, d, b]);
    // Each step keeps its own id through a reorder.
    expect(reordered.body.data.mapshots.map((step: { _id: string; mapshot_id: { id: string } }) => stepIds[step.mapshot_id.id + step._id])).not.toContain(undefined);
    for (const sequence of [created, renamed, added, removed, reordered.body.data]) expect(positionsAreIndexes(sequence)).toBe(true);

    // A JSON body on DELETE is parsed and the path's id wins over it.
    const deleted = await call(local.service, "DELETE", `${PATH}/${created.id}`, { token: local.session.token, body: { sequenceId: unordered.id } });
    expect([deleted.status, deleted.body.data.id]).toEqual([200, created.id]);
    expect((await send("GET", PATH)).body.data.map((s: { id: string }) => s.id)).toEqual([unordered.id]);
  });

  it("places an uploaded mapshot at the step index, held to 0..n, and answers the sequence", async () => {
    const [a, b] = await shots(2);
    const sequence = await create([a, b]);
    const cases: [number, number][] = [[1, 1], [0, 0], [99, 4]];
    let expected = [a, b];
    for (const [position, landsAt] of cases) {
      const answer = await upload("map-b", { sequence: { id: sequence.id, position } });
      expect(answer.status).toBe(200);
      expected = [...expected.slice(0, landsAt), answer.body.data.id, ...expected.slice(landsAt)];
      expect(steps(answer.body.sequence)).toEqual(expected);
      expect(positionsAreIndexes(answer.body.sequence)).toBe(true);
    }
    expect((await upload("map-b")).body.sequence).toBeUndefined();
  });

  it("takes a deleted mapshot out of every sequence, closing the gaps", async () => {
    const [a, b, c] = await shots(3);
    const one = await create([a, b, c]);
    const two = await create([b, a, b]);
    expect((await send("DELETE", `/api/snapshot/mapshot/${b}`)).status).toBe(200);
    const [first, second] = [(await send("GET", `${PATH}/${one.id}`)).body.data, (await send("GET", `${PATH}/${two.id}`)).body.data];
    expect([steps(first), steps(second)]).toEqual([[a, c], [a]]);
    expect(positionsAreIndexes(first) && positionsAreIndexes(second)).toBe(true);
  });

  it("answers another user's sequences and mapshots exactly as unknown ones and changes nothing", async () => {
    const [mine] = await shots(1);
    const sequence = await create([mine!]);
    const stranger = await signUp(local.service);
    const [theirs] = await shots(1, stranger.token);
    const before = (await send("GET", `${PATH}/${sequence.id}`)).body;
    const strangerCases: [string, string, unknown][] = [
      ["GET", `${PATH}/%s`, undefined],
      ["POST", `${PATH}/%s`, { name: "x" }],
      ["DELETE", `${PATH}/%s`, undefined],
      ["DELETE", `${PATH}/%s/mapshot/${mine}`, undefined],
      ["PATCH", `${PATH}/%s/reorder`, { mapshots: [{ mapshot_id: mine, position: 0 }] }],
    ];
    for (const [method, path, body] of strangerCases) {
      const foreign = await send(method, path.replace("%s", sequence.id), body, stranger.token);
      const unknown = await send(method, path.replace("%s", "no-such-id"), body, stranger.token);
      expect([foreign.status, foreign.body]).toEqual([404, unknown.body]);
    }
    expect((await send("GET", PATH, undefined, stranger.token)).body.data).toEqual([]);
    // Naming another user's mapshot (its picture and map name would show) is refused.
    const sequencesBefore = countRows("mapshot_sequences");
    for (const [method, path, body] of [
      ["POST", PATH, { name: "x", mapshots: [{ mapshot_id: theirs }] }],
      ["POST", `${PATH}/${sequence.id}`, { mapshot_ids: [theirs] }],
    ] as const) {
      expect((await send(method, path, body)).status).toBe(404);
    }
    const shotsBefore = countRows("mapshots");
    expect((await upload("map-a", { sequence: { id: sequence.id, position: 0 } }, stranger.token)).status).toBe(404);
    expect([countRows("mapshots"), countRows("mapshot_sequences")]).toEqual([shotsBefore, sequencesBefore]);
    expect((await send("GET", `${PATH}/${sequence.id}`)).body).toEqual(before);
  });

  it.each<[string, string, string, unknown, number]>([
    ["no token", "GET", PATH, undefined, 401],
    ["a name that is no text", "POST", PATH, { name: 5, mapshots: [] }, 400],
    ["mapshots that are no list", "POST", PATH, { name: "x", mapshots: {} }, 400],
    ["a step without a mapshot id", "POST", PATH, { name: "x", mapshots: [{ position: 0 }] }, 400],
    ["a position that is not whole", "POST", PATH, { name: "x", mapshots: [{ mapshot_id: "%a", position: 1.5 }] }, 400],
    ["a negative position", "POST", PATH, { name: "x", mapshots: [{ mapshot_id: "%a", position: -1 }] }, 400],
    ["an unknown mapshot", "POST", PATH, { name: "x", mapshots: [{ mapshot_id: "nope" }] }, 404],
    ["mapshot_ids that are no list", "POST", `${PATH}/%s`, { mapshot_ids: "%a" }, 400],
    ["neither name nor mapshot_ids", "POST", `${PATH}/%s`, {}, 400],
    ["a renaming name that is no text", "POST", `${PATH}/%s`, { name: null }, 400],
    ["a reorder that leaves a step out", "PATCH", `${PATH}/%s/reorder`, { mapshots: [{ mapshot_id: "%a", position: 0 }] }, 400],
    ["a reorder that names a step twice", "PATCH", `${PATH}/%s/reorder`, { mapshots: [{ mapshot_id: "%a", position: 0 }, { mapshot_id: "%a", position: 1 }] }, 400],
    ["a reorder without positions", "PATCH", `${PATH}/%s/reorder`, { mapshots: [{ mapshot_id: "%a" }, { mapshot_id: "%b" }] }, 400],
    ["a reorder naming an unknown mapshot", "PATCH", `${PATH}/%s/reorder`, { mapshots: [{ mapshot_id: "%a", position: 0 }, { mapshot_id: "nope", position: 1 }] }, 404],
    ["removing a mapshot the sequence does not hold", "DELETE", `${PATH}/%s/mapshot/nope`, undefined, 404],
    ["a body nested deeper than 128", "POST", PATH, JSON.parse(`${"[".repeat(130)}${"]".repeat(130)}`), 400],
  ])("refuses %s with {message} and writes nothing", async (_case, method, path, body, status) => {
    const [a, b] = await shots(2);
    const sequence = await create([a!, b!]);
    const fill = (value: unknown) => JSON.parse(JSON.stringify(value ?? null).replaceAll("%a", a!).replaceAll("%b", b!).replaceAll("%s", sequence.id)) ?? undefined;
    const before = [(await send("GET", PATH)).body, countRows("mapshot_sequence_steps")];
    const answer = await call(local.service, method, fill(path), { token: status === 401 ? undefined : local.session.token, body: fill(body) });
    expect([answer.status, answer.body]).toEqual([status, { message: expect.any(String) }]);
    expect([(await send("GET", PATH)).body, countRows("mapshot_sequence_steps")]).toEqual(before);
  });

  it.each([
    ["a sequence that is not an object", "s"],
    ["a position that is not whole", { id: "%s", position: 0.5 }],
  ])("refuses an upload with %s and stores nothing", async (_case, sequence) => {
    const [a] = await shots(1);
    const target = await create([a!]);
    const before = countRows("mapshots");
    const answer = await upload("map-a", { sequence: JSON.parse(JSON.stringify(sequence).replace("%s", target.id)) });
    expect([answer.status, typeof answer.body.message, countRows("mapshots")]).toEqual([400, "string", before]);
  });
});
