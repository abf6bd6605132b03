// Icon library timings in headless Chromium against the built test app on loopback.
// Run after `npm run build:test`:  npx vite-node bench/icons.ts
// Reports the name search over every icon (no loading), a search that loads its results from
// a cold page, the sizes of the registry and icon chunks, and whether any script a page loads
// up front holds icon artwork.
import { readFileSync, readdirSync, statSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { fileURLToPath } from "node:url";
import { preview } from "vite";
import { chromium } from "playwright-core";
import { CHROMIUM, CHROMIUM_FLAGS } from "../e2e/harness/browser";

const root = fileURLToPath(new URL("..", import.meta.url));
const dist = `${root}dist-test`;
const server = await preview({ root, mode: "test", build: { outDir: "dist-test" }, preview: { port: 0, host: "127.0.0.1" }, logLevel: "error" });
const base = server.resolvedUrls!.local[0]!.replace(/\/$/, "");
const browser = await chromium.launch({ executablePath: CHROMIUM, args: CHROMIUM_FLAGS, headless: true });

type Library = {
  iconNames: string[];
  matchIconNames: (names: readonly string[], query: string, limit?: number) => string[];
  searchIcon: (query: string) => Promise<{ name: string }[]>;
};

const queries = ["arrow", "pie chart", "user", "zzzz", "microsoft", "line"];
const searchTimes: number[] = [];
const loadTimes: number[] = [];
for (let run = 0; run < 7; run++) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`${base}/src/testPages/helpers.html`);
  await page.getByTestId("heading").waitFor();
  await page.waitForFunction(() => "__iconLibrary" in window);
  const timing = await page.evaluate(async (queries) => {
    const library = (window as unknown as { __iconLibrary: Library }).__iconLibrary;
    const rounds = 50;
    const started = performance.now();
    for (let i = 0; i < rounds; i++) for (const query of queries) library.matchIconNames(library.iconNames, query);
    const search = (performance.now() - started) / (rounds * queries.length);
    const loadStarted = performance.now();
    const results = await library.searchIcon("arrow");
    return { search, load: performance.now() - loadStarted, count: results.length };
  }, queries);
  searchTimes.push(timing.search);
  loadTimes.push(timing.load);
  await context.close();
}
await browser.close();
await new Promise<void>((done) => server.httpServer.close(() => done()));

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;
const assets = readdirSync(`${dist}/assets`).filter((file) => file.endsWith(".js"));
const iconChunks = assets.filter((file) => /^\d+-[\w-]+\.js$/.test(file));
const sizes = iconChunks.map((file) => statSync(`${dist}/assets/${file}`).size);
const gz = (file: string) => gzipSync(readFileSync(`${dist}/assets/${file}`)).length;
const registry = assets.find((file) => readFileSync(`${dist}/assets/${file}`, "utf8").includes(`"Vector9","Vector90"`))!;
const html = readFileSync(`${dist}/src/testPages/helpers.html`, "utf8");
const upFront = [...html.matchAll(/(?:src|href)="\/(assets\/[^"]+\.js)"/g)].map((match) => match[1]!);
const artwork = "M20 11a8.1 8.1 0 0 0 -15.5 -2";
const withArtwork = upFront.filter((file) => readFileSync(`${dist}/${file}`, "utf8").includes(artwork));

const kib = (bytes: number) => `${(bytes / 1024).toFixed(1)} KiB`;
console.log(`name search over 5,490 icons: median ${median(searchTimes).toFixed(3)} ms per query (target < 5 ms)`);
console.log(`searchIcon("arrow") loading 30 icons on a fresh page: median ${median(loadTimes).toFixed(1)} ms (target < 200 ms)`);
console.log(`registry chunk ${registry}: ${kib(statSync(`${dist}/assets/${registry}`).size)} (${kib(gz(registry))} gzip), shared with the page's libraries`);
console.log(`icon chunks: ${iconChunks.length}, ${kib(sizes.reduce((a, b) => a + b, 0))} in all, ${kib(Math.min(...sizes))} to ${kib(Math.max(...sizes))} each`);
console.log(`scripts loaded up front holding artwork: ${withArtwork.length} of ${upFront.length}`);
