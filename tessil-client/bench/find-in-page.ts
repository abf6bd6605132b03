/**
 * Measures the find bar and the shortcut overview in headless Chromium (not a test), on the
 * canvas test page (host substitute) with a map of 2,000 notes of ten words each:
 *   1. find plus highlight for a word in 100 notes and for one in 1,000 notes (median of 7;
 *      dev server, which can import the module);
 *   2. a 2 s wheel pan with the bar open on 1,000 highlights while the pointer moves (each
 *      move restarts the bar's refresh): frames per second (test build);
 *   3. opening the shortcut overview and its four sections until all 49 rows are drawn and
 *      the next frame has begun (test build; median of 5).
 * Run: `npx vite-node bench/find-in-page.ts`.
 */
import type { Page } from "playwright-core";
import { withPageModule } from "../e2e/harness/modules";
import { startBuiltApp, startDevServer } from "../e2e/harness/servers";
import { gridMap, openCanvasPage, openMap } from "../e2e/support/canvasPage";
import { percentile, wheelPan } from "./support/wheelPan";

type Find = typeof import("../src/components/HostDesktopSearch/findInPage");

const MAP = "bench";
const STACKS = 200;
const NOTES_PER_STACK = 10;
const WORDS = ["map", "note", "stack", "area", "link", "idea", "plan", "task", "draft", "theme"];
const verdict = (ok: boolean) => (ok ? "ok" : "OVER TARGET");

/** Note n: ten words; every 20th holds "sparrow" (100 notes), every other "heron" (1,000 notes). */
function noteText(n: number): string {
  const words = Array.from({ length: 10 }, (_, w) => WORDS[(n + w * 3) % WORDS.length]!);
  if (n % 20 === 0) words[4] = "sparrow";
  if (n % 2 === 1) words[7] = "heron";
  return words.join(" ");
}

function benchMap() {
  const map = gridMap(MAP, STACKS, NOTES_PER_STACK, "matrix(1, 0, 0, 1, 0, 0)") as unknown as {
    stacks: { items: { content: { slateContent: unknown; textContent: string } }[] }[];
  };
  let n = 0;
  for (const stack of map.stacks) {
    for (const item of stack.items) {
      const text = noteText(n++);
      item.content = { slateContent: [{ type: "Paragraph", children: [{ text }] }], textContent: text };
    }
  }
  return map as unknown as Parameters<typeof openMap>[1];
}

async function findAndHighlight(page: Page, word: string) {
  return withPageModule(
    page,
    "/src/components/HostDesktopSearch/findInPage.ts",
    (find: Find, query: string) => {
      const root = document.getElementById("tessil")!;
      const times: number[] = [];
      let matches = 0;
      for (let run = 0; run < 7; run++) {
        const start = performance.now();
        const found = find.findMatches(root, query);
        const shown = find.highlightMatches(found, 0);
        times.push(performance.now() - start);
        matches = found.length;
        shown.remove();
      }
      return { median: times.sort((a, b) => a - b)[3]!, matches };
    },
    word,
  );
}

/** Pointer moves every 16 ms over `ms`, dispatched in the page. */
const movePointer = (page: Page, ms: number) =>
  page.evaluate(async (ms) => {
    const start = performance.now();
    let x = 100;
    while (performance.now() - start < ms) {
      window.dispatchEvent(new MouseEvent("mousemove", { clientX: (x = (x + 7) % 900), clientY: 300, bubbles: true }));
      await new Promise((resolve) => setTimeout(resolve, 16));
    }
  }, ms);

/** Opens the overview, opens its four sections, waits for the next frame; closes it again. */
const openOverview = (page: Page) =>
  page.evaluate(async () => {
    const { dashboardStore } = window.__canvasPage;
    const start = performance.now();
    dashboardStore.showShortCutModal = true;
    const overview = await new Promise<Element>((resolve) => {
      const observer = new MutationObserver(() => {
        const found = document.querySelector("[data-testid=shortcut-overview]");
        if (!found) return;
        observer.disconnect();
        resolve(found);
      });
      observer.observe(document.body, { childList: true, subtree: true });
    });
    const mounted = performance.now() - start;
    for (const header of overview.querySelectorAll<HTMLElement>("[data-testid=shortcut-section]")) header.click();
    await new Promise((resolve) => requestAnimationFrame(resolve));
    const ms = performance.now() - start;
    const rows = overview.querySelectorAll("[data-testid=shortcut-row]").length;
    dashboardStore.showShortCutModal = false;
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 50)));
    return { ms, mounted, rows };
  });

async function main() {
  const dev = await startDevServer();
  const app = await startBuiltApp();
  try {
    const onDev = await openCanvasPage(dev.url, { viewport: { width: 1280, height: 800 } });
    try {
      const { page } = onDev;
      await openMap(page, benchMap());
      await page.locator(`#item_${STACKS - 1}_${NOTES_PER_STACK - 1}`).waitFor({ state: "attached" });
      const words = await page.evaluate(() => (document.getElementById("tessil")!.textContent ?? "").split(/\s+/).length);
      console.log(`map: ${STACKS * NOTES_PER_STACK} notes, about ${words} words on the page`);
      for (const [word, target] of [
        ["sparrow", 50],
        ["heron", 150],
      ] as const) {
        await findAndHighlight(page, word); // warm-up
        const { median, matches } = await findAndHighlight(page, word);
        console.log(`find + highlight "${word}": ${matches} matches, median ${median.toFixed(1)} ms (target ≤ ${target} ms) ${verdict(median <= target)}`);
      }
    } finally {
      await onDev.close();
    }

    const built = await openCanvasPage(app.url, { viewport: { width: 1280, height: 800 } });
    try {
      const { page } = built;
      await openMap(page, benchMap());
      await page.locator(`#item_${STACKS - 1}_${NOTES_PER_STACK - 1}`).waitFor({ state: "attached" });

      const baseline = await wheelPan(page, MAP, 2000);
      const fpsOf = (frames: number[]) => 1000 / (frames.reduce((a, b) => a + b, 0) / frames.length);
      await page.evaluate(() => void (window.__canvasPage.generalStore.customDesktopSearch.isActive = true));
      await page.getByPlaceholder("Search...").fill("heron");
      const shown = await page.locator(".search-highlight").count();
      const [pan] = await Promise.all([wheelPan(page, MAP, 2000), movePointer(page, 2000)]);
      const fps = fpsOf(pan.frames);
      console.log(
        `wheel pan 2 s with the bar open on ${shown} highlights and the pointer moving: ${fps.toFixed(1)} frames per second, ` +
          `p95 frame ${percentile(pan.frames, 95).toFixed(1)} ms (target > 30 fps) ${verdict(fps > 30)}`,
      );
      console.log(`  the same pan without the bar: ${fpsOf(baseline.frames).toFixed(1)} frames per second`);
      await page.getByRole("button", { name: "Close find bar" }).click();

      const opens = [];
      for (let run = 0; run < 5; run++) opens.push(await openOverview(page));
      const median = opens.map((open) => open.ms).sort((a, b) => a - b)[2]!;
      const mounted = opens.map((open) => open.mounted).sort((a, b) => a - b)[2]!;
      console.log(
        `shortcut overview open with all sections: ${opens[0]!.rows} rows, median ${median.toFixed(1)} ms to the next frame ` +
          `(target ≤ 100 ms) ${verdict(median <= 100)}; first open ${opens[0]!.ms.toFixed(1)} ms; the overview itself in the page after ${mounted.toFixed(1)} ms`,
      );
    } finally {
      await built.close();
    }
  } finally {
    await dev.server.close();
    await new Promise<void>((done) => app.server.httpServer.close(() => done()));
  }
}

await main();
