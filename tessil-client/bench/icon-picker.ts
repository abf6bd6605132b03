// Emoji and icon picker timings in headless Chromium against the built test app on loopback.
// Run after `npm run build:test`:  npx vite-node bench/icon-picker.ts
// Reports how soon the picker is interactive after it opens (the "Emojis" tab focusable and the
// "Icons" tab switched to), on the first opening of a page and on later ones; the image requests
// made while both tabs are shown and an icon is searched; and whether any script that a page
// loads up front holds the emoji view.
import { readFileSync, readdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { preview } from "vite";
import { chromium, type Page } from "playwright-core";
import { CHROMIUM, CHROMIUM_FLAGS } from "../e2e/harness/browser";

const TARGET_MS = 150;
const root = fileURLToPath(new URL("..", import.meta.url));
const dist = `${root}dist-test`;
const server = await preview({ root, mode: "test", build: { outDir: "dist-test" }, preview: { port: 0, host: "127.0.0.1" }, logLevel: "error" });
const base = server.resolvedUrls!.local[0]!.replace(/\/$/, "");
const browser = await chromium.launch({ executablePath: CHROMIUM, args: CHROMIUM_FLAGS, headless: true });

/** Opens the picker and switches to its "Icons" tab; the time from the click until both are done. */
const openAndSwitch = (page: Page) =>
  page.evaluate(async () => {
    const frame = () => new Promise((done) => requestAnimationFrame(done));
    const until = async (test: () => boolean) => {
      while (!test()) await frame();
    };
    const toggle = document.querySelector<HTMLButtonElement>('[data-testid="open-picker"]')!;
    const started = performance.now();
    toggle.click();
    await until(() => document.querySelector('[data-node="emojiTabButton"]') !== null);
    const shown = performance.now() - started;
    const emojiTab = document.querySelector<HTMLButtonElement>('[data-node="emojiTabButton"]')!;
    emojiTab.focus();
    const focusable = document.activeElement === emojiTab;
    document.querySelector<HTMLButtonElement>('[data-node="iconsTabButton"]')!.click();
    await until(() => document.querySelector('input[placeholder="Search Icon"]') !== null);
    const elapsed = performance.now() - started;
    toggle.click(); // closes it again
    await until(() => document.querySelector('[data-node="emojiTabButton"]') === null);
    return { elapsed, focusable, shown };
  });

const firstTimes: number[] = [];
const laterTimes: number[] = [];
let allFocusable = true;
let imageRequests = 0;
for (let run = 0; run < 7; run++) {
  const context = await browser.newContext();
  const page = await context.newPage();
  page.on("request", (request) => {
    if (request.resourceType() === "image") imageRequests++;
  });
  await page.goto(`${base}/src/testPages/picker.html`);
  await page.getByTestId("heading").waitFor();
  for (let opening = 0; opening < 4; opening++) {
    const { elapsed, focusable, shown } = await openAndSwitch(page);
    if (process.env.DEBUG_PICKER) console.log(run, opening, shown.toFixed(1), elapsed.toFixed(1));
    allFocusable &&= focusable;
    (opening === 0 ? firstTimes : laterTimes).push(elapsed);
  }
  // Both tabs shown, the emoji view drawn, and an icon searched.
  await page.getByTestId("open-picker").click();
  await page.locator("[data-emoji-view] button.epr-emoji").first().waitFor();
  await page.getByRole("tab", { name: "Icons" }).click();
  await page.getByPlaceholder("Search Icon").fill("arrow");
  await page.locator('[data-section="results"]').first().waitFor();
  await page.getByRole("tab", { name: "Emojis" }).click();
  await page.locator("[data-emoji-view] button.epr-emoji").first().waitFor();
  await context.close();
}
await browser.close();
await new Promise<void>((done) => server.httpServer.close(() => done()));

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;
const worst = (values: number[]) => Math.max(...values);
const emojiChunk = readdirSync(`${dist}/assets`).find((file) => /^EmojiView-.*\.js$/.test(file));
const upFront = (htmlPath: string) =>
  [...readFileSync(`${dist}/${htmlPath}`, "utf8").matchAll(/(?:src|href)="\/(assets\/[^"]+\.js)"/g)].map((match) => match[1]!);
const pages = ["index.html", "src/testPages/picker.html"];
const holding = pages.filter((html) => upFront(html).some((file) => file.endsWith(emojiChunk ?? "\0")));

const ms = (value: number) => `${value.toFixed(1)} ms`;
console.log(`first opening to interactive: median ${ms(median(firstTimes))}, worst ${ms(worst(firstTimes))} (target < ${TARGET_MS} ms)`);
console.log(`later openings to interactive: median ${ms(median(laterTimes))}, worst ${ms(worst(laterTimes))} (target < ${TARGET_MS} ms)`);
console.log(`"Emojis" tab focusable on every opening: ${allFocusable} (target true)`);
console.log(`image requests while both tabs show and an icon is searched: ${imageRequests} (target 0)`);
console.log(`emoji view chunk: ${emojiChunk ?? "missing"}; pages loading it up front: ${holding.length} of ${pages.length} (target 0)`);
