/**
 * Measures the item frame in headless Chromium (not a test), on a map of 1,000 stacks and
 * 3,000 notes drawn by the real stack and item views:
 *   1. a 2 s wheel pan: React commits inside the canvas (a commit would be a render of an
 *      item or its text), the 95th-percentile frame time and the frames over 20 ms;
 *   2. selecting and unselecting one note: the entity views re-rendered and the time to commit.
 * Run: `npx vite-node bench/item-frame.ts`. The dev server is used so that React's profiler
 * counts commits.
 */
import { openModulePage, withPageModule } from "../e2e/harness/modules";
import { openBrowser } from "../e2e/harness/browser";
import { startDevServer } from "../e2e/harness/servers";
import { gridMap, openCanvasPage, openMap } from "../e2e/support/canvasPage";
import { idleFrames, percentile, wheelPan } from "./support/wheelPan";

type RenderPage = typeof import("./support/selectionRenderPage");
const RENDER_PAGE = "/bench/support/selectionRenderPage.ts";
const MAP = "bench";
const PAN_MS = 2000;
const verdict = (ok: boolean) => (ok ? "ok" : "OVER TARGET");

async function main() {
  const dev = await startDevServer();
  try {
    const pan = await openCanvasPage(dev.url, { viewport: { width: 1280, height: 800 } });
    try {
      await openMap(pan.page, gridMap(MAP, 1000, 3, "matrix(1, 0, 0, 1, 0, 0)"));
      await pan.page.locator("#item_999_2 .slate-view").waitFor({ state: "attached" });
      await pan.page.waitForTimeout(500);
      const idle = await idleFrames(pan.page, 1000);
      const result = await wheelPan(pan.page, MAP, PAN_MS);
      const p95 = percentile(result.frames, 95);
      const late = result.frames.filter((ms) => ms > 20).length;
      console.log(`React commits inside the canvas during a ${PAN_MS} ms wheel pan (renders of Item and SlateView): ${result.commits} (target 0) ${verdict(result.commits === 0)}`);
      console.log(
        `wheel pan over 3,000 notes, ${result.frames.length} frames: p95 frame ${p95.toFixed(2)} ms (target ≤ 16.7 ms at 60 Hz) ${verdict(p95 < 17)}, ` +
          `${late} frames over 20 ms, max ${Math.max(...result.frames).toFixed(2)} ms`,
      );
      console.log(`  the same page idle: p95 frame ${percentile(idle, 95).toFixed(2)} ms, ${idle.filter((ms) => ms > 20).length} of ${idle.length} frames over 20 ms`);
    } finally {
      await pan.close();
    }

    const browser = await openBrowser();
    try {
      await openModulePage(browser.page, dev.url, RENDER_PAGE);
      const render = await withPageModule(browser.page, RENDER_PAGE, (m: RenderPage) => m.measureSelectionRender());
      console.log(`select/unselect one of 3,000 notes, median to commit: ${render.medianMs.toFixed(2)} ms (target < 8 ms) ${verdict(render.medianMs < 8)}`);
      console.log(`item frames re-rendered per change, at most: ${render.maxViews} (target 1) ${verdict(render.maxViews <= 1)}`);
    } finally {
      await browser.close();
    }
  } finally {
    await dev.server.close();
  }
}

void main().catch((error: unknown) => {
  console.error(error);
  process.exitCode = 1;
});
