/**
 * Times the service's heavy requests over real HTTP and prints the medians:
 *   npm run bench
 * A map of 5,000 entities (4,000 stacks of two notes, 500 areas, 400 connections, 100 previews):
 * read whole, and saved with one changed stack; a tree of 2,000 maps in 300 folders; a 5 MB
 * mapshot upload; 20 mapshot sequences of 100 steps read whole, and one reordered.
 */
import { performance } from "node:perf_hooks";
import { call, signUp, startTestService, type Session, type TestService } from "../test/serve.js";

const ROUNDS = 30;

const note = (stackId: string, n: number) => ({
  itemId: `item_${stackId.slice(6)}-${n}:STACK-Default`,
  type: "Note",
  role: "Default",
  position: { x: 0, y: 0 },
  lastInteraction: "2026-03-01T10:00:00.000Z",
  delete: false,
  newNote: false,
  style: { customWidth: 250, fillColor: "#1f2937", textColor: "#ffffff", border: { thickness: "_1", color: "#444444" } },
  content: {
    slateContent: [{ type: "Paragraph", children: [{ text: `Note ${n} of ${stackId}: a line of ordinary length for a note.` }] }],
    textContent: `Note ${n} of ${stackId}: a line of ordinary length for a note.`,
  },
});
const stack = (i: number, version = 0) => {
  const stackId = `stack_${String(i).padStart(8, "0")}-0000-4000-8000-000000000000`;
  return { stackId, name: "STACK", isContainedInArea: "none", position: { x: i * 10, y: version }, lastInteraction: "2026-03-01T10:00:00.000Z", delete: false, items: [note(stackId, 1), note(stackId, 2)] };
};
const bigMap = () => ({
  name: "Benchmark map",
  canvas: { CanvasTransform: "matrix(1, 0, 0, 1, 0, 0)" },
  stacks: Array.from({ length: 4000 }, (_, i) => stack(i)),
  areas: Array.from({ length: 500 }, (_, i) => ({ areaId: `area_${i}`, name: "AREA", position: { x: i, y: i }, size: { width: 400, height: 400 }, titleNote: null, stamps: [], style: {}, encompassingStacks: [`stack_${i}`], isAreaAndStack: false, lastInteraction: "2026-03-01T10:00:00.000Z" })),
  connections: Array.from({ length: 400 }, (_, i) => ({ connectionId: `connection_${i}`, name: "CONNECTION", type: "arrow", from: { nodeId: `item_${i}`, parentID: `stack_${i}`, nodeType: "STACK", pointing: true }, to: { nodeId: `area_${i}`, parentID: `area_${i}`, nodeType: "AREA" }, lastInteraction: "2026-03-01T10:00:00.000Z" })),
  previews: Array.from({ length: 100 }, (_, i) => ({ previewId: `preview_${i}`, name: "PREVIEW", type: "Web Page", content: { type: "Web Page", link: "https://example.org/", title: "Example" }, size: { width: 514, height: 321 }, position: { x: i, y: i }, scrollPosition: { x: 0, y: 0 }, connections: [], lastInteraction: "2026-03-01T10:00:00.000Z" })),
});

async function median(label: string, target: number, run: (round: number) => Promise<void>): Promise<void> {
  await run(-1); // warm-up
  const times: number[] = [];
  for (let round = 0; round < ROUNDS; round++) {
    const start = performance.now();
    await run(round);
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  const middle = times[Math.floor(times.length / 2)]!;
  console.log(`${label}: median ${middle.toFixed(1)} ms (target < ${target} ms, ${ROUNDS} rounds)${middle < target ? "" : "  ← over target"}`);
}

async function expectOk(answer: Promise<{ status: number }>): Promise<void> {
  const { status } = await answer;
  if (status !== 200) throw new Error(`request answered ${status}`);
}

async function main(): Promise<void> {
  const service: TestService = await startTestService({ accessTtlSeconds: 3600 });
  try {
    const session: Session = await signUp(service);
    const token = session.token;
    const created = await call(service, "POST", "/api/map", { token, body: bigMap() });
    const mapId: string = created.body.data.mapId;
    const bytes = JSON.stringify(created.body).length;
    console.log(`map of 5,000 entities: ${(bytes / 1024 / 1024).toFixed(1)} MB of JSON`);

    await median("GET /api/map/:id?fields=full", 300, () => expectOk(call(service, "GET", `/api/map/${mapId}?fields=full`, { token })));
    await median("POST /api/map saving one changed stack", 50, (round) => {
      const changed = stack(1234, round + 2);
      return expectOk(
        call(service, "POST", "/api/map", {
          token,
          body: {
            name: "Benchmark map",
            canvas: { CanvasTransform: "matrix(1, 0, 0, 1, 0, 0)" },
            lastInteraction: new Date().toISOString(),
            mapId,
            version: 1,
            stacks: { [changed.stackId]: [{ changeId: changed.stackId, data: changed, changeType: "set" }] },
            areas: {},
            connections: {},
            previews: {},
            deletedItems: { stacks: [], areas: [], previews: [], connections: [] },
            isNew: false,
          },
        }),
      );
    });

    const tree = await signUp(service);
    const folders: string[] = [];
    for (let i = 0; i < 300; i++) {
      const parent = i < 50 ? undefined : folders[i % 50];
      const answer = await call(service, "POST", "/api/folder", { token: tree.token, body: { name: `Folder ${i}`, icon: { name: "📁", type: "emoji", color: "" }, parentFolderId: parent } });
      folders.push(answer.body.data.folderId);
    }
    for (let i = 0; i < 2000; i++) {
      await call(service, "POST", `/api/folder/${folders[i % 300]}/map`, { token: tree.token, body: { name: `Map ${i}`, icon: { name: "🗺", type: "emoji", color: "" } } });
    }
    // A mapshot upload of a 5 MB PNG as the client sends it: a multipart form, picture first.
    const picture = new Uint8Array(5 * 1024 * 1024);
    picture.set([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    const record = JSON.stringify({ name: "Mapshot", zoomLevel: 1, positions: { boxWidth: 1920, boxHeight: 1080, canvasPosition: { x: 0, y: 0 } }, map_id: mapId, map_name: "Benchmark map", is_public: false });
    await median("POST /api/snapshot/mapshot (multipart, 5 MB PNG)", 300, async () => {
      const form = new FormData();
      form.append("image", new Blob([picture], { type: "image/png" }), "mapshot-Benchmark map.png");
      form.append("data", record);
      const answer = await fetch(`${service.baseUrl}/api/snapshot/mapshot`, { method: "POST", headers: { authorization: `Bearer ${token}` }, body: form });
      if (answer.status !== 200) throw new Error(`upload failed: ${answer.status} ${await answer.text()}`);
    });

    await median("GET /api/folder/structure (2,000 maps, 300 folders)", 100, () => expectOk(call(service, "GET", "/api/folder/structure", { token: tree.token })));

    // Mapshot sequences: 20 sequences of 100 steps each over 100 small mapshots of one user.
    const shooter = await signUp(service);
    const small = Buffer.from("89504e470d0a1a0a0000000d4948445200000001000000010806000000", "hex");
    const shotIds: string[] = [];
    for (let i = 0; i < 100; i++) {
      const form = new FormData();
      form.append("image", new Blob([new Uint8Array(small)], { type: "image/png" }), "mapshot.png");
      form.append("data", JSON.stringify({ name: `Mapshot ${i}`, zoomLevel: 1, positions: { boxWidth: 10, boxHeight: 10, canvasPosition: { x: i, y: i } }, map_id: "sequence-bench-map", map_name: "Benchmark map", is_public: false }));
      const answer = await fetch(`${service.baseUrl}/api/snapshot/mapshot`, { method: "POST", headers: { authorization: `Bearer ${shooter.token}` }, body: form });
      shotIds.push(((await answer.json()) as { data: { id: string } }).data.id);
    }
    const sequenceIds: string[] = [];
    for (let i = 0; i < 20; i++) {
      const answer = await call(service, "POST", "/api/mapshot/sequence", { token: shooter.token, body: { name: `Sequence ${i}`, mapshots: shotIds.map((mapshot_id) => ({ mapshot_id })) } });
      sequenceIds.push(answer.body.data.id);
    }
    await median("GET /api/mapshot/sequence (20 sequences of 100 populated steps)", 50, () => expectOk(call(service, "GET", "/api/mapshot/sequence", { token: shooter.token })));
    await median("PATCH /api/mapshot/sequence/:id/reorder (100 steps)", 20, (round) => {
      const order = round % 2 === 0 ? [...shotIds].reverse() : shotIds;
      return expectOk(call(service, "PATCH", `/api/mapshot/sequence/${sequenceIds[0]}/reorder`, { token: shooter.token, body: { mapshots: order.map((mapshot_id, position) => ({ mapshot_id, position })) } }));
    });
  } finally {
    await service.close();
  }
}

main().catch((error: unknown) => {
  console.error(error);
  process.exit(1);
});
