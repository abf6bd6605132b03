/**
 * Measures the theme and style dialog in headless Chromium (not a test): with 100 global and
 * 50 map style shortcuts, the time from opening until it is fully drawn, and what one
 * keystroke in a row's name box costs: React commits, the rows re-rendered and the time from
 * the key event to the commit.
 * Run: `npx vite-node bench/theme-dialog.ts`. The dev server is used so that React's profiler
 * counts commits and the fibers carry the work flags read here.
 */
import type { Page } from "playwright-core";
import { withPageModule, openModulePage } from "../e2e/harness/modules";
import { openBrowser } from "../e2e/harness/browser";
import { startDevServer } from "../e2e/harness/servers";

type DialogPage = typeof import("./support/themeDialogPage");
const PAGE_MODULE = "/bench/support/themeDialogPage.tsx";
const verdict = (ok: boolean) => (ok ? "ok" : "OVER TARGET");

interface TraceEvent {
  name: string;
  ph: string;
  tid: number;
  dur?: number;
  tdur?: number;
}

/**
 * The page's main-thread CPU time while `action` runs (the thread time of its top-level tasks,
 * from a trace): unlike the wall time, it does not grow with other load on the machine.
 */
async function mainThreadCpu<R>(page: Page, action: () => Promise<R>): Promise<{ result: R; cpuMs: number }> {
  const cdp = await page.context().newCDPSession(page);
  const events: TraceEvent[] = [];
  cdp.on("Tracing.dataCollected", ({ value }) => events.push(...(value as unknown as TraceEvent[])));
  const complete = new Promise((resolve) => cdp.once("Tracing.tracingComplete", resolve));
  await cdp.send("Tracing.start", { categories: "toplevel,devtools.timeline", transferMode: "ReportEvents" });
  const result = await action();
  await cdp.send("Tracing.end");
  await complete;
  await cdp.detach();
  // The renderer's main thread is the one that runs the page's script.
  const main = events.find((event) => event.name === "FunctionCall" || event.name === "EvaluateScript")?.tid;
  const tasks = events.filter((event) => event.tid === main && event.ph === "X" && event.name === "ThreadControllerImpl::RunTask");
  return { result, cpuMs: tasks.reduce((sum, event) => sum + (event.tdur ?? event.dur ?? 0), 0) / 1000 };
}

/**
 * A stand-in for React's developer-tools hook, installed before React loads: on each commit it
 * counts the style rows whose component did work, walking only the subtrees the commit touched.
 */
function installRenderCounter() {
  const counter = { rows: [] as number[] };
  (window as unknown as { __rowRenders: typeof counter }).__rowRenders = counter;
  type Fiber = { type?: { name?: string } | null; flags: number; child: Fiber | null; sibling: Fiber | null; alternate: Fiber | null };
  const PERFORMED_WORK = 1;
  const walk = (fiber: Fiber | null, count: { rows: number }) => {
    for (let node = fiber; node; node = node.sibling) {
      if (node.type && (node.type as { name?: string }).name === "StyleSettingRow" && node.flags & PERFORMED_WORK) count.rows++;
      // A child list shared with the previous tree was not visited by this commit.
      if (node.alternate && node.child === node.alternate.child) continue;
      walk(node.child, count);
    }
  };
  (window as unknown as { __REACT_DEVTOOLS_GLOBAL_HOOK__: object }).__REACT_DEVTOOLS_GLOBAL_HOOK__ = {
    supportsFiber: true,
    renderers: new Map(),
    inject: () => 1,
    checkDCE: () => {},
    onScheduleFiberRoot: () => {},
    onCommitFiberUnmount: () => {},
    onPostCommitFiberRoot: () => {},
    onCommitFiberRoot: (_id: number, root: { current: Fiber }) => {
      const count = { rows: 0 };
      walk(root.current, count);
      counter.rows.push(count.rows);
    },
  };
}

async function main() {
  const dev = await startDevServer();
  const browser = await openBrowser({ plain: true });
  try {
    const { page } = browser;
    await page.setViewportSize({ width: 1400, height: 900 });
    await page.addInitScript(installRenderCounter);
    await openModulePage(page, `${dev.url}/splash.html`, PAGE_MODULE);
    // The first opening also compiles the dialog's code; the later ones are what a user sees
    // each time the dialog opens again.
    const openings: { wallMs: number; cpuMs: number }[] = [];
    let rowsShown = 0;
    for (let run = 0; run < 6; run++) {
      if (run > 0) await page.evaluate(() => window.__closeThemeDialog?.());
      const { result, cpuMs } = await mainThreadCpu(page, () => withPageModule(page, PAGE_MODULE, (m: DialogPage) => m.openDialog(100, 50)));
      openings.push({ wallMs: result.drawnMs, cpuMs });
      rowsShown = result.rows;
    }
    const median = (values: number[]) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)]!;
    const wall = median(openings.slice(1).map((opening) => opening.wallMs));
    const cpu = median(openings.slice(1).map((opening) => opening.cpuMs));
    console.log(
      `dialog with 100 global and 50 map style shortcuts (${rowsShown} rows of the open section drawn), median of 5 openings: ` +
        `main-thread CPU ${cpu.toFixed(0)} ms (target ≤ 300 ms) ${verdict(cpu <= 300)}, wall time until drawn ${wall.toFixed(0)} ms`,
    );
    console.log(`  first opening of the page, code compiled on the way: wall ${openings[0]!.wallMs.toFixed(0)} ms, CPU ${openings[0]!.cpuMs.toFixed(0)} ms`);

    const name = page.getByTestId("style-name").nth(10);
    await name.focus();
    const costs: { commits: number; rows: number; ms: number; renderMs: number }[] = [];
    for (let key = 0; key < 10; key++) {
      await page.evaluate(() => {
        const w = window as unknown as { __rowRenders: { rows: number[] }; __themeBench: { commits: unknown[] }; __keyAt: number };
        w.__rowRenders.rows.length = 0;
        w.__themeBench.commits.length = 0;
        document.addEventListener("keydown", (event) => (w.__keyAt = event.timeStamp), { once: true, capture: true });
      });
      await page.keyboard.type("x");
      await page.waitForTimeout(100);
      costs.push(
        await page.evaluate(() => {
          const w = window as unknown as { __rowRenders: { rows: number[] }; __themeBench: { commits: { at: number; duration: number }[] }; __keyAt: number };
          const commits = w.__themeBench.commits;
          const first = commits[0];
          return { commits: commits.length, rows: Math.max(0, ...w.__rowRenders.rows), ms: first ? first.at - w.__keyAt : NaN, renderMs: first?.duration ?? NaN };
        }),
      );
    }
    // The name's own settle timer ends after 500 ms and sends nothing here (the page is offline).
    const worst = costs.reduce((a, b) => (b.ms > a.ms ? b : a));
    const rows = Math.max(...costs.map((cost) => cost.rows));
    console.log(`one keystroke in a row's name box (10 keys): at most ${rows} row(s) re-rendered (target 1) ${verdict(rows === 1)}, ${Math.max(...costs.map((cost) => cost.commits))} commit(s)`);
    console.log(`  key event to commit: worst ${worst.ms.toFixed(2)} ms, median ${costs.map((cost) => cost.ms).sort((a, b) => a - b)[5]!.toFixed(2)} ms (target ≤ 16 ms) ${verdict(worst.ms <= 16)}`);
    console.log(`  React's own render of that commit: worst ${Math.max(...costs.map((cost) => cost.renderMs)).toFixed(2)} ms`);
  } finally {
    await browser.close();
    await dev.server.close();
  }
}

void main().catch((error: unknown) => {
  console.error(error);
  process.exitCode = 1;
});
