import type { Page } from "playwright-core";
import { afterEach, describe, expect, inject, it } from "vitest";
import type { Browser } from "./harness/browser";
import { withPageModule } from "./harness/modules";
import { openServiceMap } from "./support/serviceMap";
import { placeholderStack } from "./support/canvasPage";
import * as mapFixture from "../src/test/mapFixture";

/*
 * World layout (zoom 1 until a test sets a viewport):
 *   stack_a (40, 40): item_a1, item_a2, free.   stack_f (700, 500): item_f1, free.
 *   area_x (300, 40) 300 × 300 holding stack_b (320, 100): item_b1 and stack_c (450, 200): item_c1;
 *   conn_bc joins item_b1 and item_c1.
 */
const note = (itemId: string, connections: string[] = []) =>
  mapFixture.asStored({
    ...mapFixture.note(itemId, connections),
    style: { customWidth: 100, fillColor: "#123456" },
    content: { slateContent: [{ type: "Paragraph", children: [{ text: itemId }] }], textContent: itemId },
  });
const MAP = {
  name: "Clipboard",
  stacks: [
    placeholderStack("stack_a", 40, 40, [note("item_a1"), note("item_a2")]),
    placeholderStack("stack_b", 320, 100, [note("item_b1", ["conn_bc"])], "area_x"),
    placeholderStack("stack_c", 450, 200, [note("item_c1", ["conn_bc"])], "area_x"),
    placeholderStack("stack_f", 700, 500, [note("item_f1")]),
  ],
  areas: [mapFixture.asStored({ ...mapFixture.area("area_x", { x: 300, y: 40, width: 300, height: 300, stacks: ["stack_b", "stack_c"] }) })],
  previews: [],
  connections: [mapFixture.asStored(mapFixture.connection("conn_bc", mapFixture.end("item_b1", "stack_b"), mapFixture.end("item_c1", "stack_c")))],
};

type MapStore = typeof import("../src/stores/mapStore");
type Selection = typeof import("../src/stores/selectionStore");
type History = typeof import("../src/CoreComponents/CMS/actionManager");

let browser: Browser | undefined;
afterEach(async () => {
  await browser?.close();
  browser = undefined;
});

async function openMap(base: "appUrl" | "devUrl" = "devUrl"): Promise<{ page: Page; mapId: string }> {
  const opened = await openServiceMap({ appUrl: inject(base), serviceUrl: inject("serviceUrl"), map: MAP, shown: "#item_f1", viewport: { width: 1200, height: 800 } });
  browser = opened.browser;
  return opened;
}

/** The open map's content as plain data. */
const mapContent = (page: Page, mapId: string) =>
  withPageModule(page, "/src/stores/mapStore.ts", (store: MapStore, id: string) => JSON.parse(JSON.stringify(store.currentMapContentStore[id]!.value)), mapId) as Promise<{
    stacks: { stackId: string; position: { x: number; y: number }; isContainedInArea: string; items: Record<string, unknown>[] }[];
    areas: { areaId: string; position: { x: number; y: number }; encompassingStacks: string[] }[];
    connections: { connectionId: string; from: { nodeId: string }; to: { nodeId: string } }[];
  }>;

const selectedIds = (page: Page) =>
  withPageModule(page, "/src/stores/selectionStore.ts", (s: Selection) => s.selectedContentsStore.getAllSelected().querriedContentIDs);

const historySteps = (page: Page) =>
  withPageModule(page, "/src/CoreComponents/CMS/actionManager.ts", (m: History) => m.actionManager.getManager().getHistory()?.steps.length ?? 0);

const undo = (page: Page) => withPageModule(page, "/src/CoreComponents/CMS/actionManager.ts", (m: History) => m.actionManager.undo());

const hostClipboard = (page: Page) => page.evaluate(() => window.__TESSIL_BROWSER_HOST__!.clipboard);

async function click(page: Page, id: string, modifiers: ("Shift" | "Control")[] = []) {
  const box = (await page.locator(`#${id}`).boundingBox())!;
  for (const key of modifiers) await page.keyboard.down(key);
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  for (const key of modifiers) await page.keyboard.up(key);
}

/** The page's copy, as the system's copy key raises it. */
const copyEvent = (page: Page) => page.evaluate(() => document.dispatchEvent(new ClipboardEvent("copy", { bubbles: true, cancelable: true })));

describe("copy and cut in Chromium", () => {
  it("a copy writes the selection's text to the host's clipboard and clears the selection; a cut removes it in one undoable step", async () => {
    const { page, mapId } = await openMap();
    const before = await mapContent(page, mapId);
    await click(page, "item_a2");
    await click(page, "item_b1", ["Control"]);
    await copyEvent(page);
    await expect.poll(() => hostClipboard(page)).toBe("item_a2\n\nitem_b1");
    expect(await selectedIds(page)).toEqual([]);

    await click(page, "item_a1");
    await click(page, "area_x", ["Control"]);
    await withPageModule(page, "/src/utils/copyCutAndPaste/index.ts", (m: typeof import("../src/utils/copyCutAndPaste"), id: string) => m.handleCut(id), mapId);
    await expect.poll(() => hostClipboard(page)).toBe(" \u2B1B\n\nitem_a1");
    const cut = await mapContent(page, mapId);
    expect(cut.stacks.map((s) => [s.stackId, s.items.map((i) => i.itemId)])).toEqual([
      ["stack_a", ["item_a2"]],
      ["stack_f", ["item_f1"]],
    ]);
    expect([cut.areas.length, cut.connections.length, await historySteps(page)]).toEqual([0, 0, 1]);
    await undo(page);
    const restored = await mapContent(page, mapId);
    expect(restored.stacks.map((s) => s.stackId).sort()).toEqual(before.stacks.map((s) => s.stackId).sort());
    expect([restored.areas.length, restored.connections.length]).toEqual([1, 1]);
  });
});
