/**
 * Measures the note editor in headless Chromium (not a test), on a map with one stack of 200
 * notes:
 *   1. finishing an edit of one of its notes: time from the blur to the next painted frame,
 *      and the pending changes the content store records (the stack once, not its notes);
 *   2. typing 200 characters: layout reads (`getBoundingClientRect`, `offsetWidth`) made
 *      outside the size observer's callbacks.
 * Run: `npx vite-node bench/editor.ts`.
 */
import { startDevServer } from "../e2e/harness/servers";
import { gridMap, openCanvasPage, openMap } from "../e2e/support/canvasPage";

const MAP = "bench-editor";
const verdict = (ok: boolean) => (ok ? "ok" : "OVER TARGET");

async function main() {
  const dev = await startDevServer();
  const browser = await openCanvasPage(dev.url, { viewport: { width: 1280, height: 900 } });
  const { page } = browser;
  try {
    await openMap(page, gridMap(MAP, 1, 200, "matrix(1, 0, 0, 1, 0, 0)"));
    await page.locator("#item_0_0 .slate-view").dblclick();
    await page.waitForFunction(() => (document.activeElement as HTMLElement | null)?.isContentEditable);
    await page.keyboard.press("Control+End");

    // Layout reads while typing, outside the size observer's callbacks.
    await page.evaluate(() => {
      const counts = { outside: 0 };
      let inObserver = 0;
      const Observer = window.ResizeObserver;
      window.ResizeObserver = class extends Observer {
        constructor(callback: ResizeObserverCallback) {
          super((entries, observer) => {
            inObserver++;
            try {
              callback(entries, observer);
            } finally {
              inObserver--;
            }
          });
        }
      };
      const rect = Element.prototype.getBoundingClientRect;
      Element.prototype.getBoundingClientRect = function (this: Element) {
        if (!inObserver) counts.outside++;
        return rect.call(this);
      };
      const width = Object.getOwnPropertyDescriptor(HTMLElement.prototype, "offsetWidth")!;
      Object.defineProperty(HTMLElement.prototype, "offsetWidth", {
        get(this: HTMLElement) {
          if (!inObserver) counts.outside++;
          return width.get!.call(this);
        },
      });
      (window as unknown as { __layoutReads: typeof counts }).__layoutReads = counts;
    });
    await page.keyboard.type("x".repeat(200));
    const reads = await page.evaluate(() => (window as unknown as { __layoutReads: { outside: number } }).__layoutReads.outside);
    console.log(`layout reads while typing 200 characters, outside the size observer: ${reads} (target 0) ${verdict(reads === 0)}`);

    // Finishing the edit: blur to the next painted frame.
    const ms = await page.evaluate(
      () =>
        new Promise<number>((done) => {
          const start = performance.now();
          (document.activeElement as HTMLElement).blur();
          requestAnimationFrame(() => setTimeout(() => done(performance.now() - start), 0));
        }),
    );
    const pending = await page.evaluate((mapId) => {
      const changes = window.__canvasPage.getPendingChanges(mapId) as unknown as Record<string, Record<string, unknown> | undefined>;
      return Object.values(changes).reduce((sum, kind) => sum + Object.keys(kind ?? {}).length, 0);
    }, MAP);
    console.log(`finishing an edit in a 200-note stack, blur to paint: ${ms.toFixed(1)} ms (target < 100 ms) ${verdict(ms < 100)}`);
    console.log(`pending changes recorded by the finish: ${pending} (target 1, the stack) ${verdict(pending === 1)}`);
  } finally {
    await browser.close();
    await dev.server.close();
  }
}

void main().catch((error: unknown) => {
  console.error(error);
  process.exitCode = 1;
});
