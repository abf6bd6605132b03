// The entry page's readiness in headless Chromium: from navigation to an enabled submit button.
// Run after `npm run build:test`:  npx vite-node bench/entry.ts [runs]
// The built test app is served on loopback, with the local service as its web service.
import { chromium } from "playwright-core";
import { CHROMIUM, CHROMIUM_FLAGS } from "../e2e/harness/browser";
import { startBuiltApp, startLocalService } from "../e2e/harness/servers";

const runs = Number(process.argv[2] ?? 15);
const TARGET_MS = 500;
const app = await startBuiltApp();
const service = await startLocalService([app.url]);
const browser = await chromium.launch({ executablePath: CHROMIUM, args: CHROMIUM_FLAGS, headless: true });

const samples: number[] = [];
try {
  for (let i = 0; i < runs; i++) {
    const context = await browser.newContext();
    await context.addInitScript((webService) => {
      window.__TESSIL_SERVICE_URLS__ = { webService };
    }, service.url);
    const page = await context.newPage();
    await page.goto(`${app.url}/desktop-entry`, { waitUntil: "commit" });
    await page.locator("form button[type=submit]:enabled").waitFor();
    // Navigation start is the time origin of the page's clock.
    samples.push(await page.evaluate(() => performance.now()));
    await context.close();
  }
} finally {
  await browser.close();
  await service.stop();
  await new Promise<void>((done) => app.server.httpServer.close(() => done()));
}

const median = [...samples].sort((a, b) => a - b)[Math.floor(samples.length / 2)]!;
console.log(`/desktop-entry to an enabled submit button: median ${median.toFixed(0)} ms (target < ${TARGET_MS} ms, ${runs} runs)${median < TARGET_MS ? "" : "  ← over target"}`);
