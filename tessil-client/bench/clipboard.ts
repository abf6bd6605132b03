/**
 * Measures the clipboard in headless Chromium (not a test): copying a large selection, pasting
 * it back as a cluster and undoing that paste, and pasting a large picture.
 * Run: `npx vite-node bench/clipboard.ts`.
 */
import { openBrowser } from "../e2e/harness/browser";
import { openModulePage, withPageModule } from "../e2e/harness/modules";
import { startDevServer } from "../e2e/harness/servers";

type Modules = typeof import("../e2e/fixtures/clipboardModules");
const MODULES = "/e2e/fixtures/clipboardModules.ts";
const TARGETS = { copy: 100, paste: 200, undo: 100, image: 1000 };
const RUNS = 5;

async function main() {
  const { url, server } = await startDevServer();
  const browser = await openBrowser();
  const { page } = browser;
  try {
    await openModulePage(page, url, MODULES);
    const times = await withPageModule(page, MODULES, async (m: Modules, runs: number) => {
      const MAP = "bench";
      const settle = () => new Promise((resolve) => setTimeout(resolve, 0));
      await m.mapStore.mapStoresReady;
      m.generalStore.mapID = MAP;
      const { stacks, areas, connections } = m.largeContent();
      m.mapStore.updateCmcsAndCmssWithLoadedMapData(MAP, JSON.parse(JSON.stringify({ mapId: MAP, name: "Bench", stacks, areas, connections, previews: [] })));
      await settle();

      const selectAll = () => {
        const store = m.selection.selectedContentsStore;
        store.unselect();
        for (const stack of m.mapStore.currentMapContentStore[MAP]!.value.stacks.slice(0, 200)) {
          for (const item of stack.items) store.select({ contentID: item.itemId, type: "Note", parentType: "STACK", parentID: stack.stackId }, false);
        }
        for (const area of areas) store.select({ contentID: area.areaId, type: "Area", parentType: "AREA", parentID: area.areaId }, false);
      };
      const pasteEvent = (data: DataTransfer) => new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true });
      const result = { copy: [] as number[], paste: [] as number[], undo: [] as number[], image: [] as number[] };
      for (let run = 0; run < runs; run++) {
        selectAll();
        let start = performance.now();
        m.copyCutAndPaste.handleCopy(MAP);
        result.copy.push(performance.now() - start);
        await settle();
        const text = new DataTransfer();
        text.setData("text/plain", window.__TESSIL_BROWSER_HOST__!.clipboard!);
        start = performance.now();
        await m.copyCutAndPaste.getClipboardSourceAndPaste(pasteEvent(text));
        result.paste.push(performance.now() - start);
        const count = m.mapStore.currentMapContentStore[MAP]!.value.stacks.length;
        if (count !== 400) throw new Error(`the paste made ${count - 200} stacks, not 200`);
        await settle();
        start = performance.now();
        m.actionManager.undo();
        result.undo.push(performance.now() - start);
        await settle();
      }
      // A 4000 × 3000 picture with one bit of noise in its red, about 5 MB as PNG.
      const canvas = new OffscreenCanvas(4000, 3000);
      const context = canvas.getContext("2d")!;
      const noise = context.createImageData(4000, 3000);
      let seed = 1;
      for (let i = 0; i < noise.data.length; i++) {
        seed = (seed * 1103515245 + 12345) >>> 0;
        noise.data[i] = i % 4 === 0 ? (seed >>> 31 ? 200 : 40) : i % 4 === 3 ? 255 : 90;
      }
      context.putImageData(noise, 0, 0);
      const png = await canvas.convertToBlob({ type: "image/png" });
      m.selection.selectedContentsStore.unselect();
      for (let run = 0; run < runs; run++) {
        const image = new DataTransfer();
        image.items.add(new File([png], "p.png", { type: "image/png" }));
        const start = performance.now();
        await m.copyCutAndPaste.getClipboardSourceAndPaste(pasteEvent(image));
        result.image.push(performance.now() - start);
        m.actionManager.undo();
        await settle();
      }
      return { ...result, pngBytes: png.size };
    }, RUNS);
    const median = (list: number[]) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)]!;
    const line = (label: string, values: number[], target: number) => {
      const value = median(values);
      console.log(`${label}: median ${value.toFixed(1)} ms (target ≤ ${target} ms) ${value <= target ? "ok" : "OVER TARGET"}`);
    };
    console.log("map of 200 stacks of 10 notes, 10 areas, 100 connections, all selected");
    line("handleCopy", times.copy, TARGETS.copy);
    line("cluster paste", times.paste, TARGETS.paste);
    line("undo of the cluster paste", times.undo, TARGETS.undo);
    line(`4000 × 3000 PNG (${(times.pngBytes / 1e6).toFixed(1)} MB) pasted, classified and inserted`, times.image, TARGETS.image);
  } finally {
    await browser.close();
    await server.close();
  }
}

void main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
