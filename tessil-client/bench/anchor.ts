/**
 * Measures the anchored colour palette in headless Chromium (not a test), on the canvas test
 * page with a map of 1,000 stacks, the palette open beside the last selected note:
 *   1. a 2 s wheel pan and then a 1 s Ctrl-wheel zoom: 95th-percentile frame time of each,
 *      beside the same gestures with the palette closed (the machine's load shows in both), and
 *      the main thread's CPU time per frame during a traced pan with and without the palette;
 *   2. the anchor's reads of the note's window rectangle (`getBoundingClientRect` called from
 *      `computeAnchor`), beside the selection and stored-transform changes in the same time:
 *      at most one read per change.
 * Run: `npx vite-node bench/anchor.ts`.
 */
import type { Page } from "playwright-core";
import { withPageModule } from "../e2e/harness/modules";
import { startDevServer } from "../e2e/harness/servers";
import { gridMap, openCanvasPage, openMap } from "../e2e/support/canvasPage";
import { mainThreadCost } from "./support/mainThreadCost";
import { idleFrames, percentile, wheelPan } from "./support/wheelPan";

type ModeStore = typeof import("../src/stores/modeStore");
type SelectionStore = typeof import("../src/stores/selectionStore");
const MAP = "anchor-bench";
const NOTE = "item_34_0";
const PAN_MS = 2000;
const ZOOM_MS = 1000;
const FRAME_TARGET_MS = 20;

const verdict = (ok: boolean) => (ok ? "ok" : "OVER TARGET");

/** Counts the anchor's reads of the note's rectangle and the changes that may cause one. */
async function startCounting(page: Page) {
  await page.evaluate(
    ([mapId, noteId]) => {
      const element = document.getElementById(noteId)!;
      const counts = { anchorReads: 0, transformChanges: 0, selectionChanges: 0 };
      const read = Element.prototype.getBoundingClientRect;
      element.getBoundingClientRect = function (this: Element) {
        if (new Error().stack?.includes("computeAnchor")) counts.anchorReads++;
        return read.call(this);
      };
      const hooks = window.__canvasPage;
      const state = hooks.mapStore.currentMapStateStore[mapId]!;
      let transform = state.canvas?.CanvasTransform;
      hooks.subscribe(state, () => {
        if (state.canvas?.CanvasTransform !== transform) counts.transformChanges++;
        transform = state.canvas?.CanvasTransform;
      });
      (window as unknown as { __anchorCounts: typeof counts }).__anchorCounts = counts;
    },
    [MAP, NOTE] as const,
  );
  await withPageModule(page, "/src/stores/selectionStore.ts", (selection: SelectionStore) => {
    const counts = (window as unknown as { __anchorCounts: { selectionChanges: number } }).__anchorCounts;
    window.__canvasPage.subscribe(selection.selectionChanges, () => void counts.selectionChanges++);
  });
}

const readCounts = (page: Page) =>
  page.evaluate(() => ({ ...(window as unknown as { __anchorCounts: { anchorReads: number; transformChanges: number; selectionChanges: number } }).__anchorCounts }));

/** Ctrl-wheel events every 8 ms over `ms` (a pinch on a touchpad), with the frame intervals meanwhile. */
const ctrlWheelZoom = (page: Page, ms: number) =>
  page.evaluate(async (ms) => {
    const canvas = document.getElementById("selecto-selectable")!;
    const frames: number[] = [];
    let last = performance.now();
    let running = true;
    const tick = (now: number) => {
      frames.push(now - last);
      last = now;
      if (running) requestAnimationFrame(tick);
    };
    requestAnimationFrame((now) => ((last = now), requestAnimationFrame(tick)));
    const start = performance.now();
    let step = 0;
    while (performance.now() - start < ms) {
      // In for the first half, out for the second.
      const deltaY = performance.now() - start < ms / 2 ? -4 : 4;
      canvas.dispatchEvent(new WheelEvent("wheel", { bubbles: true, cancelable: true, ctrlKey: true, deltaY, clientX: 640, clientY: 400 }));
      step++;
      await new Promise((resolve) => setTimeout(resolve, 8));
    }
    await new Promise((resolve) => setTimeout(resolve, 400));
    running = false;
    return { frames: frames.slice(1), events: step };
  }, ms);

async function main() {
  const dev = await startDevServer();
  const opened = await openCanvasPage(dev.url, { viewport: { width: 1280, height: 800 } });
  const { page } = opened;
  try {
    await openMap(page, gridMap(MAP, 1000, 1, "matrix(1, 0, 0, 1, 0, 0)"));
    await page.locator("#item_999_0").waitFor({ state: "attached" });
    await page.waitForTimeout(500);
    await startCounting(page);

    const box = (await page.locator(`#${NOTE}`).boundingBox())!;
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await withPageModule(page, "/src/stores/modeStore.ts", (modes: ModeStore) => modes.anchorMode.activate("FILL"));
    await page.getByTestId("color-palette").waitFor();
    await page.waitForTimeout(300);
    const opening = await readCounts(page);

    const idle = await idleFrames(page, 1000);
    const pan = await wheelPan(page, MAP, PAN_MS);
    const zoom = await ctrlWheelZoom(page, ZOOM_MS);
    await page.waitForTimeout(300);
    const costOpen = await mainThreadCost(page, 1500);
    await page.waitForTimeout(300);
    const after = await readCounts(page);
    const stillOpen = await page.getByTestId("color-palette").count();

    // The same gestures with the palette closed: what the map alone costs on this machine now.
    await withPageModule(page, "/src/stores/modeStore.ts", (modes: ModeStore) => modes.anchorMode.reset());
    await page.getByTestId("color-palette").waitFor({ state: "detached" });
    const panClosed = await wheelPan(page, MAP, PAN_MS);
    const zoomClosed = await ctrlWheelZoom(page, ZOOM_MS);
    const costClosed = await mainThreadCost(page, 1500);

    const panP95 = percentile(pan.frames, 95);
    const zoomP95 = percentile(zoom.frames, 95);
    console.log(`map: 1,000 stacks, colour palette open beside ${NOTE}: ${stillOpen ? "still open after the gestures" : "CLOSED"}`);
    console.log(`  the same page idle: p95 frame ${percentile(idle, 95).toFixed(2)} ms`);
    console.log(
      `wheel pan ${PAN_MS} ms, ${pan.events.length} wheel events, ${pan.frames.length} frames: p95 frame ${panP95.toFixed(2)} ms ` +
        `(target ≤ ${FRAME_TARGET_MS} ms) ${verdict(panP95 <= FRAME_TARGET_MS)}; palette closed: ${percentile(panClosed.frames, 95).toFixed(2)} ms`,
    );
    console.log(
      `Ctrl-wheel zoom ${ZOOM_MS} ms, ${zoom.events} wheel events, ${zoom.frames.length} frames: p95 frame ${zoomP95.toFixed(2)} ms ` +
        `(target ≤ ${FRAME_TARGET_MS} ms) ${verdict(zoomP95 <= FRAME_TARGET_MS)}; palette closed: ${percentile(zoomClosed.frames, 95).toFixed(2)} ms`,
    );
    console.log(
      `main-thread CPU per frame during a pan (thread time, independent of other load): ${costOpen.frameMs.toFixed(2)} ms with the palette, ` +
        `${costClosed.frameMs.toFixed(2)} ms without (frame budget 16.7 ms)`,
    );
    const reads = after.anchorReads;
    const changes = after.selectionChanges + after.transformChanges;
    console.log(
      `anchor rectangle reads: ${opening.anchorReads} while selecting and opening (${opening.selectionChanges} selection changes), ` +
        `${reads} in all for ${after.selectionChanges} selection and ${after.transformChanges} stored-transform changes ` +
        `(target ≤ ${changes}, one per change) ${verdict(reads <= changes)}`,
    );
  } finally {
    await opened.close();
    await dev.server.close();
  }
}

void main().catch((error: unknown) => {
  console.error(error);
  process.exitCode = 1;
});
