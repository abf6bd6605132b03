/**
 * Measures the map canvas in headless Chromium (not a test), on a map of 1,000 stacks and
 * 3,000 notes drawn by the placeholder views:
 *   1. a 2 s wheel pan: 95th-percentile frame time (beside the same page's idle frames, which
 *      show how busy the machine is), the main thread's CPU time per frame during the pan
 *      (from a trace; independent of other load), React commits inside the canvas during the
 *      gesture, and the writes to the map's state record;
 *   2. the Windows zoom path: content-layer writes per animation frame for 50 Ctrl-wheel
 *      events within 100 ms;
 *   3. the lost-in-space probe over 1920 × 1080 (858 point look-ups) with nothing in view.
 * Run: `npx vite-node bench/canvas-pan.ts`. The dev server is used so that React's profiler
 * counts commits.
 */
import type { Page } from "playwright-core";
import { withPageModule } from "../e2e/harness/modules";
import { startDevServer } from "../e2e/harness/servers";
import { gridMap, openCanvasPage, openMap } from "../e2e/support/canvasPage";
import { mainThreadCost } from "./support/mainThreadCost";
import { idleFrames, percentile, wheelPan } from "./support/wheelPan";

type LostInSpace = typeof import("../src/CoreComponents/Canvas/lostInSpace");
const MAP = "bench";
const PAN_MS = 2000;

const verdict = (ok: boolean) => (ok ? "ok" : "OVER TARGET");
async function windowsBurst(page: Page) {
  return page.evaluate(async () => {
    const layer = document.getElementById("infiniteCanvas")!;
    const canvas = document.getElementById("selecto-selectable")!;
    let frame = 0;
    let running = true;
    const count = () => {
      frame++;
      if (running) requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
    const writesPerFrame = new Map<number, number>();
    const observer = new MutationObserver((records) => {
      for (const _ of records) writesPerFrame.set(frame, (writesPerFrame.get(frame) ?? 0) + 1);
    });
    observer.observe(layer, { attributes: true, attributeFilter: ["style"] });
    // One event every 1.9 ms. Nested timers wait at least 4 ms, so the pause yields through
    // message-channel turns instead, which let animation frames run in between.
    const channel = new MessageChannel();
    const yieldTurn = () => new Promise<void>((resolve) => ((channel.port1.onmessage = () => resolve()), channel.port2.postMessage(0)));
    const started = performance.now();
    for (let i = 0; i < 50; i++) {
      canvas.dispatchEvent(new WheelEvent("wheel", { bubbles: true, cancelable: true, ctrlKey: true, deltaY: -20, clientX: 500, clientY: 400 }));
      const next = started + (i + 1) * 1.9;
      while (performance.now() < next) await yieldTurn();
    }
    const burstMs = performance.now() - started;
    await new Promise((resolve) => setTimeout(resolve, 400));
    running = false;
    observer.disconnect();
    return {
      burstMs,
      frames: frame,
      writes: [...writesPerFrame.values()].reduce((a, b) => a + b, 0),
      maxPerFrame: Math.max(0, ...writesPerFrame.values()),
    };
  });
}

async function main() {
  const dev = await startDevServer();
  try {
    // 1. Wheel pan on the other-systems path (Linux).
    const pan = await openCanvasPage(dev.url, { viewport: { width: 1280, height: 800 } });
    try {
      await openMap(pan.page, gridMap(MAP, 1000, 3, "matrix(1, 0, 0, 1, 0, 0)"));
      await pan.page.locator("#item_999_2").waitFor({ state: "attached" });
      await pan.page.waitForTimeout(500);
      const idle = await idleFrames(pan.page, 1000);
      const result = await wheelPan(pan.page, MAP, PAN_MS);
      const p95 = percentile(result.frames, 95);
      const transformWrites = result.writes.filter((path) => path.startsWith("canvas")).length;
      const otherWrites = result.writes.filter((path) => !path.startsWith("canvas") && !/^(initialPosition|isCalculatingDistance)/.test(path));
      const late = result.frames.filter((ms) => ms > 20).length;
      // Frame timestamps follow the 60 Hz display clock: a frame on time measures 16.67 ms
      // give or take 0.1, a missed one 33.3; the target is met when the 95th percentile is on time.
      console.log(
        `wheel pan ${PAN_MS} ms, ${result.events.length} wheel events, ${result.frames.length} frames: p95 frame ${p95.toFixed(2)} ms, ` +
          `max ${Math.max(...result.frames).toFixed(2)} ms, ${late} frames over 20 ms (target p95 ≤ 16.7 ms at 60 Hz) ${verdict(p95 < 17)}`,
      );
      console.log(
        `  the same page idle: p95 frame ${percentile(idle, 95).toFixed(2)} ms, ${idle.filter((ms) => ms > 20).length} of ${idle.length} frames over 20 ms`,
      );
      console.log(`  handling one wheel event: p95 ${percentile(result.events, 95).toFixed(3)} ms`);
      const cost = await mainThreadCost(pan.page, 1500);
      await pan.page.waitForTimeout(300);
      console.log(
        `  main-thread CPU during the pan: ${cost.frameMs.toFixed(2)} ms per frame (paint ${cost.paintMs.toFixed(2)}), ` +
          `${cost.eventMs.toFixed(2)} ms per wheel event (frame budget 16.7 ms)`,
      );
      console.log(`React commits inside the canvas during the pan: ${result.commits} (target 0) ${verdict(result.commits === 0)}`);
      console.log(
        `state record writes: transform ${transformWrites} (target 1) ${verdict(transformWrites === 1)}, ` +
          `measurement fields ${result.writes.length - transformWrites - otherWrites.length}, other ${otherWrites.length} (target 0) ${verdict(otherWrites.length === 0)}`,
      );

      // 3. The probe, with nothing of the map in view (every point looked up).
      await pan.page.setViewportSize({ width: 1920, height: 1080 });
      await pan.page.evaluate(() => (document.getElementById("infiniteCanvas")!.style.transform = "matrix(1, 0, 0, 1, -100000, 0)"));
      const probe = await withPageModule(pan.page, "/src/CoreComponents/Canvas/lostInSpace.ts", (lost: LostInSpace) => {
        const times: number[] = [];
        for (let run = 0; run < 20; run++) {
          const start = performance.now();
          lost.detectElementsInsideViewport(1920, 1080);
          times.push(performance.now() - start);
        }
        const elementsFromPointMs = (() => {
          const start = performance.now();
          for (let y = 0; y < 1080; y += 50) for (let x = 0; x < 1920; x += 50) document.elementsFromPoint(x, y);
          return performance.now() - start;
        })();
        return { median: times.sort((a, b) => a - b)[10]!, elementsFromPointMs };
      });
      console.log(`lost-in-space probe 1920 × 1080 (858 probe points), 3,000 notes, nothing in view: median ${probe.median.toFixed(2)} ms (target < 30 ms) ${verdict(probe.median < 30)}`);
      console.log(`  for comparison, one page hit test per probe point (elementsFromPoint × 858): ${probe.elementsFromPointMs.toFixed(0)} ms`);
    } finally {
      await pan.close();
    }

    // 2. The Windows zoom path.
    const win = await openCanvasPage(dev.url, { platform: "Win32", viewport: { width: 1280, height: 800 } });
    try {
      await openMap(win.page, gridMap(MAP, 1000, 3, "matrix(1, 0, 0, 1, 0, 0)"));
      await win.page.locator("#item_999_2").waitFor({ state: "attached" });
      const burst = await windowsBurst(win.page);
      console.log(
        `Windows path, 50 Ctrl-wheel events in ${burst.burstMs.toFixed(0)} ms (${burst.frames} frames until 400 ms after): ` +
          `${burst.writes} content-layer writes, at most ${burst.maxPerFrame} per frame (target ≤ 1) ${verdict(burst.maxPerFrame <= 1)}`,
      );
    } finally {
      await win.close();
    }
  } finally {
    await dev.server.close();
  }
}

void main().catch((error: unknown) => {
  console.error(error);
  process.exitCode = 1;
});
