/**
 * Measures map synchronisation in headless Chromium against the local service (not a test):
 *   1. on a map of 5,000 entities, the bytes of the save after moving one stack, and the bytes
 *      read again afterwards (every cached read is invalidated by a save);
 *   2. a pass that decides to rest: time from the stamp answer to `idle` (no rendering).
 * Run: `npx vite-node bench/map-sync.ts`.
 */
import { withPageModule } from "../e2e/harness/modules";
import { startDevServer, startLocalService } from "../e2e/harness/servers";
import { openServiceMap } from "../e2e/support/serviceMap";
import * as mapFixture from "../src/test/mapFixture";

type MapStore = typeof import("../src/stores/mapStore");
type SyncBench = typeof import("./support/syncPage");
const ENTITIES = 5000;
const PASSES = 20;

const stack = (i: number) => mapFixture.asStored({ ...mapFixture.stack(`stack_${i}`, [], (i % 100) * 260, Math.floor(i / 100) * 120), lastInteraction: new Date() });

async function main() {
  const dev = await startDevServer();
  const service = await startLocalService([dev.url]);
  const { browser, page, mapId } = await openServiceMap({
    appUrl: dev.url,
    serviceUrl: service.url,
    map: { name: "Bench", stacks: Array.from({ length: ENTITIES }, (_, i) => stack(i)), areas: [], previews: [], connections: [] },
    shown: "[data-testid=map-view]",
    timeout: 60_000,
  });
  try {
    let saveBytes = -1;
    let rereadBytes = 0;
    let saved = false;
    page.on("request", (request) => {
      if (request.method() === "POST" && new URL(request.url()).pathname === "/api/map") {
        saveBytes = Buffer.byteLength(request.postData() ?? "");
        saved = true;
      }
    });
    page.on("response", async (response) => {
      if (!saved || response.request().method() !== "GET" || !response.url().startsWith(service.url)) return;
      rereadBytes += (await response.body().catch(() => Buffer.alloc(0))).length;
    });
    await withPageModule(page, "/src/stores/mapStore.ts", (store: MapStore, id: string) => {
      store.currentMapContentStore[id]!.value.stacks[7]!.position = { x: 1, y: 2 };
    }, mapId);
    await page.evaluate(() => {
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await page.waitForResponse((r) => r.request().method() === "POST" && r.url().endsWith("/api/map"), { timeout: 60_000 });
    await page.waitForTimeout(3000);
    console.log(`save after moving one stack of ${ENTITIES}: ${(saveBytes / 1024).toFixed(2)} KiB (target < 10 KiB) ${saveBytes < 10 * 1024 ? "ok" : "OVER TARGET"}`);
    console.log(`read again after that save (every read invalidated): ${(rereadBytes / 1024).toFixed(1)} KiB`);

    // A pass that rests: the stamps equal the local pair, so only the comparison runs.
    const ms = await withPageModule(page, "/bench/support/syncPage.ts", (bench: SyncBench, arg: { id: string; passes: number }) =>
      bench.measureIdlePasses(arg.id, arg.passes), { id: mapId, passes: PASSES });
    console.log(`pass deciding IDLE, stamp answer to idle (median of ${PASSES}): ${ms.toFixed(2)} ms (target < 50 ms) ${ms < 50 ? "ok" : "OVER TARGET"}`);
  } finally {
    await browser.close();
    await service.stop();
    await dev.server.close();
  }
}

void main().catch((error: unknown) => {
  console.error(error);
  process.exitCode = 1;
});
