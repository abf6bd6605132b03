/**
 * Measures a step of the sequence bar in headless Chromium (not a test): a mapshot sequence of
 * 40 steps on the open map, stepped with ArrowRight; the time from the key's arrival in the
 * page to the canvas showing the step's view (its transform set), and to the next frame.
 * Run: `npx vite-node bench/sequence-step.ts`.
 */
import { startDevServer, startLocalService } from "../e2e/harness/servers";
import { placeholderNote, placeholderStack } from "../e2e/support/canvasPage";
import { openServiceMap } from "../e2e/support/serviceMap";

const STEPS = 40;
const ROUNDS = STEPS - 1;
const PNG = Buffer.from("89504e470d0a1a0a0000000d4948445200000001000000010806000000", "hex");
const verdict = (ok: boolean) => (ok ? "ok" : "OVER TARGET");
const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;

async function seed(serviceUrl: string, token: string, mapId: string): Promise<void> {
  const ids: string[] = [];
  for (let i = 0; i < STEPS; i++) {
    const form = new FormData();
    form.append("image", new Blob([new Uint8Array(PNG)], { type: "image/png" }), "mapshot.png");
    const position = { x: -100 * (i % 7), y: -80 * (i % 5) };
    form.append("data", JSON.stringify({ name: "Mapshot", zoomLevel: 0.5 + (i % 3) * 0.25, positions: { boxWidth: 10, boxHeight: 10, canvasPosition: position }, map_id: mapId, map_name: "Bench", is_public: false }));
    const answer = await fetch(`${serviceUrl}/api/snapshot/mapshot`, { method: "POST", headers: { authorization: `Bearer ${token}` }, body: form });
    ids.push(((await answer.json()) as { data: { id: string } }).data.id);
  }
  await fetch(`${serviceUrl}/api/mapshot/sequence`, {
    method: "POST",
    headers: { authorization: `Bearer ${token}`, "content-type": "application/json" },
    body: JSON.stringify({ name: "Bench", mapshots: ids.map((mapshot_id) => ({ mapshot_id })) }),
  });
}

async function main() {
  const dev = await startDevServer();
  const service = await startLocalService([dev.url]);
  const map = {
    name: "Bench",
    canvas: { CanvasTransform: "matrix(1, 0, 0, 1, 0, 0)" },
    stacks: Array.from({ length: 200 }, (_, i) => placeholderStack(`stack_${i}`, (i % 20) * 300, Math.floor(i / 20) * 200, [placeholderNote(`item_${i}`)])),
    areas: [],
    connections: [],
    previews: [],
  };
  const { browser, page, account, mapId } = await openServiceMap({ appUrl: dev.url, serviceUrl: service.url, map, shown: "#item_0", viewport: { width: 1920, height: 1080 } });
  try {
    await seed(service.url, account.tokens.access.token, mapId);
    await page.getByTestId("sequence-toggle-switch").click();
    await page.locator("#sequence-list-item-1").click();
    await page.getByTestId("sequence-bar").waitFor();
    await page.waitForFunction(() => document.querySelector("[data-node=stepDisplay]")?.textContent === `1/${40}`);
    const toView: number[] = [];
    const toFrame: number[] = [];
    for (let round = 0; round < ROUNDS; round++) {
      // The watch is in place before the key is sent; the key then goes through the browser's input.
      await page.evaluate(() => {
        const layer = document.getElementById("infiniteCanvas")!;
        let pressed = 0;
        document.addEventListener("keydown", () => (pressed = performance.now()), { capture: true, once: true });
        (window as unknown as { __step: Promise<[number, number]> }).__step = new Promise((resolve) => {
          const observer = new MutationObserver(() => {
            const shown = performance.now();
            observer.disconnect();
            requestAnimationFrame(() => resolve([shown - pressed, performance.now() - pressed]));
          });
          observer.observe(layer, { attributes: true, attributeFilter: ["style"] });
        });
      });
      await page.keyboard.press("ArrowRight");
      const [view, frame] = await page.evaluate(() => (window as unknown as { __step: Promise<[number, number]> }).__step);
      toView.push(view);
      toFrame.push(frame);
    }
    const viewMedian = median(toView);
    console.log(`ArrowRight step on the open map, key to new view: median ${viewMedian.toFixed(2)} ms (max ${Math.max(...toView).toFixed(2)} ms, ${ROUNDS} steps), target ≤ 16 ms: ${verdict(viewMedian <= 16)}`);
    console.log(`  key to the next frame after it: median ${median(toFrame).toFixed(2)} ms`);
  } finally {
    await browser.close();
    await service.stop();
    await dev.server.close();
  }
}

await main();
