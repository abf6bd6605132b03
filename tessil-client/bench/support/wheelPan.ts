/**
 * The wheel pan that the canvas benchmarks measure: wheel events every 8 ms dispatched in the
 * page, frame intervals and React commits inside the canvas while it runs.
 */
import type { Page } from "playwright-core";

export const percentile = (values: number[], p: number) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor((p / 100) * values.length))]!;

/** Frame intervals over `ms` with nothing happening: the machine's own frame pace. */
export const idleFrames = (page: Page, ms: number) =>
  page.evaluate(
    (ms) =>
      new Promise<number[]>((resolve) => {
        const frames: number[] = [];
        let last = 0;
        const start = performance.now();
        const tick = (now: number) => {
          if (last) frames.push(now - last);
          last = now;
          if (now - start < ms) requestAnimationFrame(tick);
          else resolve(frames);
        };
        requestAnimationFrame(tick);
      }),
    ms,
  );

/** Wheel events every 8 ms over `ms`, dispatched in the page. */
export const dispatchWheelPan = (page: Page, ms: number) =>
  page.evaluate(async (ms) => {
    const canvas = document.getElementById("selecto-selectable")!;
    const handling: number[] = [];
    const start = performance.now();
    while (performance.now() - start < ms) {
      const before = performance.now();
      canvas.dispatchEvent(new WheelEvent("wheel", { bubbles: true, cancelable: true, deltaX: 3, deltaY: 5, clientX: 500, clientY: 400 }));
      handling.push(performance.now() - before);
      await new Promise((resolve) => setTimeout(resolve, 8));
    }
    return handling;
  }, ms);

export async function wheelPan(page: Page, mapId: string, ms: number) {
  await page.evaluate((mapId) => {
    const w = window as unknown as Record<string, unknown>;
    const frames: number[] = [];
    const writes: string[] = [];
    let last = performance.now();
    let running = true;
    const tick = (now: number) => {
      frames.push(now - last);
      last = now;
      if (running) requestAnimationFrame(tick);
    };
    requestAnimationFrame((now) => {
      last = now;
      requestAnimationFrame(tick);
    });
    const hooks = window.__canvasPage;
    const unsubscribe = hooks.subscribe(hooks.mapStore.currentMapStateStore[mapId]!, (ops) => ops.forEach((op) => writes.push(op[1].join("."))), true);
    w.__panBench = { frames, writes, commitsAtStart: hooks.commits, stop: () => ((running = false), unsubscribe()) };
  }, mapId);
  // A wheel event every 8 ms (a fast touchpad).
  const events = await dispatchWheelPan(page, ms);
  await page.waitForTimeout(300); // the gesture ends 140 ms after its last event
  return {
    events,
    ...(await page.evaluate(() => {
      const bench = (window as unknown as { __panBench: { frames: number[]; writes: string[]; commitsAtStart: number; stop(): void } }).__panBench;
      bench.stop();
      return { frames: bench.frames.slice(1), writes: bench.writes, commits: window.__canvasPage.commits - bench.commitsAtStart };
    })),
  };
}

