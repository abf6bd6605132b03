/**
 * Measures the selection's rendering and handlers in headless Chromium (not a test): one note
 * selected or unselected on a 3,000-note map, select-all on 5,000 items and 200 areas, and the
 * band's change handler over 2,000 selectable elements.
 * Run: `npx vite-node bench/selection-render.ts`.
 */
import { openBrowser } from "../e2e/harness/browser";
import { openModulePage, withPageModule } from "../e2e/harness/modules";
import { startDevServer } from "../e2e/harness/servers";

type Page = typeof import("./support/selectionRenderPage");
const PAGE = "/bench/support/selectionRenderPage.ts";

const line = (label: string, value: number, target: number, unit = "ms") =>
  console.log(`${label}: ${value.toFixed(unit === "ms" ? 2 : 0)} ${unit} (target ${unit === "ms" ? "<" : "≤"} ${target} ${unit}) ${value <= target ? "ok" : "OVER TARGET"}`);

async function main() {
  const { url, server } = await startDevServer();
  const browser = await openBrowser();
  const { page } = browser;
  try {
    await openModulePage(page, `${url}/splash.html`, PAGE);
    const render = await withPageModule(page, PAGE, (m: Page) => m.measureSelectionRender());
    line("select/unselect one of 3,000 notes, median to commit", render.medianMs, 8);
    line("entity views re-rendered per change, at most", render.maxViews, 2, "views");
    const highlight = await withPageModule(page, PAGE, (m: Page) => m.measureHighlight());
    line("select-all, 5,000 items + 200 areas, from nothing (median)", highlight.fromNothingMs, 100);
    line("select-all, two presses widening to everything (median)", highlight.areaThenEverythingMs, 100);
    const band = await withPageModule(page, PAGE, (m: Page) => m.measureBandChanges());
    line("band change over 2,000 elements, median", band.medianMs, 16);
    line("band change over 2,000 elements, worst", band.maxMs, 16);
  } finally {
    await browser.close();
    await server.close();
  }
}

void main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
