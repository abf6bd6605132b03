/**
 * Measures resizing and distributing in headless Chromium (not a test), on the canvas page:
 *   1. one note resized by its handle with 50 notes selected: script time per move, and how
 *      often the content store changes during and after the gesture;
 *   2. distributing 200 selected stacks: history steps made, and IndexedDB content writes in
 *      the second that follows.
 * Run: `npm run build:test && npx vite-node bench/resize.ts`.
 */
import type { Page } from "playwright-core";
import { withPageModule } from "../e2e/harness/modules";
import { startBuiltApp, startDevServer } from "../e2e/harness/servers";
import { gridMap, openCanvasPage, openMap } from "../e2e/support/canvasPage";

const MAP = "bench-resize";
const MOVES = 60;
const verdict = (ok: boolean) => (ok ? "ok" : "OVER TARGET");

/** Counts content store changes and IndexedDB writes of the map content from now on. */
async function installCounters(page: Page) {
  await page.evaluate((mapId) => {
    const counters = { storeChanges: 0, contentWrites: 0 };
    (window as unknown as { __benchCounters: typeof counters }).__benchCounters = counters;
    const canvas = window.__canvasPage;
    canvas.subscribe(canvas.mapStore.getMapContent(mapId)!, () => counters.storeChanges++);
    for (const method of ["put", "add"] as const) {
      const original = IDBObjectStore.prototype[method];
      IDBObjectStore.prototype[method] = function (this: IDBObjectStore, ...args: Parameters<typeof original>) {
        if (this.transaction.db.name === "currentMapContentDB") counters.contentWrites++;
        return original.apply(this, args);
      } as typeof original;
    }
  }, MAP);
}

const counters = (page: Page) => page.evaluate(() => ({ ...(window as unknown as { __benchCounters: { storeChanges: number; contentWrites: number } }).__benchCounters }));
const steps = (page: Page) => page.evaluate(() => window.__canvasPage.history.getManager().getHistory()?.steps.length ?? 0);

async function scriptSeconds(page: Page, cdp: Awaited<ReturnType<ReturnType<Page["context"]>["newCDPSession"]>>): Promise<number> {
  const { metrics } = (await cdp.send("Performance.getMetrics")) as { metrics: { name: string; value: number }[] };
  void page;
  return metrics.find((metric) => metric.name === "ScriptDuration")!.value;
}

/** Selects every note of the map, as a select-all does. */
async function selectAll(page: Page, expected: number) {
  await page.evaluate((mapId) => {
    const { mapStore } = window.__canvasPage;
    for (const stack of mapStore.getMapContent(mapId)!.stacks) {
      for (const item of stack.items) mapStore.addItemToSelected({ contentID: item.itemId, type: "Note", parentType: "STACK", parentID: stack.stackId });
    }
  }, MAP);
  await page.waitForFunction((n) => document.querySelectorAll("[aria-selected=true]").length >= n, expected);
  await page.waitForTimeout(300);
}

async function measureResize(url: string) {
  const browser = await openCanvasPage(url, { viewport: { width: 1400, height: 800 } });
  try {
    const { page } = browser;
    await openMap(page, gridMap(MAP, 50, 1, "matrix(0.5, 0, 0, 0.5, 20, 20)"));
    await page.locator("#item_49_0").waitFor();
    await selectAll(page, 50);
    await installCounters(page);
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Performance.enable");
    const box = (await page.locator('[data-resizable="item_0_0"]').boundingBox())!;
    const [x, y] = [box.x + box.width - 1, box.y + box.height / 2];
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.move(x + 1, y);
    const start = await scriptSeconds(page, cdp);
    if (process.env.PROFILE) { await cdp.send("Profiler.enable"); await cdp.send("Profiler.start"); }
    for (let i = 2; i <= MOVES + 1; i++) await page.mouse.move(x + i, y);
    const perMoveMs = ((await scriptSeconds(page, cdp)) - start) * 1000 / MOVES;
    if (process.env.PROFILE) {
      const { profile } = (await cdp.send("Profiler.stop")) as { profile: { nodes: { id: number; callFrame: { functionName: string; url: string; lineNumber: number } }[]; samples: number[] } };
      const counts = new Map<number, number>();
      for (const id of profile.samples) counts.set(id, (counts.get(id) ?? 0) + 1);
      const byName = new Map<string, number>();
      for (const node of profile.nodes) {
        const key = `${node.callFrame.functionName} ${node.callFrame.url.split("/").slice(-2).join("/")}:${node.callFrame.lineNumber}`;
        byName.set(key, (byName.get(key) ?? 0) + (counts.get(node.id) ?? 0));
      }
      console.log([...byName].sort((a, b) => b[1] - a[1]).slice(0, 25));
    }
    await page.waitForTimeout(50);
    const during = await counters(page);
    await page.mouse.up();
    await page.waitForTimeout(100);
    const after = await counters(page);
    const followers = await page.evaluate(() => [...document.querySelectorAll<HTMLElement>("[data-resizable]")].filter((e) => e.offsetWidth > 120).length);
    console.log(`resize with 50 selected notes: script per move ${perMoveMs.toFixed(2)} ms (target < 4 ms) ${verdict(perMoveMs < 4)}; ${followers} notes widened`);
    console.log(`content store changes: during the gesture ${during.storeChanges} (target 0), at the stop ${after.storeChanges - during.storeChanges} (target 1) ${verdict(during.storeChanges === 0 && after.storeChanges === 1)}`);
  } finally {
    await browser.close();
  }
}

async function measureDistribute(url: string) {
  const browser = await openCanvasPage(url, { viewport: { width: 1400, height: 800 } });
  try {
    const { page } = browser;
    await openMap(page, gridMap(MAP, 200, 1, "matrix(0.2, 0, 0, 0.2, 10, 10)"));
    await page.locator("#item_199_0").waitFor();
    await selectAll(page, 200);
    await page.waitForTimeout(1500);
    await installCounters(page);
    const stepsBefore = await steps(page);
    type Arrange = typeof import("../src/utils/hooks/useAlignItems");
    const ms = await withPageModule(page, "/src/utils/hooks/useAlignItems.ts", ({ distributeEquidistantly }: Arrange) => {
      const started = performance.now();
      distributeEquidistantly("horizontal");
      return performance.now() - started;
    });
    await page.waitForTimeout(1000);
    const made = (await steps(page)) - stepsBefore;
    const { contentWrites } = await counters(page);
    console.log(`distribute 200 stacks: ${ms.toFixed(1)} ms, history steps ${made} (target 1) ${verdict(made === 1)}, IndexedDB content writes in the next second ${contentWrites} (target ≤ 1) ${verdict(contentWrites <= 1)}`);
  } finally {
    await browser.close();
  }
}

async function main() {
  // The production build for the time per move; the dev server to call distribute directly.
  const built = await startBuiltApp();
  try {
    await measureResize(built.url);
  } finally {
    built.server.close();
  }
  const dev = await startDevServer();
  try {
    await measureDistribute(dev.url);
  } finally {
    await dev.server.close();
  }
}

void main().catch((error: unknown) => {
  console.error(error);
  process.exitCode = 1;
});
