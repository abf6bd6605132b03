/**
 * Measures the dashboard's card drag and folder creation in headless Chromium against the
 * local service (not a test), on a folder of 500 maps:
 *   1. a card dragged across a row of other cards: in the dev server (React's development
 *      build, whose commits say which cards ran) the cards that re-rendered other than the
 *      source and the cards the pointer passed over; in the built app the frame times;
 *   2. the built app: from the click on "Create" to the new folder's card in the grid.
 * Run: `npx vite-node bench/dashboard-dnd.ts` (after `npm run build:test`).
 */
import { cpus, loadavg } from "node:os";
import type { Page } from "playwright-core";
import { openBrowser } from "../e2e/harness/browser";
import { startBuiltApp, startDevServer, startLocalService } from "../e2e/harness/servers";
import { cardRenders, installCardRenderCounter, resetCardRenders, seedFolderOfMaps, signIn } from "./support/dashboardPage";

const MAPS = 500;
const TARGETS = { otherCards: 0, frameP95Ms: 16.7, createMs: 50 };
const CARDS_CROSSED = 6;
const FRAME_JITTER_MS = 1;
const MOVES_PER_CARD = 8;

const percentile = (values: number[], p: number) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor((p / 100) * values.length))]!;
const line = (label: string, value: number, target: number, unit: string) =>
  console.log(`${label}: ${value.toFixed(unit === "ms" ? 1 : 0)} ${unit} (target ${unit === "ms" ? "<" : "≤"} ${target} ${unit}) ${value < target || (unit !== "ms" && value <= target) ? "ok" : "OVER TARGET"}`);

const card = (page: Page, id: string) => page.locator(`[id="large-item-${id}"]`);

/** Frame-to-frame times in the page until `stop` is called from the page. */
const startFrameClock = (page: Page) =>
  page.evaluate(() => {
    const state = { gaps: [] as number[], running: true, last: performance.now() };
    (window as unknown as { __frames: typeof state }).__frames = state;
    const tick = (now: number) => {
      state.gaps.push(now - state.last);
      state.last = now;
      if (state.running) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });

const stopFrameClock = (page: Page) =>
  page.evaluate(() => {
    const state = (window as unknown as { __frames: { gaps: number[]; running: boolean } }).__frames;
    state.running = false;
    // The first gap runs from the start call to the first frame, not between two frames.
    return state.gaps.slice(1);
  });

/**
 * Drags the first card over the next cards of its row (up to `CARDS_CROSSED`) and back to where it
 * started, with the mouse as a user does (the touch back end starts after moves that follow
 * the press), and drops it there.
 */
async function measureDrag(page: Page) {
  // The cards as the grid shows them: its first row, left to right.
  const shown = await page.evaluate(() => [...document.querySelectorAll("[data-testid=map-grid] [data-testid=large-item]")].map((card) => card.id.slice("large-item-".length)));
  const all = await Promise.all(shown.slice(0, CARDS_CROSSED + 1).map(async (id) => ({ id, box: (await card(page, id).boundingBox())! })));
  const row = all.filter(({ box }) => Math.abs(box.y - all[0]!.box.y) < 1);
  const [source, ...rest] = row.map(({ id }) => id);
  const boxes = row.map(({ box }) => box);
  const centre = (box: { x: number; y: number; width: number; height: number }) => ({ x: box.x + box.width / 2, y: box.y + box.height / 2 });
  const start = centre(boxes[0]!);
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  for (let step = 1; step <= 4; step++) await page.mouse.move(start.x + step * 2, start.y);
  await page.waitForTimeout(100);
  await resetCardRenders(page);
  await startFrameClock(page);
  const passed = new Set<string>([source!]);
  let at = { x: start.x + 8, y: start.y };
  for (let index = 1; index < boxes.length; index++) {
    const to = centre(boxes[index]!);
    for (let step = 1; step <= MOVES_PER_CARD; step++) {
      await page.mouse.move(at.x + ((to.x - at.x) * step) / MOVES_PER_CARD, to.y);
    }
    at = to;
    passed.add(rest[index - 1]!);
  }
  await page.mouse.move(start.x, start.y, { steps: MOVES_PER_CARD });
  const gaps = await stopFrameClock(page);
  const renders = await cardRenders(page);
  await page.mouse.up();
  const others = new Set(renders.ids.filter((id) => !passed.has(id)));
  return { crossed: rest.length, others: others.size, renders: renders.cards, frameP95: percentile(gaps, 95), frames: gaps.length };
}

/** Milliseconds from the click on "Create" to the new folder's card in the folder grid. */
async function measureCreate(page: Page, name: string) {
  await page.getByText("+ Folder").click();
  await page.locator("#folderInput").fill(name);
  await page.locator("#folderInput").press("Enter");
  await page.getByTestId("folder-creation-confirm").waitFor();
  return page.evaluate(
    (title) =>
      new Promise<number>((resolve) => {
        const shown = () =>
          [...document.querySelectorAll("[data-testid=folder-grid] [data-testid=large-item] [data-testid=animate-text]")].some((text) => text.textContent === title);
        const at = performance.now();
        const observer = new MutationObserver(() => {
          if (!shown()) return;
          observer.disconnect();
          resolve(performance.now() - at);
        });
        observer.observe(document.body, { childList: true, subtree: true, characterData: true });
        document.querySelector<HTMLElement>("[data-testid=folder-creation-confirm]")!.click();
      }),
    name,
  );
}

async function main() {
  const app = await startBuiltApp();
  const dev = await startDevServer();
  const service = await startLocalService([app.url, dev.url]);
  const browser = await openBrowser({ services: { webService: service.url } });
  try {
    const { account, folderId, mapIds } = await seedFolderOfMaps(service.url, MAPS);

    const devPage = await browser.context.newPage();
    await installCardRenderCounter(devPage);
    await signIn(devPage, dev.url, account, `/dashboard/folder/${folderId}`);
    await card(devPage, mapIds[MAPS - 1]!).waitFor({ timeout: 60_000 });
    const renders = await measureDrag(devPage);
    await devPage.close();

    await signIn(browser.page, app.url, account, `/dashboard/folder/${folderId}`);
    await card(browser.page, mapIds[MAPS - 1]!).waitFor({ timeout: 60_000 });
    const frames = await measureDrag(browser.page);
    console.log(`a card dragged across ${renders.crossed} cards of a grid of ${MAPS} (${renders.renders} card renders in the development build; ${frames.frames} frames in the built app)`);
    line("  cards re-rendered other than the source and the cards under the pointer", renders.others, TARGETS.otherCards, "cards");
    // Frames come at the display's 60 Hz: a p95 of one frame interval, give or take the timer's
    // jitter, means no frame was dropped.
    const frameOk = frames.frameP95 <= 1000 / 60 + FRAME_JITTER_MS;
    console.log(`  frame time p95 during the drag (built app): ${frames.frameP95.toFixed(2)} ms (target one 60 Hz frame, < ${TARGETS.frameP95Ms} ms ± ${FRAME_JITTER_MS} ms) ${frameOk ? "ok" : "OVER TARGET"}`);
    await browser.page.reload();
    await card(browser.page, mapIds[MAPS - 1]!).waitFor({ timeout: 60_000 });
    const created: number[] = [];
    for (let run = 0; run < 3; run++) created.push(await measureCreate(browser.page, `Created folder ${run}`));
    line("a created folder in the grid after \"Create\" (median of 3, built app)", percentile(created, 50), TARGETS.createMs, "ms");
    console.log(`  (load average ${loadavg()[0]!.toFixed(1)} on ${cpus().length} cores: wall-clock figures grow with it)`);
  } finally {
    await browser.close();
    await service.stop();
    await dev.server.close();
    await new Promise<void>((done) => app.server.httpServer.close(() => done()));
  }
}

void main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
