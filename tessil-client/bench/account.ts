/**
 * Measures the account dialog in headless Chromium (not a test): the time from choosing
 * "Manage Account" to the first frame with all three sections drawn (median of 20 openings).
 * The menu is the dashboard header's in the built test app, with a signed-in account of the
 * local service.
 * Run: `npm run build:test && npx vite-node bench/account.ts`.
 */
import { openBrowser } from "../e2e/harness/browser";
import { registerAccount, startBuiltApp, startLocalService } from "../e2e/harness/servers";
import { storeSessionInBuiltPage } from "../e2e/support/session";

const OPENINGS = 20;
const TARGET_MS = 150;

async function main() {
  const app = await startBuiltApp();
  const service = await startLocalService([app.url]);
  const browser = await openBrowser({ services: { webService: service.url, signIn: service.url } });
  const samples: number[] = [];
  try {
    const { page } = browser;
    await page.goto(`${app.url}/desktop-entry`);
    await storeSessionInBuiltPage(page, await registerAccount(service.url));
    await page.goto(`${app.url}/dashboard/overview`);
    for (let i = 0; i < OPENINGS + 1; i++) {
      await page.getByRole("button", { name: "Account menu" }).click();
      await page.getByRole("menuitem", { name: "Manage Account" }).waitFor();
      const elapsed = await page.evaluate(async () => {
        const item = [...document.querySelectorAll<HTMLElement>("[role=menuitem]")].find((element) => element.textContent === "Manage Account")!;
        const drawn = () => ["account", "security", "subscription"].every((id) => (document.getElementById(id)?.childElementCount ?? 0) > 0);
        const start = performance.now();
        item.click();
        for (;;) {
          await new Promise((resolve) => requestAnimationFrame(resolve));
          if (drawn()) return performance.now() - start;
        }
      });
      // The first opening loads the dialog's modules; it is not counted.
      if (i > 0) samples.push(elapsed);
      await page.keyboard.press("Escape");
      await page.getByTestId("account-dialog").waitFor({ state: "detached" });
    }
  } finally {
    await browser.close();
    await service.stop();
    await new Promise<void>((done) => app.server.httpServer.close(() => done()));
  }
  const median = [...samples].sort((a, b) => a - b)[Math.floor(samples.length / 2)]!;
  console.log(`account dialog to its three sections drawn: median ${median.toFixed(1)} ms (target < ${TARGET_MS} ms, ${OPENINGS} openings)${median < TARGET_MS ? "" : "  ← over target"}`);
}

await main();
