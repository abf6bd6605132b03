/**
 * Measures the canvas context menu in headless Chromium (not a test), on the built test app's
 * canvas page with a map of 1,000 notes: the time from a right-click on the canvas to the
 * first animation frame that shows the menu (95th percentile of 50 openings), and the sampled
 * frames in which the menu showed anywhere but where it was placed.
 * Run: `npm run build:test && npx vite-node bench/context-menu.ts`.
 */
import { startBuiltApp } from "../e2e/harness/servers";
import { gridMap, openCanvasPage, openMap } from "../e2e/support/canvasPage";

const OPENINGS = 50;
const TARGET_MS = 50;
const percentile = (values: number[], p: number) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor((p / 100) * values.length))]!;

async function main() {
  const app = await startBuiltApp();
  const browser = await openCanvasPage(app.url, { viewport: { width: 1200, height: 800 } });
  try {
    const { page } = browser;
    await openMap(page, gridMap("bench", 1000, 1, "matrix(1, 0, 0, 1, 0, 0)"));
    const runs = await page.evaluate(async (openings) => {
      const canvas = document.getElementById("selecto-selectable") ?? document.getElementById("infiniteCanvas")!;
      const frame = () => new Promise<number>((resolve) => requestAnimationFrame(resolve));
      const results: { latency: number; misplaced: number }[] = [];
      for (let i = 0; i < openings; i++) {
        // Different points, near the edges too, so placement moves the menu.
        const x = 200 + ((i * 97) % 950);
        const y = 150 + ((i * 53) % 620);
        await frame();
        const start = performance.now();
        canvas.dispatchEvent(new MouseEvent("contextmenu", { bubbles: true, cancelable: true, clientX: x, clientY: y, button: 2 }));
        const shown: { at: number; left: number; top: number }[] = [];
        for (let f = 0; f < 10; f++) {
          const at = await frame();
          const root = document.querySelector<HTMLElement>('[data-context-menu="nothingSelected"]');
          const list = root?.querySelector<HTMLElement>("#context-menu");
          if (root && list && list.offsetParent !== null) {
            const box = root.getBoundingClientRect();
            shown.push({ at, left: box.left + window.scrollX, top: box.top + window.scrollY });
          }
        }
        const placed = document.querySelector<HTMLElement>('[data-context-menu="nothingSelected"]');
        const want = { left: parseFloat(placed?.style.left ?? "NaN"), top: parseFloat(placed?.style.top ?? "NaN") };
        results.push({
          latency: shown.length ? shown[0]!.at - start : Infinity,
          misplaced: shown.filter((s) => Math.abs(s.left - want.left) > 0.5 || Math.abs(s.top - want.top) > 0.5).length,
        });
        document.body.dispatchEvent(new MouseEvent("mousedown", { bubbles: true, clientX: 5, clientY: 5 }));
        await frame();
      }
      return results;
    }, OPENINGS);
    const p95 = percentile(runs.map((r) => r.latency), 95);
    const misplaced = runs.reduce((sum, r) => sum + r.misplaced, 0);
    console.log(`right-click to visible menu, p95 of ${OPENINGS}: ${p95.toFixed(1)} ms (target ≤ ${TARGET_MS} ms) ${p95 <= TARGET_MS ? "ok" : "OVER TARGET"}`);
    console.log(`frames showing the menu away from its placed point: ${misplaced} (target 0) ${misplaced === 0 ? "ok" : "OVER TARGET"}`);
  } finally {
    await browser.close();
    await app.server.close();
  }
}

void main().catch((error: unknown) => {
  console.error(error);
  process.exitCode = 1;
});
