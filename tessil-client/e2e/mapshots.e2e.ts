import type { Page, Request } from "playwright-core";
import { afterEach, describe, expect, inject, it } from "vitest";
import type { Browser } from "./harness/browser";
import { withPageModule } from "./harness/modules";
import { placeholderNote, placeholderStack } from "./support/canvasPage";
import { openServiceMap } from "./support/serviceMap";

const MAP = {
  name: "Trip Notes",
  canvas: { CanvasTransform: "matrix(0.5, 0, 0, 0.5, 40, 20)" },
  stacks: [placeholderStack("stack_a", 100, 100, [placeholderNote("item_a")])],
  areas: [],
  connections: [],
  previews: [],
};
const CANVAS_COLOUR = [0x1e, 0x1d, 0x1d];

type Capture = typeof import("../src/CoreComponents/MapTools/mapShotCapture");
type MapStore = typeof import("../src/stores/mapStore");
type Modes = typeof import("../src/stores/modeStore");
type Sequences = typeof import("../src/stores/mapshots/mapShotSequenceStore");
type MapShots = typeof import("../src/stores/mapshots/mapShotStore");
type HotKeys = typeof import("../src/stores/hotKeyStateStore");
type Selection = typeof import("../src/stores/selectionStore");

let browser: Browser | undefined;
afterEach(async () => {
  expect(browser?.offLoopbackRequests ?? []).toEqual([]);
  await browser?.close();
  browser = undefined;
});

/** Records every media play in the page: its address, volume and whether it started. */
function watchPlays(page: Page): void {
  void page.addInitScript(() => {
    const plays: { src: string; volume: number; started?: boolean }[] = [];
    (window as unknown as { __plays: typeof plays }).__plays = plays;
    const play = HTMLMediaElement.prototype.play;
    HTMLMediaElement.prototype.play = function (this: HTMLMediaElement) {
      const entry: (typeof plays)[number] = { src: new URL(this.src).protocol, volume: this.volume };
      plays.push(entry);
      const started = play.call(this);
      started.then(() => (entry.started = true), () => (entry.started = false));
      return started;
    };
  });
}
const plays = (page: Page) => page.evaluate(() => (window as unknown as { __plays: unknown[] }).__plays);

async function openMap(options: { deviceScaleFactor?: number; viewport?: { width: number; height: number } } = {}) {
  const opened = await openServiceMap({
    beforeOpen: watchPlays,
    appUrl: inject("devUrl"),
    serviceUrl: inject("serviceUrl"),
    map: MAP,
    shown: "#item_a",
    viewport: options.viewport ?? { width: 1200, height: 800 },
    browser: { deviceScaleFactor: options.deviceScaleFactor },
  });
  browser = opened.browser;
  return opened;
}

/** Every toast text shown from now on, in order of appearance. */
async function recordToasts(page: Page): Promise<() => Promise<string[]>> {
  await page.evaluate(() => {
    const seen: string[] = [];
    (window as unknown as { __toasts: string[] }).__toasts = seen;
    new MutationObserver(() => {
      for (const toast of document.querySelectorAll("[data-sonner-toast] [data-title]")) {
        const text = toast.textContent ?? "";
        if (seen[seen.length - 1] !== text && !seen.includes(text)) seen.push(text);
      }
    }).observe(document.body, { subtree: true, childList: true, characterData: true });
  });
  return () => page.evaluate(() => (window as unknown as { __toasts: string[] }).__toasts);
}

const hostClipboard = (page: Page) => page.evaluate(() => window.__TESSIL_BROWSER_HOST__!.clipboard);
const buttonState = (page: Page, node: string) => page.locator(`[data-node=${node}]`).getAttribute("data-active-state");

async function drag(page: Page, from: [number, number], to: [number, number]) {
  await page.mouse.move(...from);
  await page.mouse.down();
  await page.mouse.move(from[0] + 20, from[1] + 10, { steps: 2 });
  await page.mouse.move(...to, { steps: 5 });
  await page.mouse.up();
}

/** The multipart parts of a request body, in order: name, file name and text. */
function formParts(request: Request): { name: string; fileName?: string; text: string }[] {
  const body = request.postDataBuffer()!.toString("latin1");
  const boundary = /boundary=(.+)$/.exec(request.headers()["content-type"]!)![1]!;
  return body
    .split(`--${boundary}`)
    .slice(1, -1)
    .map((part) => {
      const [head, ...rest] = part.split("\r\n\r\n");
      return { name: /name="([^"]*)"/.exec(head!)![1]!, fileName: /filename="([^"]*)"/.exec(head!)?.[1], text: rest.join("\r\n\r\n").slice(0, -2) };
    });
}

describe("taking a mapshot on the canvas", () => {
  it("a drag in mapshot mode uploads the picture with its view, ends the mode, and the picture pastes as an image stack", async () => {
    const { page, mapId } = await openMap();
    const toasts = await recordToasts(page);
    const requests: Request[] = [];
    page.on("request", (request) => request.url().includes("/api/snapshot/mapshot") && requests.push(request));
    const soundRequests: string[] = [];
    page.on("request", (request) => request.url().includes("soundeffect") && soundRequests.push(new URL(request.url()).pathname));

    // A click without a drag captures nothing and leaves the mode on.
    await page.locator("[data-node=screenshotCreationButton]").click();
    expect(await buttonState(page, "screenshotCreationButton")).toBe("screenshotCreationMode");
    await page.mouse.click(600, 400);
    expect(await buttonState(page, "screenshotCreationButton")).toBe("screenshotCreationMode");

    await drag(page, [240, 120], [440, 220]);
    // The capture clones the page: on a busy machine it takes seconds.
    await expect.poll(() => requests.filter((r) => r.method() === "POST").length, { timeout: 30_000 }).toBe(1);
    const [post] = requests.filter((r) => r.method() === "POST");
    const parts = formParts(post!);
    expect(parts.map((p) => [p.name, p.fileName])).toEqual([["image", "mapshot-Trip Notes.png"], ["data", undefined]]);
    expect(parts[0]!.text.slice(1, 4)).toBe("PNG");
    expect(parts[1]!.text).toBe(
      `{"name":"Mapshot","zoomLevel":0.5,"positions":{"boxWidth":200,"boxHeight":100,"canvasPosition":{"x":-600,"y":-300}},"map_id":"${mapId}","map_name":"Trip Notes","is_public":false}`,
    );
    expect(await buttonState(page, "screenshotCreationButton")).toBe("off");
    await expect.poll(toasts, { timeout: 10_000 }).toEqual(expect.arrayContaining(["Saving screenshot to clipboard.", "Creating MapShot", "MapShot created successfully"]));
    const order = await toasts();
    expect(order.indexOf("Creating MapShot")).toBeLessThan(order.indexOf("MapShot created successfully"));
    // The map's list is read again after the upload.
    await expect.poll(() => requests.filter((r) => r.method() === "GET" && requests.indexOf(r) > requests.indexOf(post!)).length, { timeout: 10_000 }).toBeGreaterThan(0);

    expect(await hostClipboard(page)).toBe("Images");
    // The sound is read once from the app's address and played from memory.
    await expect.poll(() => plays(page), { timeout: 10_000 }).toEqual([{ src: "blob:", volume: 0.4, started: true }]);
    expect(soundRequests).toEqual(["/screenshot-soundeffect.mp4"]);
    const before = await withPageModule(page, "/src/stores/mapStore.ts", (store: MapStore, id: string) => store.currentMapContentStore[id]!.value.stacks.length, mapId);
    await page.mouse.move(700, 500);
    await page.evaluate(() => {
      const transfer = new DataTransfer();
      transfer.setData("text/plain", "Images");
      document.dispatchEvent(new ClipboardEvent("paste", { clipboardData: transfer, bubbles: true, cancelable: true }));
    });
    const pasted = await withPageModule(page, "/src/stores/mapStore.ts", (store: MapStore, id: string) => {
      const stacks = store.currentMapContentStore[id]!.value.stacks;
      return { count: stacks.length, item: JSON.parse(JSON.stringify(stacks[stacks.length - 1]!.items[0])) };
    }, mapId);
    expect([pasted.count - before, pasted.item.type, pasted.item.style]).toEqual([1, "Image", { customWidth: 192, height: 92 }]);
  });

  it("after Escape or the button the sequence flag is clear, so the next mapshot goes into no sequence", async () => {
    const { page } = await openMap();
    const flag = () => withPageModule(page, "/src/stores/modeStore.ts", (m: Modes) => [m.mapShotMode.isActive, m.mapShotMode.createFromSequenceBar]);
    await withPageModule(page, "/src/stores/modeStore.ts", (m: Modes) => m.mapShotMode.activateCreateFromSequenceBar());
    await page.mouse.move(600, 400);
    await page.keyboard.press("Escape");
    expect(await flag()).toEqual([false, false]);
    await page.keyboard.press("Control+Shift+KeyM");
    expect(await flag()).toEqual([true, false]);
    await page.keyboard.press("Escape");
    await withPageModule(page, "/src/stores/modeStore.ts", (m: Modes) => m.mapShotMode.activateCreateFromSequenceBar());
    await page.locator("[data-node=screenshotCreationButton]").click();
    expect(await flag()).toEqual([false, false]);
    await page.locator("[data-node=screenshotCreationButton]").click();
    expect(await flag()).toEqual([true, false]);
  });
});

describe("the capture's picture", () => {
  it.each([1, 2])("at pixel ratio %i holds the inner rectangle on the canvas colour, without the action bar", async (ratio) => {
    const { page } = await openMap({ deviceScaleFactor: ratio });
    const toasts = await recordToasts(page);
    const bar = (await page.locator("#action-bar-container").boundingBox())!;
    const box = { x: Math.round(bar.x + bar.width / 2 - 100), y: Math.round(bar.y + bar.height - 100), width: 200, height: 100 };
    const result = await withPageModule(
      page,
      "/src/CoreComponents/MapTools/mapShotCapture.ts",
      async (capture: Capture, rect: typeof box) => {
        const events: string[] = [];
        const blob = await capture.takeMapshotAndSaveToClipboard({ ...rect, callBack: (url) => events.push(url.slice(0, 22)) });
        events.push("result");
        const bitmap = await createImageBitmap(blob!);
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext("2d")!;
        context.drawImage(bitmap, 0, 0);
        const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
        let worst = 0;
        for (let i = 0; i < pixels.length; i += 4) worst = Math.max(worst, Math.abs(pixels[i]! - 0x1e), Math.abs(pixels[i + 1]! - 0x1d), Math.abs(pixels[i + 2]! - 0x1d));
        return { type: blob!.type, size: [bitmap.width, bitmap.height], worst, events };
      },
      box,
    );
    expect(result).toMatchObject({ type: "image/png", size: [192 * ratio, 92 * ratio], events: ["data:image/png;base64,", "result"] });
    expect(result.worst, `the farthest pixel from ${CANVAS_COLOUR.join(",")}`).toBeLessThanOrEqual(6);
    await expect.poll(toasts).toContain("Saving screenshot to clipboard.");
    await expect.poll(() => page.locator("[data-sonner-toast]", { hasText: "Saving screenshot to clipboard." }).count(), { timeout: 10_000 }).toBe(0);
  });

  it("a silent capture shows nothing and leaves both clipboards alone; without the canvas frame nothing is captured", async () => {
    const { page } = await openMap();
    const toasts = await recordToasts(page);
    const clipboardBefore = await hostClipboard(page);
    const silent = await withPageModule(page, "/src/CoreComponents/MapTools/mapShotCapture.ts", async (capture: Capture) => {
      const blob = await capture.takeMapshotAndSaveToClipboard({ x: 0, y: 0, width: 300, height: 200, silent: true });
      const framed = document.getElementById("canvas-wrapper")!;
      framed.id = "elsewhere";
      const none = await capture.takeMapshotAndSaveToClipboard({ x: 0, y: 0, width: 300, height: 200, silent: false });
      framed.id = "canvas-wrapper";
      return [blob?.type, none];
    });
    expect(silent).toEqual(["image/png", null]);
    expect(await plays(page)).toEqual([]);
    expect(await hostClipboard(page)).toBe(clipboardBefore);
    await expect.poll(toasts).toContain("Canvas wrapper element not found");
    expect(await toasts()).not.toContain("Saving screenshot to clipboard.".repeat(2));
  });
});

describe("opening a mapshot", () => {
  it("sets the view from the position and zoom in the address, then drops both from it", async () => {
    const { page, mapId } = await openMap({ viewport: { width: 1920, height: 1080 } });
    const query = `position=${encodeURIComponent(JSON.stringify({ x: -600, y: -300 }))}&zoomLevel=0.5`;
    await page.goto(`${inject("devUrl")}/map/${encodeURIComponent(mapId)}?${query}`);
    await page.locator("#item_a").waitFor();
    await expect.poll(() => page.evaluate(() => location.search)).toBe("");
    expect(await page.locator("#infiniteCanvas").evaluate((layer) => layer.style.transform)).toBe("matrix(0.6, 0, 0, 0.6, 600, 360)");
    const stored = await withPageModule(page, "/src/stores/mapStore.ts", (store: MapStore, id: string) => store.currentMapStateStore[id]!.canvas!.CanvasTransform, mapId);
    expect(stored).toBe("matrix(0.6, 0, 0, 0.6, 600, 360)");
  });
});

describe("the action bar", () => {
  it("sits at the bottom centre, left out of captures, with its buttons' tooltips after a 2 s rest", async () => {
    const { page } = await openMap();
    const holder = (await page.locator("#action-bar-container").boundingBox())!;
    expect([Math.round(holder.x + holder.width / 2), Math.round(800 - (holder.y + holder.height))]).toEqual([600, 10]);
    expect(await page.locator("#action-bar-container").getAttribute("data-screenshot-exclude")).toBe("");
    expect(await page.locator("#action-bar-container [data-testid=scalable-wrapper] > div").evaluate((el) => el.style.transform)).toBe("scale(0.75)");
    const nodes = await page.locator("#action-bar-container [data-node]").evaluateAll((all) => all.map((el) => el.getAttribute("data-node")));
    expect(nodes).toEqual(["homeButton", "insertModeButton", "shiftButton", "copyButton", "areaCreationButton", "screenshotCreationButton", "sequenceToggleSwitch", "searchButton", "moreButton"]);

    await page.clock.install();
    // Paused: a loaded machine must not let real time carry the rest past the 2 s.
    await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 1000);
    const tooltips: [string, string][] = [];
    for (const node of nodes.slice(0, 6)) {
      await page.locator(`[data-node=${node}]`).hover();
      await page.clock.runFor(1900);
      expect(await page.locator(".tooltip").count()).toBe(0);
      await page.clock.runFor(150);
      const tip = page.locator(".tooltip .tooltip-inner");
      await tip.waitFor();
      const label = (await tip.locator("[data-plasmic-root]").allTextContents()).join("");
      tooltips.push([(await tip.textContent())!.replace(label, ""), label]);
      await page.mouse.move(600, 300);
      await expect.poll(() => page.locator(".tooltip").count()).toBe(0);
    }
    expect(tooltips).toEqual([
      ["Dashboard", ""],
      ["Insert Mode", "ctrl"],
      ["Shift", "shift"],
      ["Duplicate", "alt"],
      ["Area Creation", "ctrl + shift + A"],
      ["Mapshot (Screenshot) Creation", "ctrl + shift + M"],
    ]);
  });

  it("latches the modifiers, switches the modes and opens its menus", async () => {
    const { page } = await openMap();
    const flags = () => withPageModule(page, "/src/stores/hotKeyStateStore.ts", (m: HotKeys) => ({ ...m.hotKeyStateStore.current }));
    await page.locator("[data-node=insertModeButton]").click();
    await page.mouse.move(500, 300);
    await page.mouse.move(520, 320);
    expect(await buttonState(page, "insertModeButton")).toBe("ctrl");
    expect(await flags()).toMatchObject({ isMetaActive: true, isCtrlActive: true, isModActive: true, resetOnMouseMove: false });
    await page.locator("[data-node=insertModeButton]").click();
    expect(await buttonState(page, "insertModeButton")).toBe("off");

    await page.locator("[data-node=shiftButton]").click();
    expect(await buttonState(page, "shiftButton")).toBe("shi");
    await page.locator("[data-node=shiftButton]").click();

    await page.locator("#item_a").click();
    await page.locator("[data-node=copyButton]").click();
    expect(await buttonState(page, "copyButton")).toBe("alt");
    await expect.poll(() => hostClipboard(page)).toBe("item_a");
    const selected = await withPageModule(page, "/src/stores/selectionStore.ts", (m: Selection) => m.selectedContentsStore.getAllSelected().querriedContentIDs);
    expect(selected).toEqual([]);
    await page.locator("[data-node=copyButton]").click();
    expect(await buttonState(page, "copyButton")).toBe("off");

    await page.locator("[data-node=areaCreationButton]").click();
    expect(await buttonState(page, "areaCreationButton")).toBe("areaCreationMode");
    await page.locator("[data-node=areaCreationButton]").click();
    expect(await buttonState(page, "areaCreationButton")).toBe("off");

    const rows = () => page.locator(".tooltip [role=menuitem]").allTextContents();
    await page.locator("[data-node=searchButton]").click();
    expect(await rows()).toEqual(["Map Text Searchmod+shift+f", "Map Folder Searchmod+shift+o"]);
    await page.mouse.click(300, 600);
    await expect.poll(rows).toEqual([]);

    await page.locator("[data-node=moreButton]").click();
    expect(await rows()).toEqual([
      "Shortcut overviewmod+shift+g",
      "Styles and theme overviewmod+shift+s",
      "Inspector(coming soon)",
      "Quick Accessmod+shift+b",
      "MapShot Modalmod+alt+shift+m",
      "Templates and Snippets Modalmod+shift+t",
    ]);
    expect(await page.locator(".tooltip [role=menuitem]", { hasText: "Inspector" }).evaluate((row) => getComputedStyle(row).opacity)).toBe("0.4");
    await page.locator(".tooltip [role=menuitem]", { hasText: "MapShot Modal" }).click();
    await expect.poll(rows).toEqual([]);
    const modal = () => withPageModule(page, "/src/stores/mapshots/mapShotStore.ts", (m: MapShots) => [m.mapShotStore.mapshotModal, m.mapShotStore.activeVariant]);
    expect(await modal()).toEqual([true, "mapshotsTakenOnThisMap"]);

    await withPageModule(page, "/src/stores/mapshots/mapShotSequenceStore.ts", (m: Sequences) => {
      m.mapShotSequenceStore.actionBar.activeSequence = { item: { id: "seq" }, currentStep: null };
    });
    await page.locator("[data-node=moreButton]").click();
    expect((await rows()).at(-1)).toBe("Active MapShot Sequence Overview");
    expect(await rows()).toHaveLength(7);
  });

  it("holds the sequence corner's tooltip and picker; the home button loads the overview afresh", async () => {
    const { page } = await openMap();
    await page.clock.install();
    await page.locator("[data-node=sequenceToggleSwitch]").hover();
    await page.clock.runFor(2050);
    expect(await page.locator(".tooltip .tooltip-inner").innerText()).toBe(
      "Toggle the currently active Sequence\nalt + shift + s\nRight-click select a difference sequence to toggle\nctrl + alt + shift + s",
    );
    await withPageModule(page, "/src/stores/mapshots/mapShotSequenceStore.ts", (m: Sequences) => void (m.mapShotSequenceStore.actionBar.sequencePicker = true));
    const picker = page.locator("#action-bar-sequence-picker");
    expect(await picker.evaluate((el) => [getComputedStyle(el).zIndex, el.style.transform])).toEqual(["9999", "translateX(-50%) scale(1.15)"]);
    await page.mouse.click(600, 300);
    await picker.waitFor({ state: "detached" });

    await page.locator("[data-node=homeButton]").click();
    await page.waitForURL("**/dashboard/overview");
  });

  it("is not drawn in the embedded view", async () => {
    const { page, mapId } = await openMap();
    await page.goto(`${inject("devUrl")}/map/${encodeURIComponent(mapId)}?inpreview=true`);
    await page.locator("#item_a").waitFor();
    expect(await page.locator("#action-bar-container").count()).toBe(0);
  });
});
