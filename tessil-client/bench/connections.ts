/**
 * Measures the drawing of connections in headless Chromium (not a test), on the canvas page
 * of the test build with a map of 300 stacks joined by 300 connections:
 *   1. a note edit (its text grows): the time until its lines are drawn in their new place;
 *   2. a note resize, scripted as the resize does it: its anchor's width changes, then the
 *      redraw is called; per move, the time until the line lands, and the layout reads
 *      (`getBoundingClientRect`) made after the redraw's first style write, each of which
 *      forces a layout.
 * Run: `npm run build:test`, then `npx vite-node bench/connections.ts`.
 */
import { cpus, loadavg } from "node:os";
import type { Page } from "playwright-core";
import { startBuiltApp } from "../e2e/harness/servers";
import { gridMap, openCanvasPage, openMap } from "../e2e/support/canvasPage";
import type { ConnectionData, MapData } from "../src/stores/types";

const MAP = "bench-connections";
const STACKS = 300;
const MOVES = 40;
/** Moves made first and not counted, while the page's code warms up. */
const WARM_UP = 10;

const verdict = (ok: boolean) => (ok ? "ok" : "OVER TARGET");
const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;

/** The grid map with a line from each stack's note to the next stack's, the last back to the first. */
function connectedMap(): MapData {
  const map = gridMap(MAP, STACKS, 1, "matrix(1, 0, 0, 1, 0, 0)");
  const node = (s: number) => ({ nodeId: `item_${s}_0`, parentID: `stack_${s}`, nodeType: "STACK" as const });
  map.connections = Array.from({ length: STACKS }, (_, s): ConnectionData => ({
    connectionId: `connection_b${s}`,
    name: "CONNECTION",
    type: "line",
    from: { ...node(s), pointing: false },
    to: node((s + 1) % STACKS),
    lastInteraction: new Date().toISOString(),
  }));
  for (const [s, stack] of (map.stacks ?? []).entries()) {
    stack.items[0]!.connections = [`connection_b${s}`, `connection_b${(s + STACKS - 1) % STACKS}`];
  }
  return map;
}

/**
 * Counts layout reads while armed, and those made after a style write: a mutation observer
 * holds the page's style and path changes, and each read takes what it has queued so far
 * (synchronously), so a read that follows a write knows it.
 */
function instrument() {
  const probe = { armed: false, wrote: false, reads: 0, readsAfterWrite: 0, arm() {} };
  const writes = new MutationObserver(() => {});
  writes.observe(document.body, { subtree: true, attributes: true, attributeFilter: ["style", "d", "transform"] });
  probe.arm = () => {
    writes.takeRecords();
    Object.assign(probe, { armed: true, wrote: false, reads: 0, readsAfterWrite: 0 });
  };
  const rect = Element.prototype.getBoundingClientRect;
  Element.prototype.getBoundingClientRect = function (this: Element) {
    if (probe.armed) {
      if (writes.takeRecords().length) probe.wrote = true;
      probe.reads++;
      if (probe.wrote) probe.readsAfterWrite++;
    }
    return rect.call(this);
  };
  (window as unknown as { __probe: typeof probe }).__probe = probe;
}

/** Installs `__landed`(connection): resolves with the time its container's style next changes. */
function installLanded(page: Page) {
  return page.evaluate(() => {
    (window as unknown as { __landed: (id: string) => Promise<number> }).__landed = (id) =>
      new Promise<number>((resolve) => {
        const container = document.querySelector(`[data-connection-id="${id}"]`)!;
        const observer = new MutationObserver(() => {
          observer.disconnect();
          resolve(performance.now());
        });
        observer.observe(container, { attributes: true, attributeFilter: ["style"] });
      });
  });
}

async function main() {
  const app = await startBuiltApp();
  const browser = await openCanvasPage(app.url, { viewport: { width: 1280, height: 800 } });
  const { page } = browser;
  try {
    await page.evaluate(instrument);
    await openMap(page, connectedMap());
    await page.waitForFunction((n) => document.querySelectorAll("[data-connection-id]").length === n, STACKS, { timeout: 60_000 });
    await installLanded(page);
    await page.waitForTimeout(500);

    // 1. A note edit: item_0_0's text grows to several lines.
    const editMs: number[] = [];
    for (let round = 0; round < 5; round++) {
      editMs.push(
        await page.evaluate(
          async ([mapId, round]) => {
            const w = window as unknown as { __landed: (id: string) => Promise<number> };
            const stack = window.__canvasPage.mapStore.getMapContent(mapId)!.stacks[0]!;
            const item = stack.items[0]!;
            const text = `item_0_0 ${"grows ".repeat(10 * (round + 1))}`;
            const landed = w.__landed("connection_b0");
            const start = performance.now();
            stack.items = [
              Object.freeze({
                ...item,
                lastInteraction: new Date(),
                content: { slateContent: [{ type: "Paragraph", children: [{ text }] }], textContent: text },
              }) as never,
            ];
            stack.lastInteraction = new Date();
            return (await landed) - start;
          },
          [MAP, round] as const,
        ),
      );
      await page.waitForTimeout(100);
    }
    const edit = median(editMs);
    console.log(`redraw after one note edit, ${STACKS} stacks and ${STACKS} connections, median of 5: ${edit.toFixed(2)} ms (target < 50 ms) ${verdict(edit < 50)}`);

    // 2. A resize: item_5_0's anchor widens by 4 px a move, and the redraw is called.
    const moves: { ms: number; reads: number; readsAfterWrite: number }[] = [];
    for (let move = 1; move <= WARM_UP + MOVES; move++) {
      const measured = 
        await page.evaluate(async (step) => {
          const w = window as unknown as {
            __landed: (id: string) => Promise<number>;
            __probe: { armed: boolean; reads: number; readsAfterWrite: number; arm(): void };
          };
          const probe = w.__probe;
          const anchor = document.getElementById("connectionAnchoritem_5_0")!;
          const landed = w.__landed("connection_b5");
          anchor.style.width = `${120 + 4 * step}px`;
          probe.arm();
          const start = performance.now();
          window.__canvasPage.redrawConnections();
          const ms = (await landed) - start;
          // Let the provider's render that the call made settle before counting.
          await new Promise((resolve) => setTimeout(resolve, 20));
          probe.armed = false;
          return { ms, reads: probe.reads, readsAfterWrite: probe.readsAfterWrite };
        }, move);
      if (move > WARM_UP) moves.push(measured);
    }
    const times = moves.map((m) => m.ms);
    const worst = Math.max(...times);
    const afterWrite = Math.max(...moves.map((m) => m.readsAfterWrite));
    const p95 = [...times].sort((a, b) => a - b)[Math.ceil(times.length * 0.95) - 1]!;
    console.log(
      `redraw per resize move, ${MOVES} moves after ${WARM_UP} to warm up: median ${median(times).toFixed(2)} ms, p95 ${p95.toFixed(2)} ms, ` +
        `worst ${worst.toFixed(2)} ms (target < 16 ms each) ${verdict(worst < 16)}`,
    );
    console.log(`  machine load average while measuring: ${loadavg()[0]!.toFixed(1)} on ${cpus().length} cores`);
    console.log(`  layout reads per move: ${median(moves.map((m) => m.reads))} (both anchors of ${STACKS} connections)`);
    console.log(`forced layouts between style writes, most in one move: ${afterWrite} (target 0) ${verdict(afterWrite === 0)}`);
  } finally {
    await browser.close();
    await app.server.close();
  }
}

void main().catch((error: unknown) => {
  console.error(error);
  process.exitCode = 1;
});
