/**
 * Measures the dashboard's card menu in headless Chromium (not a test), on the built test app
 * signed in to the local service, with the folder tree replaced by one of 2,000 maps in 300
 * folders (`makeFolderTree`; the root shows 30 folders and 100 maps):
 *   1. right-click on a card to the first animation frame that shows its menu, 95th percentile
 *      of 30 openings;
 *   2. with the root's 100 maps selected, the click on "Delete" (80 ms after its button went
 *      down) to the moment the last of them has left the page (the service's answer is held
 *      back meanwhile).
 * Run: `npm run build:test && npx vite-node bench/dashboard-menu.ts`.
 */
import type { Page } from "playwright-core";
import { openBrowser } from "../e2e/harness/browser";
import { registerAccount, startBuiltApp, startLocalService } from "../e2e/harness/servers";
import { storeSessionInBuiltPage } from "../e2e/support/session";
import { makeFolderTree } from "./support/folderTree";

const OPENINGS = 30;
const TARGETS = { openP95Ms: 50, deleteMs: 16 };
const percentile = (values: number[], p: number) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor((p / 100) * values.length))]!;
const line = (label: string, value: number, target: number) =>
  console.log(`${label}: ${value.toFixed(1)} ms (target ≤ ${target} ms) ${value <= target ? "ok" : "OVER TARGET"}`);

async function openings(page: Page): Promise<number[]> {
  return page.evaluate(async (count) => {
    const frame = () => new Promise<number>((resolve) => requestAnimationFrame(resolve));
    const cards = [...document.querySelectorAll<HTMLElement>("[data-testid=map-grid] [data-testid=large-item]")];
    const latencies: number[] = [];
    for (let i = 0; i < count; i++) {
      const card = cards[(i * 7) % cards.length]!;
      const box = card.getBoundingClientRect();
      await frame();
      const start = performance.now();
      card.dispatchEvent(new MouseEvent("contextmenu", { bubbles: true, cancelable: true, clientX: box.left + 20, clientY: box.top + 20, button: 2 }));
      let latency = Infinity;
      for (let f = 0; f < 30 && latency === Infinity; f++) {
        const at = await frame();
        const list = document.querySelector<HTMLElement>('[data-context-menu="largeItem"] #context-menu');
        if (list && list.offsetParent !== null) latency = at - start;
      }
      latencies.push(latency);
      document.body.dispatchEvent(new MouseEvent("mousedown", { bubbles: true, clientX: 5, clientY: 5 }));
      await frame();
      await frame();
    }
    return latencies;
  }, OPENINGS);
}

async function deleteHundred(page: Page): Promise<number> {
  const maps = page.locator("[data-testid=map-grid] [data-testid=large-item]");
  await maps.first().click({ modifiers: ["Control"] });
  await maps.last().click({ modifiers: ["Shift"] });
  await maps.first().click({ button: "right" });
  await page.locator('[data-context-menu="largeItem"] [role="menuitem"]', { hasText: "Delete" }).waitFor();
  return page.evaluate(async () => {
    const count = () => document.querySelectorAll("[data-testid=map-grid] [data-testid=large-item]").length;
    const before = count();
    const entry = [...document.querySelectorAll<HTMLElement>('[data-context-menu="largeItem"] [role="menuitem"]')].find((row) => row.textContent === "Delete")!;
    // A press: the button goes down, and comes up a moment later as the click.
    entry.dispatchEvent(new MouseEvent("mousedown", { bubbles: true }));
    await new Promise((settled) => setTimeout(settled, 80));
    return new Promise<number>((resolve) => {
      const start = performance.now();
      const observer = new MutationObserver(() => {
        if (count() <= before - 100) {
          observer.disconnect();
          resolve(performance.now() - start);
        }
      });
      observer.observe(document.body, { childList: true, subtree: true });
      entry.click();
    });
  });
}

async function main() {
  const app = await startBuiltApp();
  const service = await startLocalService([app.url]);
  const browser = await openBrowser({ services: { webService: service.url } });
  try {
    const { page } = browser;
    const tree = makeFolderTree();
    await page.route("**/api/folder/structure", (route) => route.fulfill({ json: { data: tree } }));
    // Held back, so the measurement sees only the page's own removal.
    await page.route("**/api/folder/deleteMapsAndFolders", () => new Promise(() => {}));
    await page.setViewportSize({ width: 1600, height: 1000 });
    await page.goto(`${app.url}/desktop-entry`);
    await page.getByTestId("desktop-entry").waitFor();
    await storeSessionInBuiltPage(page, await registerAccount(service.url));
    await page.goto(`${app.url}/dashboard`);
    await page.locator('[id="large-item-map-0"]').waitFor();
    await page.waitForTimeout(500);

    const latencies = await openings(page);
    line(`right-click to visible card menu, p95 of ${OPENINGS}`, percentile(latencies, 95), TARGETS.openP95Ms);
    line("click on Delete to 100 selected cards gone", await deleteHundred(page), TARGETS.deleteMs);
  } finally {
    await browser.close();
    await service.stop();
    await app.server.close();
  }
}

await main();
