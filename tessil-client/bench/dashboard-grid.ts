/**
 * Measures the dashboard's card grid in headless Chromium against the local service (not a
 * test), on a folder of 500 maps that all have previews:
 *   1. the built app: from the click on the folder's card to 500 cards drawn (and painted),
 *      and the longest task meanwhile;
 *   2. the dev server (React's development build, whose fibers say which components ran): the
 *      cards re-rendered by one plain click that changes the selection.
 * Run: `npx vite-node bench/dashboard-grid.ts` (after `npm run build:test`).
 */
import { cpus, loadavg } from "node:os";
import type { Page } from "playwright-core";
import { openBrowser } from "../e2e/harness/browser";
import { startBuiltApp, startDevServer, startLocalService } from "../e2e/harness/servers";
import { cardRenders, installCardRenderCounter, resetCardRenders, seedFolderOfMaps, signIn } from "./support/dashboardPage";

const MAPS = 500;
const TARGETS = { renderMs: 500, longTaskMs: 100, cardsPerClick: 2 };

const line = (label: string, value: number, target: number, unit: string) =>
  console.log(`${label}: ${value.toFixed(unit === "ms" ? 1 : 0)} ${unit} (target ${unit === "ms" ? "<" : "≤"} ${target} ${unit}) ${value < target || (unit !== "ms" && value <= target) ? "ok" : "OVER TARGET"}`);

interface TraceEvent {
  name: string;
  ph: string;
  tid?: number;
  ts: number;
  dur?: number;
  tdur?: number;
}

/**
 * Milliseconds from the click on the folder's card to its 500 cards painted, and the longest
 * task meanwhile; beside each, the renderer main thread's own CPU time from a trace (thread
 * time: what the page costs, whatever else the machine runs).
 */
async function measureRender(page: Page, folderId: string) {
  await page.locator(`[id="large-item-${folderId}"]`).waitFor();
  const cdp = await page.context().newCDPSession(page);
  const events: TraceEvent[] = [];
  cdp.on("Tracing.dataCollected", ({ value }) => events.push(...(value as unknown as TraceEvent[])));
  const complete = new Promise((resolve) => cdp.once("Tracing.tracingComplete", resolve));
  await cdp.send("Tracing.start", { categories: "devtools.timeline,disabled-by-default-devtools.timeline", transferMode: "ReportEvents" });
  await page.evaluate(() => {
    const state = { longest: 0 };
    (window as unknown as { __bench: typeof state }).__bench = state;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) state.longest = Math.max(state.longest, entry.duration);
    }).observe({ type: "longtask" });
  });
  const start = await page.evaluate((id) => {
    const at = performance.now();
    console.timeStamp("bench-click");
    document.getElementById(`large-item-${id}`)!.click();
    return at;
  }, folderId);
  const end = await page.evaluate(
    (count) =>
      new Promise<number>((resolve) => {
        const check = () => {
          if (document.querySelectorAll("[data-testid=map-grid] [data-testid=large-item]").length >= count) {
            requestAnimationFrame(() =>
              setTimeout(() => {
                console.timeStamp("bench-painted");
                resolve(performance.now());
              }),
            );
          } else requestAnimationFrame(check);
        };
        check();
      }),
    MAPS,
  );
  await page.waitForTimeout(300);
  await cdp.send("Tracing.end");
  await complete;
  await cdp.detach();
  const longest = await page.evaluate(() => (window as unknown as { __bench: { longest: number } }).__bench.longest);
  const mark = (name: string) => events.find((event) => event.name === "TimeStamp" && (event as { args?: { data?: { message?: string } } }).args?.data?.message === name)?.ts ?? 0;
  const [from, to] = [mark("bench-click"), mark("bench-painted")];
  // Top-level tasks of the renderer's main thread in the window (a nested task is inside its parent's time).
  const mainThread = events.find((event) => event.name === "TimeStamp" && event.ts === from) 
  const tasks: TraceEvent[] = [];
  for (const event of events.filter((e) => e.name === "RunTask" && e.ph === "X" && e.tid === mainThread?.tid).sort((a, b) => a.ts - b.ts)) {
    const last = tasks[tasks.length - 1];
    if (event.ts + (event.dur ?? 0) < from || event.ts > to || (last && event.ts < last.ts + (last.dur ?? 0))) continue;
    tasks.push(event);
  }
  const threadMs = (event: TraceEvent) => (event.tdur ?? event.dur ?? 0) / 1000;
  const cpuMs = tasks.reduce((sum, event) => sum + threadMs(event), 0);
  const longestCpuMs = Math.max(0, ...tasks.map(threadMs));
  return { renderMs: end - start, longestTaskMs: longest, cpuMs, longestCpuMs };
}

async function measureSelection(page: Page, firstMaps: string[]) {
  const click = async (id: string) => {
    await resetCardRenders(page);
    await page.locator(`[id="large-item-${id}"]`).click({ modifiers: ["Control"] });
    await page.waitForTimeout(200);
    return (await cardRenders(page)).cards;
  };
  // A first selection, then a plain click elsewhere would navigate: the change of selection
  // measured is a Ctrl click that moves it from one card to two, and one that takes it back.
  const first = await click(firstMaps[0]!);
  const second = await click(firstMaps[1]!);
  const third = await click(firstMaps[1]!);
  return Math.max(first, second, third);
}

async function main() {
  const app = await startBuiltApp();
  const dev = await startDevServer();
  const service = await startLocalService([app.url, dev.url]);
  const browser = await openBrowser({ services: { webService: service.url } });
  try {
    const { account, folderId, mapIds } = await seedFolderOfMaps(service.url, MAPS, `${app.url}/images/placeholderImg.jpg`);
    const firstMaps = mapIds.slice(0, 2);
    await signIn(browser.page, app.url, account);
    const renders = [];
    for (let run = 0; run < 3; run++) {
      await browser.page.goto(`${app.url}/dashboard`);
      renders.push(await measureRender(browser.page, folderId));
    }
    renders.sort((a, b) => a.renderMs - b.renderMs);
    const median = renders[1]!;
    line(`folder of ${MAPS} maps with previews, click to painted (median of 3)`, median.renderMs, TARGETS.renderMs, "ms");
    line("longest task meanwhile", Math.max(...renders.map((r) => r.longestTaskMs)), TARGETS.longTaskMs, "ms");
    line("  main-thread CPU time, click to painted (median run)", median.cpuMs, TARGETS.renderMs, "ms");
    line("  longest task in main-thread CPU time", Math.max(...renders.map((r) => r.longestCpuMs)), TARGETS.longTaskMs, "ms");
    console.log(`  (load average ${loadavg()[0]!.toFixed(1)} on ${cpus().length} cores: wall-clock figures grow with it, CPU times do not)`);

    const devPage = await browser.context.newPage();
    await installCardRenderCounter(devPage);
    await signIn(devPage, dev.url, account);
    await devPage.goto(`${dev.url}/dashboard/folder/${folderId}`);
    await devPage.locator("[data-testid=map-grid] [data-testid=large-item]").nth(MAPS - 1).waitFor({ timeout: 60_000 });
    line("cards re-rendered by one change of selection, at most", await measureSelection(devPage, firstMaps), TARGETS.cardsPerClick, "cards");
  } finally {
    await browser.close();
    await service.stop();
    await dev.server.close();
    await new Promise<void>((done) => app.server.httpServer.close(() => done()));
  }
}

void main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
