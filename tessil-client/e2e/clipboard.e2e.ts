import type { Page } from "playwright-core";
import { afterEach, describe, expect, inject, it } from "vitest";
import { openBrowser, type Browser } from "./harness/browser";
import { openModulePage, withPageModule } from "./harness/modules";
import { openServiceMap } from "./support/serviceMap";
import type { TestAccount } from "./support/session";
import axios from "axios";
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

async function openMap(base: "appUrl" | "devUrl" = "devUrl"): Promise<{ page: Page; mapId: string; account: TestAccount }> {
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

interface PastedData {
  text?: string;
  /** A picture drawn in the page, of this size and type. */
  image?: { width: number; height: number; type: string };
  /** Bytes that claim to be a PNG but are none. */
  brokenImage?: boolean;
}

/** Dispatches a paste event carrying the given data, as the system's paste key raises it. */
const pasteEvent = (page: Page, data: PastedData) =>
  page.evaluate(async ({ text, image, brokenImage }) => {
    const transfer = new DataTransfer();
    if (text !== undefined) transfer.setData("text/plain", text);
    if (image) {
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext("2d")!;
      context.fillStyle = "#3050d6";
      context.fillRect(0, 0, image.width / 2, image.height / 2);
      const blob = await canvas.convertToBlob({ type: image.type });
      transfer.items.add(new File([blob], "p.png", { type: image.type }));
    }
    if (brokenImage) transfer.items.add(new File([new Uint8Array([1, 2, 3])], "p.png", { type: "image/png" }));
    (document.activeElement ?? document).dispatchEvent(new ClipboardEvent("paste", { clipboardData: transfer, bubbles: true, cancelable: true }));
  }, data);

async function setViewport(page: Page, mapId: string, CanvasTransform: string) {
  await withPageModule(page, "/src/stores/mapStore.ts", (store: MapStore, arg: { mapId: string; CanvasTransform: string }) => {
    store.currentMapStateStore[arg.mapId]!.canvas = { CanvasTransform: arg.CanvasTransform };
  }, { mapId, CanvasTransform });
}

const stackCount = async (page: Page, mapId: string) => (await mapContent(page, mapId)).stacks.length;

describe("paste in Chromium", () => {
  it("brings back copied stacks and areas 20 units up and left of the pointer, selected, each paste one undo step", async () => {
    const { page, mapId } = await openMap();
    await click(page, "item_f1");
    await copyEvent(page);
    await expect.poll(() => hostClipboard(page)).toBe("item_f1");
    // With the viewport at zoom 2 moved by (100, 50), the pointer at (300, 260) is over the map point (100, 105).
    await setViewport(page, mapId, "matrix(2, 0, 0, 2, 100, 50)");
    await page.mouse.move(300, 260);
    await pasteEvent(page, { text: "item_f1" });
    await expect.poll(() => stackCount(page, mapId)).toBe(5);
    const pasted = (await mapContent(page, mapId)).stacks[4]!;
    expect([pasted.position, pasted.items.map((i) => i.itemId === "item_f1"), await selectedIds(page)]).toEqual([
      { x: 80, y: 85 },
      [false],
      [pasted.items[0]!.itemId],
    ]);
    await undo(page);
    expect(await stackCount(page, mapId)).toBe(4);

    // An area with two stacks and a connection between their notes.
    await setViewport(page, mapId, "matrix(1, 0, 0, 1, 0, 0)");
    await page.keyboard.press("Escape");
    await page.mouse.click(310, 330);
    expect(await selectedIds(page)).toEqual(["area_x"]);
    await copyEvent(page);
    await expect.poll(() => hostClipboard(page)).toBe(" \u2B1B");
    await page.mouse.move(900, 100);
    const steps = await historySteps(page);
    await pasteEvent(page, { text: " \u2B1B" });
    await expect.poll(async () => (await mapContent(page, mapId)).areas.length).toBe(2);
    const map = await mapContent(page, mapId);
    const area = map.areas[1]!;
    const newStacks = map.stacks.filter((s) => s.isContainedInArea === area.areaId);
    const link = map.connections[1]!;
    expect([area.position, newStacks.map((s) => s.position), area.encompassingStacks.sort()]).toEqual([
      { x: 880, y: 80 },
      [
        { x: 900, y: 140 },
        { x: 1030, y: 240 },
      ],
      newStacks.map((s) => s.stackId).sort(),
    ]);
    expect([link.from.nodeId, link.to.nodeId]).toEqual(newStacks.map((s) => s.items[0]!.itemId));
    expect(await historySteps(page)).toBe(steps + 1);
  });

  it("pastes a lone address as a link button, a picture as an image item, and leaves a paste into an input to it", async () => {
    const { page, mapId } = await openMap();
    await page.mouse.move(300, 600);
    await pasteEvent(page, { text: "https://example.org/docs" });
    await expect.poll(() => stackCount(page, mapId)).toBe(5);
    const button = (await mapContent(page, mapId)).stacks[4]!;
    expect([button.position, button.items[0]!.type, (button.items[0]!.content as { action: string }).action]).toEqual([
      { x: 280, y: 580 },
      "Button",
      "open_in_browser",
    ]);

    // A 2000 × 500 picture with nothing selected: 1000 × 250 at the pointer less (8, 16); the selection stays.
    await page.keyboard.press("Escape");
    await pasteEvent(page, { image: { width: 2000, height: 500, type: "image/png" } });
    await expect.poll(() => stackCount(page, mapId)).toBe(6);
    const picture = (await mapContent(page, mapId)).stacks[5]!;
    const image = picture.items[0] as { type: string; newNote: boolean; style: object; content: { textContent: string; slateContent: { url: string; alt: string; children: object[] }[] } };
    const [element] = image.content.slateContent;
    expect([picture.position, image.type, image.newNote, image.style, image.content.textContent, element!.alt, element!.children]).toEqual([
      { x: 292, y: 584 },
      "Image",
      true,
      { customWidth: 1000, height: 250 },
      "_IMAGE",
      "image data",
      [{ text: "images" }],
    ]);
    expect(element!.url).toMatch(/^data:image\/png;base64,iVBOR/);
    expect(await selectedIds(page)).toEqual([]);

    // A JPEG after a selected note: its data address still says PNG; it takes the note's style and is selected alone.
    await click(page, "item_a1");
    await pasteEvent(page, { image: { width: 300, height: 200, type: "image/jpeg" } });
    await expect.poll(async () => (await mapContent(page, mapId)).stacks[0]!.items.length).toBe(3);
    const inserted = (await mapContent(page, mapId)).stacks[0]!.items[1] as { itemId: string; style: object; content: { slateContent: { url: string }[] } };
    expect([inserted.style, inserted.content.slateContent[0]!.url.slice(0, 27), await selectedIds(page)]).toEqual([
      { customWidth: 100, fillColor: "#123456", faded: false },
      "data:image/png;base64,/9j/4",
      [inserted.itemId],
    ]);

    // A paste into an input is the input's; a picture that cannot be loaded pastes nothing.
    const errors: string[] = [];
    page.on("console", (message) => {
      if (message.type() === "error") errors.push(message.text());
    });
    await page.evaluate(() => {
      const input = document.createElement("input");
      input.id = "search";
      document.body.append(input);
      input.focus();
    });
    const before = await mapContent(page, mapId);
    await page.keyboard.insertText("typed");
    await pasteEvent(page, { text: "https://example.org/docs" });
    await page.evaluate(() => (document.activeElement as HTMLElement).blur());
    await pasteEvent(page, { brokenImage: true });
    await expect.poll(() => errors.some((text) => text.startsWith("Clipboard read error:"))).toBe(true);
    expect(await mapContent(page, mapId)).toEqual(before);
  });
});

describe("the clipboard as a new user meets it in the built app", () => {
  it("Ctrl+C two stacks and Ctrl+V them elsewhere; paste a link and a picture; the map with the picture saves", async () => {
    const { page, mapId, account } = await openMap("appUrl");
    await browser!.context.grantPermissions(["clipboard-read", "clipboard-write"]);
    const shown = () => page.evaluate(() => [...document.querySelectorAll(".stack-root")].map((element) => element.id));
    const systemPaste = async (write: () => Promise<void>) => {
      await write();
      await page.keyboard.press("Control+V");
    };
    // The host's clipboard is the system's: what the copy wrote there is what the paste key reads.
    const toSystemClipboard = () => page.evaluate(() => navigator.clipboard.writeText(window.__TESSIL_BROWSER_HOST__!.clipboard!));

    await click(page, "item_a1");
    await click(page, "item_f1", ["Control"]);
    await page.keyboard.press("Control+C");
    await expect.poll(() => hostClipboard(page)).toBe("item_a1\n\nitem_f1");
    await page.mouse.move(200, 600);
    await systemPaste(toSystemClipboard);
    await expect.poll(async () => (await shown()).length).toBe(6);
    const copies = (await shown()).slice(4);
    const texts = await page.evaluate((ids) => ids.map((id) => document.getElementById(id)!.textContent), copies);
    expect(texts).toEqual(["item_a1", "item_f1"]);
    expect((await page.locator("[aria-selected=true]").count()) >= 2).toBe(true);

    await page.keyboard.press("Escape");
    await page.mouse.move(900, 100);
    await systemPaste(() => page.evaluate(() => navigator.clipboard.writeText("https://example.org/docs")));
    await expect.poll(async () => (await shown()).length).toBe(7);
    await page.keyboard.press("Escape");
    await page.mouse.move(900, 400);
    await systemPaste(() =>
      page.evaluate(async () => {
        const canvas = new OffscreenCanvas(1200, 900);
        canvas.getContext("2d")!.fillRect(0, 0, 600, 450);
        const png = await canvas.convertToBlob({ type: "image/png" });
        await navigator.clipboard.write([new ClipboardItem({ "image/png": png })]);
      }),
    );
    await expect.poll(async () => (await shown()).length).toBe(8);
    const picture = (await shown())[7]!;
    await page.evaluate(() => {
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    const saved = async () => {
      const headers = { Authorization: `Bearer ${account.tokens.access.token}` };
      const map = (await axios.get(`${inject("serviceUrl")}/api/map/${mapId}?fields=full`, { headers })).data.data as { stacks: { stackId: string; items: { type: string }[] }[] };
      return map.stacks.map((s) => s.items[0]!.type).sort();
    };
    expect(picture).toMatch(/^stack_/);
    await expect.poll(saved, { timeout: 20_000 }).toEqual(["Button", "Image", "Note", "Note", "Note", "Note", "Note", "Note"]);
  });
});

describe("the page's own clipboard outside the host", () => {
  it("remembers the text read back, or an object address of a picture, revoked once replaced", async () => {
    browser = await openBrowser({ plain: true });
    const { page } = browser;
    await browser.context.grantPermissions(["clipboard-read", "clipboard-write"]);
    const CLIPBOARD = "/src/utils/clipboard/clipboard.ts";
    await openModulePage(page, inject("devUrl"), CLIPBOARD);
    await page.evaluate(() => {
      const made: string[] = [];
      const revoked: string[] = [];
      const create = URL.createObjectURL.bind(URL);
      const revoke = URL.revokeObjectURL.bind(URL);
      URL.createObjectURL = (blob: Blob) => {
        const url = create(blob);
        made.push(url);
        return url;
      };
      URL.revokeObjectURL = (url: string) => {
        revoked.push(url);
        revoke(url);
      };
      Object.assign(window, { objectUrls: { made, revoked } });
    });
    type Clipboard = typeof import("../src/utils/clipboard/clipboard");
    const readBack = (write: "text" | "picture") =>
      withPageModule(page, CLIPBOARD, async ({ ClipBoard_ }: Clipboard, what: string) => {
        if (what === "text") await navigator.clipboard.writeText("plain text");
        else {
          const canvas = new OffscreenCanvas(4, 4);
          canvas.getContext("2d")!.fillRect(0, 0, 2, 2);
          const png = await canvas.convertToBlob({ type: "image/png" });
          await navigator.clipboard.write([new ClipboardItem({ "image/png": png })]);
        }
        await ClipBoard_.writeToClipBoardContent();
        const { made, revoked } = (window as unknown as { objectUrls: { made: string[]; revoked: string[] } }).objectUrls;
        return { text: ClipBoard_.lastCopiedContent("plain text"), picture: made.length > 0 && ClipBoard_.lastCopiedContent(made[0]!), made: made.length, revoked: revoked.length };
      }, write);
    expect(await readBack("text")).toEqual({ text: true, picture: false, made: 0, revoked: 0 });
    expect(await readBack("picture")).toEqual({ text: false, picture: true, made: 1, revoked: 0 });
    expect(await readBack("text")).toEqual({ text: true, picture: false, made: 1, revoked: 1 });
  });
});
