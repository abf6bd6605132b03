/**
 * Measures areas in headless Chromium (not a test), on a map of 200 areas and 2,000 stacks:
 *   1. collapsing and expanding an area of 100 stacks (dev server, where React's Profiler
 *      reports): the time to the commit, and which area and note views rendered;
 *   2. an area's resize handle moved with 300 connections on the map (the test build): the
 *      main thread's script, style and layout time per move.
 * Run: `npm run build:test && npx vite-node bench/areas.ts`.
 */
import { cpus, loadavg } from "node:os";
import type { Page } from "playwright-core";
import { withPageModule } from "../e2e/harness/modules";
import { startBuiltApp, startDevServer } from "../e2e/harness/servers";
import { gridMap, openCanvasPage, openMap } from "../e2e/support/canvasPage";
import type { AreaData, ConnectionData, MapData } from "../src/stores/types";

type AreasPage = typeof import("./support/areasPage");
const PAGE = "/bench/support/areasPage.ts";
const MAP = "bench-areas";
const AREAS = 200;
const STACKS = 2000;
const BIG = 100;
const CONNECTIONS = 300;
const MOVES = 40;

const verdict = (ok: boolean) => (ok ? "ok" : "OVER TARGET");

/**
 * Stacks on a grid; area_0 lists the first 100 stacks, every other area a share of the rest.
 * The first 300 stacks are joined in a ring of lines.
 */
function areasMap(): MapData {
  const map = gridMap(MAP, STACKS, 1, "matrix(0.5, 0, 0, 0.5, 40, 40)");
  const stacks = map.stacks!;
  const owner = (s: number) => (s < BIG ? 0 : 1 + ((s - BIG) % (AREAS - 1)));
  for (const [s, stack] of stacks.entries()) stack.isContainedInArea = `area_${owner(s)}`;
  map.areas = Array.from({ length: AREAS }, (_, a): AreaData => ({
    areaId: `area_${a}`,
    name: "AREA",
    position: { x: -10 + (a % 20) * 700, y: -10 + Math.floor(a / 20) * 500 },
    size: { width: 600, height: 400 },
    style: { border: { thickness: "_2", color: "#f0ead6" } },
    titleNote: null,
    encompassingStacks: stacks.filter((_, s) => owner(s) === a).map((stack) => stack.stackId),
    isAreaAndStack: false,
    stamps: [],
    connection: [],
    lastInteraction: new Date().toISOString(),
  }));
  const node = (s: number) => ({ nodeId: `item_${s}_0`, parentID: `stack_${s}`, nodeType: "STACK" as const });
  map.connections = Array.from({ length: CONNECTIONS }, (_, s): ConnectionData => ({
    connectionId: `connection_a${s}`,
    name: "CONNECTION",
    type: "line",
    from: { ...node(s), pointing: false },
    to: node((s + 1) % CONNECTIONS),
    lastInteraction: new Date().toISOString(),
  }));
  for (let s = 0; s < CONNECTIONS; s++) stacks[s]!.items[0]!.connections = [`connection_a${s}`, `connection_a${(s + CONNECTIONS - 1) % CONNECTIONS}`];
  return map;
}

async function measureCollapse(url: string) {
  const browser = await openCanvasPage(url, { viewport: { width: 1400, height: 900 } });
  try {
    const { page } = browser;
    await withPageModule(page, PAGE, (m: AreasPage) => m.profileViews());
    await openMap(page, areasMap());
    await page.locator(`#item_${STACKS - 1}_0`).waitFor({ state: "attached" });
    await page.waitForTimeout(500);
    const result = await withPageModule(page, PAGE, (m: AreasPage, areaId: string) => m.measureCollapse(areaId), "area_0");
    // Stacks are drawn by their memoised container, outside the registry: the notes of other
    // stacks are what must not draw again.
    const onlyItsOwn = result.areas.length === 1 && result.areas[0] === "area_0" && result.stacks.every((id) => Number(id.slice(6)) < BIG);
    console.log(`collapse an area of ${BIG} stacks, median to commit: ${result.collapseMs.toFixed(1)} ms (target < 50 ms) ${verdict(result.collapseMs < 50)}`);
    console.log(`expand it, median to commit: ${result.expandMs.toFixed(1)} ms (target < 50 ms) ${verdict(result.expandMs < 50)}`);
    console.log(`views rendered: area views ${result.areas.join(", ")}; note views of ${result.stacks.length} stacks (target: that area, and no note outside its ${BIG} stacks) ${verdict(onlyItsOwn)}`);
  } finally {
    await browser.close();
  }
}

async function mainThreadSeconds(cdp: Awaited<ReturnType<ReturnType<Page["context"]>["newCDPSession"]>>): Promise<number> {
  const { metrics } = (await cdp.send("Performance.getMetrics")) as { metrics: { name: string; value: number }[] };
  const of = (name: string) => metrics.find((metric) => metric.name === name)?.value ?? 0;
  return of("ScriptDuration") + of("RecalcStyleDuration") + of("LayoutDuration");
}

async function measureResize(url: string) {
  const browser = await openCanvasPage(url, { viewport: { width: 1400, height: 900 } });
  try {
    const { page } = browser;
    await openMap(page, areasMap());
    await page.locator(`#item_${STACKS - 1}_0`).waitFor({ state: "attached" });
    await page.waitForFunction((n) => document.querySelectorAll("[data-connection-id]").length >= n, CONNECTIONS);
    await page.waitForTimeout(500);
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Performance.enable");
    const box = (await page.locator("#area_0").boundingBox())!;
    const [x, y] = [box.x + box.width - 1, box.y + box.height / 2];
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.move(x + 1, y);
    const start = await mainThreadSeconds(cdp);
    for (let i = 2; i <= MOVES + 1; i++) await page.mouse.move(x + i * 2, y);
    const perMoveMs = (((await mainThreadSeconds(cdp)) - start) * 1000) / MOVES;
    await page.mouse.up();
    const width = await page.evaluate((mapId) => window.__canvasPage.mapStore.getMapContent(mapId)!.areas[0]!.size.width, MAP);
    console.log(`area resize move with ${CONNECTIONS} connections: script, style and layout per move ${perMoveMs.toFixed(2)} ms (target < 16 ms) ${verdict(perMoveMs < 16)}; width after release ${width}`);
  } finally {
    await browser.close();
  }
}

async function main() {
  console.log(`machine: ${cpus().length} cores, load average ${loadavg().map((value) => value.toFixed(1)).join(" ")}`);
  const dev = await startDevServer();
  try {
    await measureCollapse(dev.url);
  } finally {
    await dev.server.close();
  }
  const built = await startBuiltApp();
  try {
    await measureResize(built.url);
  } finally {
    built.server.close();
  }
}

void main().catch((error: unknown) => {
  console.error(error);
  process.exitCode = 1;
});
