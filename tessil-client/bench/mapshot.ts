/**
 * Measures the mapshot capture in headless Chromium (not a test), on a 1920 × 1080 canvas
 * holding 500 notes:
 *   1. a capture of the whole window, rendering, cropping, JPEG and the PNG redraw included,
 *      with the JS heap sampled during it (its peak growth beside one full-size bitmap), and
 *      the same for a 400 × 300 band, as a user drags one;
 *   2. the longest main-thread task of a silent preview capture.
 * The stand-in's upload of a 5 MB PNG is measured in local-service/bench/service.ts.
 * Run: `npx vite-node bench/mapshot.ts`.
 */
import { startDevServer } from "../e2e/harness/servers";
import { withPageModule } from "../e2e/harness/modules";
import { gridMap, openCanvasPage, openMap } from "../e2e/support/canvasPage";

type Capture = typeof import("../src/CoreComponents/MapTools/mapShotCapture");
const ROUNDS = 3;
const WIDTH = 1920;
const HEIGHT = 1080;
const verdict = (ok: boolean) => (ok ? "ok" : "OVER TARGET");

async function main() {
  const dev = await startDevServer();
  const browser = await openCanvasPage(dev.url, { viewport: { width: WIDTH, height: HEIGHT } });
  try {
    const { page } = browser;
    // 23 columns of 300 px at zoom 0.27 fill the window.
    await openMap(page, gridMap("bench", 500, 1, "matrix(0.27, 0, 0, 0.27, 10, 10)"));
    await page.locator("#item_499_0").waitFor();

    const capture = (box: { x: number; y: number; width: number; height: number }) => withPageModule(
      page,
      "/src/CoreComponents/MapTools/mapShotCapture.ts",
      async (capture: Capture, arg: { rounds: number; box: typeof box }) => {
        const memory = () => (performance as unknown as { memory?: { usedJSHeapSize: number } }).memory?.usedJSHeapSize ?? 0;
        const results: { ms: number; heapGrowth: number }[] = [];
        // The first capture computes the page's font-embedding text; it is measured like the others.
        for (let round = 0; round < arg.rounds; round++) {
          const base = memory();
          let peak = base;
          const sampler = setInterval(() => (peak = Math.max(peak, memory())), 5);
          const start = performance.now();
          await capture.takeMapshotAndSaveToClipboard({ ...arg.box, silent: true });
          const ms = performance.now() - start;
          clearInterval(sampler);
          peak = Math.max(peak, memory());
          results.push({ ms, heapGrowth: peak - base });
        }
        return results;
      },
      { rounds: ROUNDS, box },
    );
    const report = (label: string, runs: { ms: number; heapGrowth: number }[]) => {
      const times = runs.map((run) => run.ms).sort((a, b) => a - b);
      const median = times[Math.floor(times.length / 2)]!;
      const bitmaps = Math.max(...runs.map((run) => run.heapGrowth)) / (WIDTH * HEIGHT * 4);
      console.log(`${label}: median ${median.toFixed(0)} ms (max ${times.at(-1)!.toFixed(0)} ms), target ≤ 2000 ms: ${verdict(times.at(-1)! <= 2000)}`);
      console.log(`  JS heap growth at its peak: ${bitmaps.toFixed(2)} full-size bitmaps, target ≤ 3: ${verdict(bitmaps <= 3)}`);
    };
    report(`capture of the whole ${WIDTH} × ${HEIGHT} window, 500 notes`, await capture({ x: -4, y: -4, width: WIDTH + 8, height: HEIGHT + 8 }));
    report("capture of a 400 × 300 band on it", await capture({ x: 700, y: 400, width: 400, height: 300 }));
    const longestTask = await withPageModule(page, "/src/CoreComponents/MapTools/mapShotCapture.ts", async (capture: Capture) => {
      let longest = 0;
      const observer = new PerformanceObserver((list) => list.getEntries().forEach((entry) => (longest = Math.max(longest, entry.duration))));
      observer.observe({ type: "longtask" });
      await capture.takeMapshotForPreview("bench", true);
      await new Promise((resolve) => setTimeout(resolve, 50));
      observer.disconnect();
      return longest;
    });

    console.log(`silent preview capture: longest main-thread task ${longestTask.toFixed(0)} ms, target ≤ 100 ms where possible: ${verdict(longestTask <= 100)}`);
  } finally {
    await browser.close();
    await dev.server.close();
  }
}

await main();
