/**
 * Measures the update card under a fast download in headless Chromium (not a test): 1,600
 * `Progress` events (100 MB in 64 KiB chunks), each its own task as the host's channel sends
 * them, delivered as fast as the page takes them. Targets: no long task over 50 ms, and the
 * card ends at "100%" with "100.0 MB".
 * Run: `npm run build:test && npx vite-node bench/update-card.ts`.
 */
import { openBrowser } from "../e2e/harness/browser";
import { startBuiltApp } from "../e2e/harness/servers";
import { UPDATE } from "../e2e/support/updateCard";

const CHUNK = 64 * 1024;
const CHUNKS = 1600;

const app = await startBuiltApp();
const browser = await openBrowser({ host: { updater: { update: UPDATE } } });
try {
  const { page } = browser;
  await page.goto(`${app.url}/desktop-entry`);
  await page.getByTestId("desktop-entry").waitFor();
  await page.evaluate(
    ({ update, chunk, chunks }) => {
      const host = window.__TESSIL_BROWSER_HOST__!;
      const longTasks: number[] = [];
      const run = { longTasks, started: 0, delivered: 0 };
      // Long tasks from the click on: the page's own start is not the card's.
      new PerformanceObserver((list) => list.getEntries().forEach((entry) => run.started && entry.startTime >= run.started && longTasks.push(entry.duration))).observe({ type: "longtask" });
      const nextTask = () => new Promise<void>((resolve) => {
        const { port1, port2 } = new MessageChannel();
        port1.onmessage = () => resolve();
        port2.postMessage(null);
      });
      Object.assign(window, { __bench: run });
      host.override("plugin:updater|download_and_install", async ({ channel }) => {
        run.started = performance.now();
        const send = (message: unknown) => host.dispatchChannel(Number(channel), message);
        send({ event: "Started", data: { contentLength: chunk * chunks } });
        for (let i = 0; i < chunks; i++) {
          await nextTask();
          send({ event: "Progress", data: { chunkLength: chunk } });
        }
        await nextTask();
        send({ event: "Finished" });
        run.delivered = performance.now();
        return new Promise(() => {}); // the install holds: the card stays at its last figures
      });
      window.dispatchEvent(
        new CustomEvent("update-available", { detail: { available: true, version: update.version, notes: update.body, date: update.date, update: update.rid } }),
      );
    },
    { update: UPDATE, chunk: CHUNK, chunks: CHUNKS },
  );
  await page.getByRole("button", { name: "Update Now" }).click();
  await page.waitForFunction(() => {
    const card = document.querySelector("[data-testid=update-notification]");
    return card?.querySelector("[data-testid=update-percentage]")?.textContent === "100%" &&
      card.querySelector("[data-testid=update-sizes]")?.textContent === "100.0 MB100.0 MB";
  }, undefined, { timeout: 120_000 });
  const result = await page.evaluate(() => {
    const run = (window as unknown as { __bench: { longTasks: number[]; started: number; delivered: number } }).__bench;
    return { longest: Math.max(0, ...run.longTasks), count: run.longTasks.filter((d) => d > 50).length, total: performance.now() - run.started, delivery: run.delivered - run.started };
  });
  console.log(`${CHUNKS} Progress events of 64 KiB (100 MB)`);
  console.log(`longest task: ${result.longest.toFixed(1)} ms, tasks over 50 ms: ${result.count} (target: none over 50 ms) ${result.count === 0 ? "ok" : "OVER TARGET"}`);
  console.log(`total time to "100%" and "100.0 MB": ${result.total.toFixed(0)} ms (events delivered in ${result.delivery.toFixed(0)} ms)`);
  console.log(`card ends at "100%" with "100.0 MB": ok`);
} finally {
  await browser.close();
  await app.server.close();
}
