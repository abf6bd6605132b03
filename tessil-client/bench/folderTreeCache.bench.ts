import { afterAll, bench, describe } from "vitest";
import { openBrowser } from "../e2e/harness/browser";
import { withPageModule } from "../e2e/harness/modules";
import { startDevServer } from "../e2e/harness/servers";

// Measured in Debian's Chromium with its real IndexedDB; each sample is one call into the page
// (a round trip of well under a millisecond is part of every figure).
const dev = await startDevServer();
const browser = await openBrowser();
await browser.page.goto(dev.url);
type CachePage = typeof import("./support/cachePage");
const MODULE = "/bench/support/cachePage.ts";
await withPageModule(browser.page, MODULE, (page: CachePage) => page.persist());
// The restore logs a few lines per sample; they are not what is measured.
browser.page.on("console", () => {});

afterAll(async () => {
  await browser.close();
  await dev.server.close();
});

describe("folder tree of 2,000 maps in 300 folders, in Chromium", () => {
  bench("one optimistic edit: JSON copy, move a map, set into the cache (target < 16 ms)", async () => {
    await browser.page.evaluate(() => window.__cacheBench!.optimisticMove());
  });
  bench("persist: serialise and put into IndexedDB (target < 50 ms)", async () => {
    await browser.page.evaluate(() => window.__cacheBench!.persist());
  });
  bench("restore at start into an empty cache (target < 100 ms)", async () => {
    await browser.page.evaluate(() => window.__cacheBench!.restore());
  });
});
