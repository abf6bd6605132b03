/**
 * Measures capturing 200 selected notes in headless Chromium (not a test): `updateRefStore`
 * with its clean copy and measurement of each note element, so a drag can start at once.
 * Run: `npx vite-node bench/selection-capture.ts`.
 */
import { openBrowser } from "../e2e/harness/browser";
import { openModulePage, withPageModule } from "../e2e/harness/modules";
import { startDevServer } from "../e2e/harness/servers";

type Modules = typeof import("../e2e/fixtures/selectionModules");
const MODULES = "/e2e/fixtures/selectionModules.ts";
const TARGET_MS = 50;

async function main() {
  const { url, server } = await startDevServer();
  const browser = await openBrowser();
  const { page } = browser;
  try {
    await openModulePage(page, `${url}/splash.html`, MODULES);
    const runs = await withPageModule(page, MODULES, async ({ mapStore, refs, generalStore }: Modules) => {
      await mapStore.mapStoresReady;
      generalStore.mapID = "bench";
      // 20 stacks of 10 notes, each note drawn as a frame, a ring, a glow and three paragraphs.
      const canvas = document.createElement("div");
      canvas.style.cssText = "position:absolute; left:0; top:0; transform-origin:0 0; transform:scale(0.8)";
      document.body.append(canvas);
      const notes: HTMLElement[] = [];
      for (let s = 0; s < 20; s++) {
        const stack = document.createElement("div");
        stack.className = "MAPNODE stack";
        stack.style.cssText = `position:absolute; left:${(s % 5) * 270}px; top:${Math.floor(s / 5) * 700}px; width:260px`;
        canvas.append(stack);
        for (let n = 0; n < 10; n++) {
          const note = document.createElement("div");
          note.id = `item_${s}_${n}`;
          note.className = "selectable-target selectable";
          note.innerHTML =
            '<div id="selectionShadow" style="box-shadow:0 0 0 2px #3050d6; border-radius:8px; padding:6px">' +
            '<div id="glow-effect" style="background-color:#fce9d7"></div>' +
            "<p>First paragraph of a note with <b>bold</b> and <i>italic</i> text.</p>" +
            "<p>Second paragraph with a <a href='#'>link</a>.</p><p>Third.</p></div>";
          stack.append(note);
          notes.push(note);
        }
      }
      const times: number[] = [];
      for (let run = 0; run < 7; run++) {
        refs.selectedContentRef.clear();
        const start = performance.now();
        for (const note of notes) {
          refs.updateRefStore(note, { itemId: note.id, type: "Note", style: {}, connections: [], content: { slateContent: null } } as never, {
            parentName: "STACK",
            parentId: note.parentElement!.id,
            type: "Note",
            isContainedInArea: "none",
          });
        }
        times.push(performance.now() - start);
        await new Promise((resolve) => requestAnimationFrame(resolve));
      }
      return times.sort((a, b) => a - b);
    });
    const median = runs[3]!;
    console.log(
      `capture 200 selected notes (clone + measure): median ${median.toFixed(1)} ms (target < ${TARGET_MS} ms) ` +
        `${median < TARGET_MS ? "ok" : "OVER TARGET"}`,
    );
  } finally {
    await browser.close();
    await server.close();
  }
}

void main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
