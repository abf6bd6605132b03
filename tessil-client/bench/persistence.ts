/**
 * Measures the map stores' IndexedDB persistence in headless Chromium (not a test):
 *   1. one content flush (stringify + write) of a map of 2,000 stacks and 5,000 text items;
 *   2. page start to both ready flags with 200 stored maps totalling about 50 MB.
 * Run: `npx vite-node bench/persistence.ts`.
 */
import { openBrowser } from "../e2e/harness/browser";
import { withPageModule } from "../e2e/harness/modules";
import { startDevServer } from "../e2e/harness/servers";

type MapStore = typeof import("../src/stores/mapStore");

const report = (label: string, ms: number, target: number) =>
  console.log(`${label}: ${ms.toFixed(1)} ms (target < ${target} ms) ${ms < target ? "ok" : "OVER TARGET"}`);

/** Page-side: a map content of `stacks` stacks holding `items` notes in all. */
function buildContent(stacks: number, items: number) {
  const note = (i: number) => ({
    itemId: `item_${i}:STACK-Default`,
    type: "Note",
    role: "Default",
    connections: [],
    position: { x: 0, y: 0 },
    lastInteraction: new Date(),
    delete: false,
    newNote: false,
    style: { customWidth: 250, fontSize: 14, border: { thickness: "_2", color: "#3050d6" } },
    content: {
      slateContent: [
        { type: "Paragraph", children: [{ text: `Note ${i}: ` + "a line of text in a note on the map. ".repeat(8) }] },
        { type: "Paragraph", children: [{ text: "a second paragraph ".repeat(10) }] },
      ],
      textContent: `Note ${i}`,
    },
  });
  return {
    stacks: Array.from({ length: stacks }, (_, s) => ({
      stackId: `stack_${s}`,
      name: "STACK",
      position: { x: s * 10, y: s * 5 },
      isContainedInArea: "none",
      isTitleNote: false,
      lastInteraction: new Date(),
      items: Array.from({ length: Math.floor(items / stacks) + (s < items % stacks ? 1 : 0) }, (_, k) => note(s * 10 + k)),
    })),
    areas: [],
    connections: [],
    previews: [],
  };
}

async function main() {
  const { url, server } = await startDevServer();
  const browser = await openBrowser();
  const { page } = browser;
  try {
    await page.goto(url);
    await withPageModule(page, "/src/stores/mapStore.ts", () => null).catch(() => page.waitForLoadState());
    await page.waitForLoadState("networkidle");

    const flush = await withPageModule(
      page,
      "/src/stores/mapStore.ts",
      async (store: MapStore, build: string) => {
        await store.mapStoresReady;
        const content = (0, eval)(`(${build})`)(2000, 5000);
        store.updateCmcsAndCmssWithLoadedMapData("big", { mapId: "big", name: "Big", ...content });
        await new Promise((r) => setTimeout(r, 0));
        await store.flushMapStores();
        // Imported by the page itself (this function runs there, outside the bench's bundle).
        const load = (0, eval)("(path) => import(path)") as (path: string) => Promise<typeof import("../src/stores/entityValues")>;
        const { setField } = await load("/src/stores/entityValues.ts");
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
      buildContent.toString(),
    );
    console.log(`map record: ${(flush.bytes / 1e6).toFixed(1)} MB of JSON`);
    report("one content flush (stringify + write)", flush.median, 150);

    // 200 stored maps of about 250 kB each, written straight into the database.
    await withPageModule(
      page,
      "/src/stores/persistence/idbTextStore.ts",
      async (mod: typeof import("../src/stores/persistence/idbTextStore"), build: string) => {
        const content = JSON.stringify({ value: (0, eval)(`(${build})`)(100, 250) });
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
      buildContent.toString(),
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
