// First paint of the built controls gallery in headless Chromium, served on loopback.
// Run after `npm run build:test`:  npx vite-node bench/first-paint.ts [runs]
// Reports the median first contentful paint, the CSS and font bytes loaded before it (and the
// CSS gzip size of the sheets the page loads up front), and any request that left loopback.
import { readFileSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { fileURLToPath } from "node:url";
import { preview } from "vite";
import { chromium } from "playwright-core";
import { CHROMIUM, CHROMIUM_FLAGS } from "../e2e/harness/browser";

const runs = Number(process.argv[2] ?? 15);
const PAGE = process.env.BENCH_PAGE ?? "/src/testPages/gallery.html";
const root = fileURLToPath(new URL("..", import.meta.url));
const server = await preview({ root, mode: "test", build: { outDir: "dist-test" }, preview: { port: 0, host: "127.0.0.1" }, logLevel: "error" });
const base = server.resolvedUrls!.local[0]!.replace(/\/$/, "");
const browser = await chromium.launch({ executablePath: CHROMIUM, args: CHROMIUM_FLAGS, headless: true });

interface Sample {
  fcp: number;
  cssBytes: number;
  fontBytes: number;
  cssFiles: string[];
}

const offLoopback: string[] = [];
const samples: Sample[] = [];
for (let i = 0; i < runs; i++) {
  const context = await browser.newContext();
  await context.route("**/*", (route) => {
    const { hostname, protocol } = new URL(route.request().url());
    if (protocol === "data:" || hostname === "127.0.0.1") return route.continue();
    offLoopback.push(route.request().url());
    return route.abort();
  });
  const page = await context.newPage();
  await page.goto(`${base}${PAGE}`, { waitUntil: "load" });
  const sample = await page.evaluate(async () => {
    const fcp = await new Promise<number>((resolve) => {
      new PerformanceObserver((list) => {
        const entry = list.getEntriesByName("first-contentful-paint")[0];
        if (entry) resolve(entry.startTime);
      }).observe({ type: "paint", buffered: true });
    });
    const before = (performance.getEntriesByType("resource") as PerformanceResourceTiming[]).filter((r) => r.responseEnd <= fcp);
    const bytes = (test: (r: PerformanceResourceTiming) => boolean) => before.filter(test).reduce((sum, r) => sum + r.encodedBodySize, 0);
    return {
      fcp,
      cssBytes: bytes((r) => r.name.endsWith(".css")),
      fontBytes: bytes((r) => /\.woff2?$/.test(r.name)),
      cssFiles: before.filter((r) => r.name.endsWith(".css")).map((r) => new URL(r.name).pathname),
    };
  });
  samples.push(sample);
  await context.close();
}
await browser.close();
await new Promise<void>((done) => server.httpServer.close(() => done()));

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;
const initialCss = samples[0]!.cssFiles.map((path) => readFileSync(`${root}/dist-test${path}`));
const gzipKiB = initialCss.reduce((sum, file) => sum + gzipSync(file, { level: 9 }).length, 0) / 1024;
console.log(`runs: ${runs}; each: ${samples.map((s) => s.fcp.toFixed(0)).join(" ")}`);
console.log(`first contentful paint: median ${median(samples.map((s) => s.fcp)).toFixed(1)} ms (target < 300 ms)`);
console.log(`CSS before first paint: ${(median(samples.map((s) => s.cssBytes)) / 1024).toFixed(1)} KiB transferred, ${gzipKiB.toFixed(1)} KiB gzip level 9 (target < 80 KiB gzip): ${samples[0]!.cssFiles.join(", ")}`);
console.log(`fonts before first paint: ${(median(samples.map((s) => s.fontBytes)) / 1024).toFixed(1)} KiB`);
console.log(`requests off loopback: ${offLoopback.length} (target 0)`);
