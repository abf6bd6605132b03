/**
 * Measures the front-end shell in headless Chromium against the local service (not a test):
 *   1. six pages of the built app on "/dashboard" for 60 s of page time: the flag reads the
 *      service sees in each 15 s window (target: at most 6, one per page);
 *   2. the folder page's loader on a way back to the dashboard with a tree of 2,000 maps in
 *      300 folders cached: its time (target < 20 ms) and the requests it sends (target none).
 * Run: `npm run build:test && npx vite-node bench/shell.ts`.
 */
import { randomBytes } from "node:crypto";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { openBrowser } from "../e2e/harness/browser";
import { withPageModule } from "../e2e/harness/modules";
import { startBuiltApp, startDevServer, startLocalService } from "../e2e/harness/servers";
import { registerAccount, storeSessionInBuiltPage } from "../e2e/support/session";

type Loaders = typeof import("./support/shellPage");
const PAGES = 6;
const WINDOW_MS = 15_000;
const WINDOWS = 4;

async function flagReads(): Promise<void> {
  const folder = mkdtempSync(join(tmpdir(), "tessil-shell-bench-"));
  const flagsFile = join(folder, "flags.json");
  writeFileSync(flagsFile, JSON.stringify({ CommandInput: true }));
  const key = randomBytes(16).toString("hex");
  const app = await startBuiltApp();
  const service = await startLocalService([app.url], ["--flag-client-key", key, "--flags", flagsFile]);
  const browser = await openBrowser({ services: { webService: service.url, flags: service.url, flagsClientKey: key } });
  try {
    const account = await registerAccount(service.url);
    await browser.page.goto(`${app.url}/desktop-entry`);
    await storeSessionInBuiltPage(browser.page, account);
    let reads = 0;
    const perPage = new Map<number, number>();
    const pages = [browser.page, ...(await Promise.all(Array.from({ length: PAGES - 1 }, () => browser.context.newPage())))];
    for (const [index, page] of pages.entries()) {
      page.on("request", (request) => {
        if (new URL(request.url()).pathname !== "/api/frontend" || request.method() === "OPTIONS") return;
        reads++;
        perPage.set(index, (perPage.get(index) ?? 0) + 1);
      });
      await page.clock.install();
      await page.goto(`${app.url}/dashboard`);
      await page.getByTestId("folders-view").waitFor();
    }
    const perWindow: number[] = [];
    for (let window = 0; window < WINDOWS; window++) {
      const before = reads;
      await browser.context.clock.runFor(WINDOW_MS);
      await pages[0]!.waitForTimeout(500);
      perWindow.push(reads - before);
    }
    const worst = Math.max(...perWindow);
    console.log(`flag reads by page over the whole run: ${[...perPage.entries()].map(([page, count]) => `${page}: ${count}`).join(", ")}`);
    console.log(`flag reads per 15 s window, ${PAGES} pages over 60 s: ${perWindow.join(", ")} (target ≤ ${PAGES}) ${worst <= PAGES ? "ok" : "OVER TARGET"}`);
  } finally {
    await browser.close();
    await service.stop();
    await new Promise<void>((done) => app.server.httpServer.close(() => done()));
    rmSync(folder, { recursive: true, force: true });
  }
}

async function cachedFolderLoader(): Promise<void> {
  const dev = await startDevServer();
  const service = await startLocalService([dev.url]);
  const browser = await openBrowser({ services: { webService: service.url } });
  try {
    const { page } = browser;
    let treeRequests = 0;
    page.on("request", (request) => {
      if (request.url().endsWith("/api/folder/structure")) treeRequests++;
    });
    // The splash page mounts no provider: only the loader under measurement touches the cache.
    await page.goto(`${dev.url}/splash.html`);
    const ms = await withPageModule(page, "/bench/support/shellPage.ts", (bench: Loaders) => bench.timeCachedFolderLoader({ folders: 300, maps: 2000, runs: 50 }));
    console.log(`folderLoader on a cached tree of 2,000 maps in 300 folders (median of 50): ${ms.toFixed(2)} ms (target < 20 ms) ${ms < 20 ? "ok" : "OVER TARGET"}`);
    console.log(`requests sent by those loader runs: ${treeRequests} (target 0) ${treeRequests === 0 ? "ok" : "OVER TARGET"}`);
  } finally {
    await browser.close();
    await service.stop();
    await dev.server.close();
  }
}

async function main() {
  await flagReads();
  await cachedFolderLoader();
}

void main().catch((error: unknown) => {
  console.error(error);
  process.exitCode = 1;
});
