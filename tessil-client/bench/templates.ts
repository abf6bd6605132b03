/**
 * Measures templates in headless Chromium (not a test): placing a large template at the
 * pointer as one undo step, and opening the templates dialog on a long list. The copy path
 * underneath placing is the one `bench/copy.bench.ts` measures.
 * Run: `npx vite-node bench/templates.ts`.
 */
import { openBrowser } from "../e2e/harness/browser";
import { openModulePage, withPageModule } from "../e2e/harness/modules";
import { startDevServer } from "../e2e/harness/servers";

type Modules = typeof import("../e2e/fixtures/templatesModules");
const MODULES = "/e2e/fixtures/templatesModules.tsx";
const TARGETS = { apply: 200, dialog: 300 };
const RUNS = 5;

async function main() {
  const { url, server } = await startDevServer();
  const browser = await openBrowser();
  const { page } = browser;
  try {
    await openModulePage(page, url, MODULES);
    const times = await withPageModule(page, MODULES, async (m: Modules, runs: number) => {
      const MAP = "bench";
      const frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
      await m.mapStore.mapStoresReady;
      m.generalStore.mapID = MAP;
      m.generalStore.mousePosition = { mouse: { x: 400, y: 300 } };
      m.mapStore.updateCmcsAndCmssWithLoadedMapData(MAP, { mapId: MAP, name: "Bench", stacks: [], areas: [], connections: [], previews: [] });
      await frame();

      const { stacks, areas, connections } = m.largeContent();
      const snippetText = JSON.stringify([{ type: "paragraph", children: [{ text: "A line of a snippet" }] }]);
      const records = [
        {
          templateAndSnippetId: "big",
          order: 0,
          type: "template",
          command: "/big",
          imageUrl: "",
          content: { templateItem: JSON.parse(JSON.stringify({ items: { stacks, areas, connections }, boundingBox: { minPosition: { x: 0, y: -10 }, maxPosition: { x: 13500, y: 8100 } } })) },
        },
        ...Array.from({ length: 99 }, (_, n) => ({ templateAndSnippetId: `s${n}`, order: n + 1, type: "snippet", command: `/s${n}`, imageUrl: "", content: { snippetText } })),
      ];
      m.templates.setTemplatesAndSnippets(records);

      const history = () => m.actionManager.getManager().getHistory()?.steps.length ?? 0;
      const result = { apply: [] as number[], dialog: [] as number[] };
      for (let run = 0; run < runs; run++) {
        const steps = history();
        let start = performance.now();
        m.templates.extractAndArrangeTemplateItems("/big");
        result.apply.push(performance.now() - start);
        const content = m.mapStore.currentMapContentStore[MAP]!.value;
        if (content.stacks.length !== 200 || content.areas.length !== 10 || content.connections.length !== 100 || history() !== steps + 1) {
          throw new Error(`placed ${content.stacks.length} stacks, ${content.areas.length} areas, ${content.connections.length} connections in ${history() - steps} steps`);
        }
        await frame();
        m.actionManager.undo();
        await frame();

        start = performance.now();
        const unmount = m.mountDialog();
        await frame();
        const cards = document.querySelectorAll("[data-testid=template-item]").length;
        result.dialog.push(performance.now() - start);
        if (cards !== 103) throw new Error(`the dialog drew ${cards} cards, not 103`);
        unmount();
        await frame();
      }
      return result;
    }, RUNS);
    const median = (list: number[]) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)]!;
    const line = (label: string, values: number[], target: number) => {
      const value = median(values);
      console.log(`${label}: median ${value.toFixed(1)} ms (target ≤ ${target} ms) ${value <= target ? "ok" : "OVER TARGET"}`);
    };
    line("placing a template of 200 stacks of 10 notes, 10 areas, 100 connections (one step)", times.apply, TARGETS.apply);
    line("opening the dialog on 100 records (3 built-ins more), drawn to the next frame", times.dialog, TARGETS.dialog);
  } finally {
    await browser.close();
    await server.close();
  }
}

void main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
