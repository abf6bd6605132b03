/**
 * Measures the command input and previews in headless Chromium (not a test), on the built test
 * app:
 * - with 2,000 maps at the top of the folder tree (stubbed), the time from a keystroke after
 *   "/pm " to the filtered list laid out (95th percentile of 60 keystrokes);
 * - on a map of 50 previews, the elements of other previews that change while one is hovered.
 * Run: `npm run build:test && npx vite-node bench/command-input.ts`.
 */
import { randomBytes } from "node:crypto";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startBuiltApp, startLocalService } from "../e2e/harness/servers";
import { openCanvasPage, openMap } from "../e2e/support/canvasPage";
import { openServiceMap } from "../e2e/support/serviceMap";
import type { MapData } from "../src/stores/types";

const MAPS = 2000;
const KEYSTROKES = 60;
const KEY_TARGET_MS = 16;
const PREVIEWS = 50;
const percentile = (values: number[], p: number) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor((p / 100) * values.length))]!;

const WORDS = ["alpha", "beta", "gamma", "delta", "notes", "plans", "Map"];
const tree = {
  data: {
    root: {
      folders: [],
      maps: Array.from({ length: MAPS }, (_, i) => ({ mapId: `map_${i}`, name: `${WORDS[i % WORDS.length]} ${WORDS[(i * 3) % WORDS.length]} ${i}`, icon: { type: "emoji", name: "🗺️", color: "" } })),
    },
  },
};

async function keystrokes(appUrl: string): Promise<{ p95: number; median: number; showAll: number }> {
  const folder = mkdtempSync(join(tmpdir(), "tessil-bench-command-"));
  const key = randomBytes(16).toString("hex");
  writeFileSync(join(folder, "flags.json"), JSON.stringify({ CommandInput: true }));
  const service = await startLocalService([appUrl], ["--flag-client-key", key, "--flags", join(folder, "flags.json")]);
  let flagsRead: Promise<unknown> = Promise.resolve();
  const opened = await openServiceMap({
    appUrl,
    serviceUrl: service.url,
    map: { name: "Bench", stacks: [], areas: [], previews: [], connections: [] },
    shown: "#canvas-wrapper",
    viewport: { width: 1400, height: 1000 },
    services: { flags: service.url, flagsClientKey: key },
    beforeOpen: async (page) => {
      await page.route("**/api/folder/structure", (route) => route.fulfill({ json: tree }));
      flagsRead = page.waitForResponse((response) => response.url().includes("/api/frontend") && response.status() === 200);
    },
  });
  try {
    const { page } = opened;
    page.on("pageerror", (error) => console.error("page error:", error.message));
    await flagsRead;
    await page.keyboard.down("Control");
    // Away from the empty map's hints in the middle of the window.
    await page.mouse.click(1100, 850);
    await page.keyboard.up("Control");
    await page.getByTestId("command-input").waitFor();
    return await page.evaluate(async (count) => {
      const input = document.querySelector<HTMLInputElement>("[data-testid=command-input] input")!;
      const list = document.querySelector<HTMLElement>("[data-testid=command-input] [role=listbox]")!;
      const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!;
      const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
      /** Types the text and waits for the list to be laid out; the time it took. */
      const type = async (text: string) => {
        await frame();
        const start = performance.now();
        setValue.call(input, text);
        input.dispatchEvent(new Event("input", { bubbles: true }));
        await Promise.resolve();
        void list.offsetHeight;
        return performance.now() - start;
      };
      await type("/pm");
      // The blank lists every map (a key rule), then the change that follows renders it.
      input.dispatchEvent(new KeyboardEvent("keydown", { key: " ", bubbles: true }));
      const showAll = await type("/pm ");
      const texts = ["/pm a", "/pm al", "/pm alp", "/pm al", "/pm a", "/pm ", "/pm m", "/pm ma", "/pm map", "/pm ma", "/pm m", "/pm "];
      const times: number[] = [];
      for (let i = 0; i < count; i++) times.push(await type(texts[i % texts.length]!));
      return { times, showAll, rows: list.childElementCount };
    }, KEYSTROKES).then(({ times, showAll }) => ({ p95: percentile(times, 95), median: percentile(times, 50), showAll }));
  } finally {
    await opened.browser.close();
    await service.stop();
    rmSync(folder, { recursive: true, force: true });
  }
}

const previewMap = (): MapData =>
  ({
    mapId: "bench-previews",
    name: "bench-previews",
    canvas: { CanvasTransform: "matrix(0.5, 0, 0, 0.5, 0, 0)" },
    stacks: [],
    areas: [],
    connections: [],
    previews: Array.from({ length: PREVIEWS }, (_, i) => ({
      previewId: `preview_${i}`,
      name: "PREVIEW",
      type: "Web Page",
      content: { type: "Web Page", link: "http://127.0.0.1:9/", title: `preview ${i}` },
      size: { width: 220, height: 140 },
      position: { x: 100 + (i % 10) * 260, y: 100 + Math.floor(i / 10) * 200 },
      connections: [],
      scrollPosition: { x: 0, y: 0 },
      lastInteraction: new Date(0).toISOString(),
    })),
  }) as unknown as MapData;

async function hover(appUrl: string): Promise<number> {
  const browser = await openCanvasPage(appUrl, { viewport: { width: 1400, height: 1000 } });
  try {
    const { page } = browser;
    await openMap(page, previewMap());
    await page.locator("#preview_12").waitFor();
    const box = (await page.locator("#preview_12").boundingBox())!;
    // The pointer waits in the gap left of the preview, so that it crosses no other on its way.
    const gap = { x: box.x - 8, y: box.y + box.height / 2 };
    await page.mouse.move(gap.x, gap.y);
    await page.waitForTimeout(300);
    await page.evaluate(() => {
      const changed = new Set<string>();
      new MutationObserver((records) => {
        for (const record of records) {
          const owner = (record.target as Element).closest?.("[data-drag]") ?? (record.target.parentElement?.closest("[data-drag]") as Element | null);
          if (owner) changed.add(owner.getAttribute("data-drag")!);
        }
      }).observe(document.getElementById("infiniteCanvas")!, { subtree: true, attributes: true, childList: true, characterData: true });
      (window as unknown as { __changed: Set<string> }).__changed = changed;
    });
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2, { steps: 5 });
    await page.mouse.move(box.x + box.width / 2, box.y + 12, { steps: 5 });
    await page.waitForTimeout(500);
    await page.mouse.move(gap.x, gap.y, { steps: 5 });
    await page.waitForTimeout(500);
    const changed = await page.evaluate(() => [...(window as unknown as { __changed: Set<string> }).__changed]);
    if (!changed.includes("preview_12")) throw new Error("the hovered preview itself did not change: the hover was not seen");
    return changed.filter((id) => id !== "preview_12").length;
  } finally {
    await browser.close();
  }
}

async function main() {
  const app = await startBuiltApp();
  try {
    const { p95, median, showAll } = await keystrokes(app.url);
    console.log(`keystroke after "/pm " with ${MAPS} maps, filter and layout, p95 of ${KEYSTROKES}: ${p95.toFixed(1)} ms (median ${median.toFixed(1)} ms) (target < ${KEY_TARGET_MS} ms) ${p95 < KEY_TARGET_MS ? "ok" : "OVER TARGET"}`);
    console.log(`listing all ${MAPS} maps at "/pm ": ${showAll.toFixed(1)} ms (no target)`);
    const others = await hover(app.url);
    console.log(`other previews changed while one of ${PREVIEWS} was hovered: ${others} (target 0) ${others === 0 ? "ok" : "OVER TARGET"}`);
  } finally {
    await app.server.close();
  }
}

void main().catch((error: unknown) => {
  console.error(error);
  process.exitCode = 1;
});
