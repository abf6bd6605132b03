/**
 * Measures a drag of 200 selected notes in headless Chromium (not a test), on the canvas test
 * page of the dev server (React's profiler counts commits only in development builds):
 *   1. the drag start: from the pointer's first move to the 200 copies in the page, and the
 *      copies alone (`makeDragClones` from the captures taken at selection time);
 *   2. a 2 s drag, a pointer move 8 ms after the copies followed the last one: writes to the
 *      map's stores, React commits inside the canvas (the entity views), and the time from a
 *      move to the copies following it;
 *   3. the drop: history steps made.
 * Run: `npx vite-node bench/drag-layer.ts`.
 */
import type { Page } from "playwright-core";
import { withPageModule } from "../e2e/harness/modules";
import { startDevServer } from "../e2e/harness/servers";
import { openCanvasPage, openMap, placeholderNote, placeholderStack } from "../e2e/support/canvasPage";
import type { MapData } from "../src/stores/types";

type Modules = typeof import("./support/dragModules");

const MAP = "drag-bench";
const STACKS = 40;
const NOTES = 5;
const DRAG_MS = 2000;
const START_TARGET_MS = 50;

const verdict = (ok: boolean) => (ok ? "ok" : "OVER TARGET");
const percentile = (values: number[], p: number) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor((p / 100) * values.length))]!;

/** 40 stacks of 5 notes, 8 to a row. */
function benchMap(): MapData {
  return {
    mapId: MAP,
    name: MAP,
    canvas: { CanvasTransform: "matrix(1, 0, 0, 1, 0, 0)" },
    stacks: Array.from({ length: STACKS }, (_, s) =>
      placeholderStack(
        `stack_${s}`,
        10 + (s % 8) * 150,
        10 + Math.floor(s / 8) * 200,
        Array.from({ length: NOTES }, (_, n) => placeholderNote(`item_${s}_${n}`)),
      ),
    ),
    areas: [],
    previews: [],
    connections: [],
  } as unknown as MapData;
}

/** Selects every note; each view captures itself as it becomes selected. */
async function selectAll(page: Page) {
  await page.evaluate(() => {
    const { mapStore } = window.__canvasPage;
    for (const note of document.querySelectorAll<HTMLElement>("#infiniteCanvas [data-parentid]")) {
      mapStore.addItemToSelected({ contentID: note.id, type: "Note", parentType: "STACK", parentID: note.dataset.parentid! });
    }
  });
  await page.waitForFunction((count) => document.querySelectorAll("[aria-selected=true]").length === count, STACKS * NOTES);
}

const fire = (page: Page, type: string, x: number, y: number) =>
  page.evaluate(
    ([kind, cx, cy]) => {
      const target = document.elementFromPoint(cx as number, cy as number)!;
      // A release has no button held any more.
      const buttons = kind === "mouseup" ? 0 : 1;
      target.dispatchEvent(new MouseEvent(kind as string, { bubbles: true, cancelable: true, clientX: cx as number, clientY: cy as number, button: 0, buttons }));
    },
    [type, x, y] as const,
  );

async function main() {
  const dev = await startDevServer();
  const browser = await openCanvasPage(dev.url, { viewport: { width: 1300, height: 1100 } });
  const { page } = browser;
  try {
    await openMap(page, benchMap());
    await page.locator(`#item_${STACKS - 1}_${NOTES - 1}`).waitFor();
    await selectAll(page);

    // The copies alone, from the captures (each run's copies removed before the next).
    const alone = await withPageModule(page, "/bench/support/dragModules.ts", async ({ clones, refs, selection }: Modules) => {
      const times: number[] = [];
      for (let run = 0; run < 9; run++) {
        const start = performance.now();
        const made = clones.makeDragClones(selection.selectedContentsStore.getAllSelected().queriedSelectedContent, refs.selectedContentRef);
        times.push(performance.now() - start);
        if (made.clones.length !== 200) throw new Error(`${made.clones.length} copies`);
        clones.removeDragClones(made);
        await new Promise((resolve) => requestAnimationFrame(resolve));
      }
      return times.sort((a, b) => a - b)[4]!;
    });

    // 1. The drag start, as the user makes it: press on a note, first move.
    const from = (await page.locator("#item_0_0").boundingBox())!;
    const x = from.x + 20;
    const y = from.y + 10;
    await fire(page, "mousedown", x, y);
    const start = await page.evaluate(
      ([cx, cy]) =>
        new Promise<number>((resolve) => {
          const layer = document.getElementById("infiniteCanvas")!;
          const t0 = performance.now();
          const observer = new MutationObserver(() => {
            if (layer.querySelectorAll(".drag-clone").length < 200) return;
            observer.disconnect();
            resolve(performance.now() - t0);
          });
          observer.observe(layer, { childList: true, subtree: true });
          document.elementFromPoint(cx!, cy!)!.dispatchEvent(new MouseEvent("mousemove", { bubbles: true, cancelable: true, clientX: cx! + 1, clientY: cy! + 1, buttons: 1 }));
        }),
      [x, y] as const,
    );

    // 2. A 2 s drag.
    const during = await page.evaluate(
      async ([mapId, cx, cy, ms]) => {
        const hooks = window.__canvasPage;
        const writes: string[] = [];
        const record = (ops: unknown[]) => ops.forEach((op) => writes.push(((op as [string, string[]])[1] ?? []).join(".")));
        const off = [
          hooks.subscribe(hooks.mapStore.currentMapContentStore[mapId as string]!, record, true),
          hooks.subscribe(hooks.mapStore.currentMapStateStore[mapId as string]!, record, true),
        ];
        const commitsAtStart = hooks.commits;
        const handling: number[] = [];
        const sync: number[] = [];
        // The layer's re-render moves every copy; the first one tells when.
        const probe = document.querySelector<HTMLElement>(".drag-clone")!;
        const t0 = performance.now();
        let step = 0;
        while (performance.now() - t0 < (ms as number)) {
          step++;
          const px = (cx as number) + 1 + (step % 400);
          const py = (cy as number) + 1 + (step % 300);
          const before = performance.now();
          const moved = new Promise<void>((resolve) => {
            const observer = new MutationObserver(() => {
              observer.disconnect();
              resolve();
            });
            observer.observe(probe, { attributes: true, attributeFilter: ["style"] });
          });
          document.elementFromPoint(px, py)!.dispatchEvent(new MouseEvent("mousemove", { bubbles: true, cancelable: true, clientX: px, clientY: py, buttons: 1 }));
          sync.push(performance.now() - before);
          await moved;
          handling.push(performance.now() - before);
          await new Promise((resolve) => setTimeout(resolve, 8));
        }
        const commits = hooks.commits - commitsAtStart;
        off.forEach((stop) => stop());
        return { moves: step, handling, sync, writes, commits };
      },
      [MAP, x, y, DRAG_MS] as const,
    );

    // 3. The drop, on empty canvas to the right of everything.
    const stepsBefore = await page.evaluate((id) => window.__canvasPage.history.getManager().getHistory(id)!.steps.length, MAP);
    await fire(page, "mousemove", 1280, 1080);
    await fire(page, "mouseup", 1280, 1080);
    const stepsAfter = await page.evaluate((id) => window.__canvasPage.history.getManager().getHistory(id)!.steps.length, MAP);
    const left = await page.evaluate(() => document.querySelectorAll(".drag-clone").length);

    console.log(`drag start, 200 selected notes: first move to 200 copies in the page ${start.toFixed(1)} ms (target < ${START_TARGET_MS} ms) ${verdict(start < START_TARGET_MS)}`);
    console.log(`  the copies alone (makeDragClones), median of 9: ${alone.toFixed(1)} ms`);
    console.log(`${DRAG_MS} ms drag, ${during.moves} pointer moves: map store writes ${during.writes.length} (target 0) ${verdict(during.writes.length === 0)}`);
    console.log(`  React commits inside the canvas (entity views): ${during.commits} (target 0) ${verdict(during.commits === 0)}`);
    console.log(`  one move, pointer event handled (hit test, drag state): p50 ${percentile(during.sync, 50).toFixed(2)} ms, p95 ${percentile(during.sync, 95).toFixed(2)} ms`);
    console.log(`  one move, pointer event to 200 copies moved (layer re-render): p50 ${percentile(during.handling, 50).toFixed(2)} ms, p95 ${percentile(during.handling, 95).toFixed(2)} ms`);
    console.log(`drop: history steps made ${stepsAfter - stepsBefore} (target 1) ${verdict(stepsAfter - stepsBefore === 1)}; copies left ${left}`);
  } finally {
    await browser.close();
    await dev.server.close();
  }
}

void main().catch((error: unknown) => {
  console.error(error);
  process.exitCode = 1;
});
