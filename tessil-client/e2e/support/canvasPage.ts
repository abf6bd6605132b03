import type { Page } from "playwright-core";
import { openBrowser, type Browser } from "../harness/browser";
import type { BrowserHostOptions } from "../../src/utils/host/substitute/browserHost";
import type { ItemData, MapData } from "../../src/stores/types";
import { asStored, note, stack } from "../../src/test/mapFixture";

export const CANVAS_PATH = "/src/testPages/canvas.html";

export interface CanvasPageOptions {
  /** The browser's platform text, e.g. "Win32" for the Windows zoom path. */
  platform?: string;
  /** Pause the page's clock (timers run only with `page.clock`). */
  pauseClock?: boolean;
  viewport?: { width: number; height: number };
  /** Configures the browser substitute of the host bridge (its clipboard, say). */
  host?: BrowserHostOptions;
}

/** Opens the canvas test page of `baseUrl` (the built app or the dev server). */
export async function openCanvasPage(baseUrl: string, { platform, pauseClock = false, viewport = { width: 1000, height: 800 }, host }: CanvasPageOptions = {}): Promise<Browser> {
  const browser = await openBrowser(host ? { host } : {});
  const { page } = browser;
  await page.setViewportSize(viewport);
  if (platform) {
    await page.addInitScript((text) => Object.defineProperty(Navigator.prototype, "platform", { get: () => text }), platform);
  }
  if (pauseClock) await page.clock.install();
  await page.goto(`${baseUrl}${CANVAS_PATH}`);
  await page.getByTestId("canvas-page-ready").waitFor();
  if (pauseClock) await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 1000);
  return browser;
}

export async function openMap(page: Page, map: MapData, query = ""): Promise<void> {
  await page.evaluate(([data, q]) => window.__canvasPage.open(data as never, q as string), [map, query] as const);
  await page.locator("#infiniteCanvas").waitFor({ state: "attached" });
}

export const shownTransform = (page: Page) => page.evaluate(() => document.getElementById("infiniteCanvas")!.style.transform);

export const storedTransform = (page: Page, mapId: string) =>
  page.evaluate((id) => window.__canvasPage.mapStore.currentMapStateStore[id]?.canvas?.CanvasTransform, mapId);

/**
 * A plain note for seeded maps, its text its id, in the stored form. It has a document: a note
 * without one is a new note, which opens in the editor when drawn.
 */
export const placeholderNote = (itemId: string) =>
  asStored({
    ...note(itemId),
    style: { customWidth: 120 },
    content: { slateContent: [{ type: "Paragraph", children: [{ text: itemId }] }], textContent: itemId },
  });

/** A free stack for seeded maps at (x, y), holding the given items, or inside `area`, in the stored form. */
export const placeholderStack = (stackId: string, x: number, y: number, items: readonly object[], area = "none") =>
  asStored(stack(stackId, items as ItemData[], x, y, area));

/** A map of `stacks` stacks of `notesPerStack` notes on a grid, 300 × 200 apart. */
export function gridMap(mapId: string, stacks: number, notesPerStack: number, CanvasTransform?: string): MapData {
  const columns = Math.ceil(Math.sqrt(stacks));
  return {
    mapId,
    name: mapId,
    ...(CanvasTransform ? { canvas: { CanvasTransform } } : {}),
    stacks: Array.from({ length: stacks }, (_, s) =>
      placeholderStack(
        `stack_${s}`,
        (s % columns) * 300,
        Math.floor(s / columns) * 200,
        Array.from({ length: notesPerStack }, (_, n) => placeholderNote(`item_${s}_${n}`)),
      ),
    ),
    areas: [],
    previews: [],
    connections: [],
  } as unknown as MapData;
}
