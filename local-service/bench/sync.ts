/**
 * Times the synchronisation of offline dashboard edits over real HTTP and prints the median:
 *   npx tsx bench/sync.ts
 * One "PUT /api/folder/syncFoldersAndMaps" of 1,000 records (500 folder and 500 map renames
 * and quick-access changes), each round with new values so every record is applied.
 */
import { performance } from "node:perf_hooks";
import { call, signUp, startTestService } from "../test/serve.js";

const ROUNDS = 15;
const TARGET_MS = 200;

async function main(): Promise<void> {
  const service = await startTestService({ accessTtlSeconds: 3600 });
  try {
    const { token } = await signUp(service);
    const folderIds: string[] = [];
    const mapIds: string[] = [];
    for (let i = 0; i < 500; i++) {
      const answer = await call(service, "POST", "/api/folder", { token, body: { name: `Folder ${i}`, icon: { name: "📁", type: "emoji", color: "" } } });
      folderIds.push(answer.body.data.folderId);
    }
    for (let i = 0; i < 500; i++) {
      const answer = await call(service, "POST", `/api/folder/${folderIds[i % 50]}/map`, { token, body: { name: `Map ${i}` } });
      mapIds.push(answer.body.data.mapId);
    }
    const body = (round: number) => ({
      folders: folderIds.map((folderId, i) => ({ folderId, name: `Folder ${i} renamed ${round}`, isInQuickAccess: round % 2 === 0 })),
      maps: mapIds.map((mapId, i) => ({ mapId, name: `Map ${i} renamed ${round}`, isInQuickAccess: round % 2 === 1 })),
    });
    const times: number[] = [];
    for (let round = -1; round < ROUNDS; round++) {
      const start = performance.now();
      const answer = await call(service, "PUT", "/api/folder/syncFoldersAndMaps", { token, body: body(round) });
      const elapsed = performance.now() - start;
      if (answer.status !== 200) throw new Error(`the sync answered ${answer.status}`);
      if (round >= 0) times.push(elapsed); // round -1 warms up
    }
    times.sort((a, b) => a - b);
    const middle = times[Math.floor(times.length / 2)]!;
    console.log(`PUT /api/folder/syncFoldersAndMaps of 1,000 records: median ${middle.toFixed(1)} ms (target < ${TARGET_MS} ms, ${ROUNDS} rounds)${middle < TARGET_MS ? "" : "  ← over target"}`);
  } finally {
    await service.close();
  }
}

main().catch((error: unknown) => {
  console.error(error);
  process.exit(1);
});
