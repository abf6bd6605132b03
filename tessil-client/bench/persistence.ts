/**
 * Measures the map stores' IndexedDB persistence in headless Chromium (not a test):
 *   1. one content flush (stringify + write) of a map of 2,000 stacks and 5,000 text items;
 *   2. page start to both ready flags with 200 stored maps totalling about 50 MB.
 * Run: `npx vite-node bench/persistence.ts`.
 */
import { openBrowser } from "../e2e/harness/browser";
import { openModulePage, withPageModule } from "../e2e/harness/modules";
import { startDevServer } from "../e2e/harness/servers";

type MapStore = typeof import("../src/stores/mapStore");

const report = (label: string, ms: number, target: number) =>
  console.log(`${label}: ${ms.toFixed(1)} ms (target < ${target} ms) ${ms < target ? "ok" : "OVER TARGET"}`);

type ContentPage = typeof import("./support/persistencePage");
const CONTENT_PAGE = "/bench/support/persistencePage.ts";

/** Page-side: imports a module of the dev server (the function runs there, outside the bench's bundle). */
const PAGE_IMPORT = "(path) => import(path)";

async function main() {
  const { url, server } = await startDevServer();
  const browser = await openBrowser();
  const { page } = browser;
  try {
    await openModulePage(page, `${url}/splash.html`, "/src/stores/mapStore.ts");

    const flush = await withPageModule(
      page,
      "/src/stores/mapStore.ts",
      async (store: MapStore, arg: { importer: string; contentPage: string }) => {
        await store.mapStoresReady;
        const load = (0, eval)(arg.importer) as (path: string) => Promise<unknown>;
        const { buildContent } = (await load(arg.contentPage)) as ContentPage;
        const content = buildContent(2000, 5000);
        store.updateCmcsAndCmssWithLoadedMapData("big", { mapId: "big", name: "Big", ...content });
        await new Promise((r) => setTimeout(r, 0));
        await store.flushMapStores();
        const { setField } = (await load("/src/stores/entityValues.ts")) as typeof import("../src/stores/entityValues");
        const times: number[] = [];
        for (let i = 0; i < 7; i++) {
          const stack = store.currentMapContentStore.big!.value.stacks[i]!;
          setField(stack, "position", { ...stack.position, x: stack.position.x + 1 });
          await new Promise((r) => setTimeout(r, 0));
          const start = performance.now();
          await store.flushMapStores();
          times.push(performance.now() - start);
        }
        const bytes = JSON.stringify(store.currentMapContentStore.big).length;
        return { median: times.sort((a, b) => a - b)[3]!, bytes };
      },
      { importer: PAGE_IMPORT, contentPage: CONTENT_PAGE },
    );
    console.log(`map record: ${(flush.bytes / 1e6).toFixed(1)} MB of JSON`);
    report("one content flush (stringify + write)", flush.median, 150);

    // 200 stored maps of about 250 kB each, written straight into the database.
    await withPageModule(
      page,
      "/src/stores/persistence/idbTextStore.ts",
      async (mod: typeof import("../src/stores/persistence/idbTextStore"), arg: { importer: string; contentPage: string }) => {
        const load = (0, eval)(arg.importer) as (path: string) => Promise<unknown>;
        const { buildContent } = (await load(arg.contentPage)) as ContentPage;
        const content = JSON.stringify({ value: buildContent(100, 250) });
        const contentDb = new mod.IdbTextStore("currentMapContentDB", "currentMapContentStore");
        const stateDb = new mod.IdbTextStore("currentMapStateDB", "currentMapStateStore");
        for (let batch = 0; batch < 200; batch += 20) {
          const contents = new Map<string, string>();
          const states = new Map<string, string>();
          for (let i = batch; i < batch + 20; i++) {
            contents.set(`currentMapContentStore-map-${i}`, content);
            states.set(`currentMapStateStore-map-${i}`, JSON.stringify({ mapId: `map-${i}`, name: `Map ${i}`, selected: [] }));
          }
          await contentDb.write(contents);
          await stateDb.write(states);
        }
      },
      { importer: PAGE_IMPORT, contentPage: CONTENT_PAGE },
    );
    const starts: { total: number; restore: number; open: number }[] = [];
    for (let run = 0; run < 3; run++) {
      await page.reload();
      await page.waitForLoadState("networkidle");
      starts.push(
        await withPageModule(page, "/src/stores/mapStore.ts", async (store: MapStore) => {
          const importedAt = performance.now();
          await store.mapStoresReady;
          const readyAt = performance.now();
          store.ensureMapContent("map-7");
          const open = performance.now() - readyAt;
          return { total: readyAt, restore: readyAt - importedAt, open };
        }),
      );
    }
    const best = starts.sort((a, b) => a.total - b.total)[1]!;
    console.log(`bringing one restored 250 kB map into the store: ${best.open.toFixed(1)} ms`);
    report("restore of 200 maps (~50 MB) to both ready flags", best.restore, 2000);
    report("page start to both ready flags (dev server, unbundled modules)", best.total, 2000);
  } finally {
    await browser.close();
    await server.close();
  }
}

void main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
