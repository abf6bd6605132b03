import type { Page } from "playwright-core";
import { afterEach, describe, expect, inject, it } from "vitest";
import type { Browser } from "./harness/browser";
import { gridMap, openCanvasPage, openMap, shownTransform, storedTransform } from "./support/canvasPage";

const MAP = "canvas-e2e";
const IDENTITY = "matrix(1, 0, 0, 1, 0, 0)";

let browser: Browser | undefined;
afterEach(async () => {
  await browser?.close();
  browser = undefined;
});

async function start(options: Parameters<typeof openCanvasPage>[1] = {}, transform = IDENTITY, query = ""): Promise<Page> {
  browser = await openCanvasPage(inject("appUrl"), { pauseClock: true, ...options });
  await openMap(browser.page, gridMap(MAP, 1, 1, transform), query);
  return browser.page;
}

async function ctrlWheel(page: Page, deltaY: number, key: "Control" | "Meta" = "Control") {
  await page.mouse.move(400, 300);
  await page.keyboard.down(key);
  await page.mouse.wheel(0, deltaY);
  await page.keyboard.up(key);
}

const matrixOf = (text: string) => text.slice("matrix(".length, -1).split(",").map(Number);

describe("the canvas in Chromium", () => {
  it("Ctrl + wheel zooms about the pointer on other systems, at once, and stores at the pinch end", async () => {
    const page = await start();
    await ctrlWheel(page, -10);
    // Offset 1.5 × (1 + 0.1) = 1.65 → zoom 0.25 + 1.65 / 2 = 1.075; the point under (400, 300) stays.
    expect(await shownTransform(page)).toBe("matrix(1.075, 0, 0, 1.075, -30, -22.5)");
    expect(await storedTransform(page, MAP)).toBe(IDENTITY);
    await page.clock.runFor(140);
    expect(await storedTransform(page, MAP)).toBe("matrix(1.075, 0, 0, 1.075, -30, -22.5)");
    // A Meta-wheel is a pinch too, and the next pinch starts from the zoom shown.
    await ctrlWheel(page, -10, "Meta");
    const zoom = 0.25 + (2 * (1.075 - 0.25) * 1.1) / 2;
    const expected = [zoom, 0, 0, zoom, -30 + 430 * (1 - zoom / 1.075), -22.5 + 322.5 * (1 - zoom / 1.075)];
    matrixOf(await shownTransform(page)).forEach((value, i) => expect(value).toBeCloseTo(expected[i]!, 6));
  });

  it("Ctrl + wheel on Windows zooms by 0.95 for Δy 100, 5 ms later in an animation frame", async () => {
    const page = await start({ platform: "Win32" });
    await ctrlWheel(page, 100);
    expect(await shownTransform(page)).toBe(IDENTITY);
    await page.clock.runFor(5);
    await page.clock.runFor(20);
    expect(await shownTransform(page)).toBe("matrix(0.95, 0, 0, 0.95, 20, 15)");
    await page.clock.runFor(140);
    expect(await storedTransform(page, MAP)).toBe("matrix(0.95, 0, 0, 0.95, 20, 15)");
  });

  it("a plain wheel pans, and Shift + wheel pans along the horizontal axis only", async () => {
    const page = await start({}, "matrix(2, 0, 0, 2, 10, 20)");
    await page.mouse.move(400, 300);
    await page.mouse.wheel(30, 40);
    expect(await shownTransform(page)).toBe("matrix(2, 0, 0, 2, -20, -20)");
    await page.clock.runFor(140);
    await page.keyboard.down("Shift");
    await page.mouse.wheel(0, 100);
    await page.keyboard.up("Shift");
    expect(await shownTransform(page)).toBe("matrix(2, 0, 0, 2, -120, -20)");
    await page.clock.runFor(140);
    expect(await storedTransform(page, MAP)).toBe("matrix(2, 0, 0, 2, -120, -20)");
  });

  it("space + drag pans by the pointer's movement and stores at the drag end; a drag without space does not pan", async () => {
    const page = await start({}, "matrix(1, 0, 0, 1, 5, 5)");
    await page.mouse.move(500, 500);
    await page.mouse.down();
    await page.mouse.move(600, 550, { steps: 5 });
    await page.mouse.up();
    expect(await shownTransform(page)).toBe("matrix(1, 0, 0, 1, 5, 5)");
    await page.mouse.move(500, 500);
    await page.keyboard.down("Space");
    expect(await page.evaluate(() => document.getElementById("selecto-selectable")!.style.cursor)).toBe("grab");
    await page.mouse.down();
    await page.mouse.move(600, 550, { steps: 5 });
    expect(await page.evaluate(() => document.getElementById("selecto-selectable")!.style.cursor)).toBe("grabbing");
    expect(await shownTransform(page)).toBe("matrix(1, 0, 0, 1, 105, 55)");
    expect(await storedTransform(page, MAP)).toBe("matrix(1, 0, 0, 1, 5, 5)");
    await page.mouse.up();
    expect(await storedTransform(page, MAP)).toBe("matrix(1, 0, 0, 1, 105, 55)");
    await page.keyboard.up("Space");
  });

  it("a map opened from a 'stack' link is centred on that point at zoom 2", async () => {
    const page = await start({}, IDENTITY, `?stack=${encodeURIComponent('{"x":100,"y":50}')}&inpreview=1`);
    await expect.poll(() => page.evaluate(() => location.search)).toBe("?inpreview=1");
    expect(await shownTransform(page)).toBe("matrix(2, 0, 0, 2, 300, 300)");
    expect(await storedTransform(page, MAP)).toBe("matrix(2, 0, 0, 2, 300, 300)");
  });

  it("a double-click on the background makes a note there; one on a note makes none", async () => {
    const page = await start({}, "matrix(2, 0, 0, 2, 0, 0)");
    await page.mouse.dblclick(700, 500);
    const notes = page.locator(".selectable-target.selectable");
    await expect.poll(() => notes.count()).toBe(2);
    const stacks = await page.evaluate((id) => window.__canvasPage.mapStore.currentMapContentStore[id]!.value.stacks.map((s) => s.position), MAP);
    expect(stacks.at(-1)).toEqual({ x: 338, y: 232 });
    // The new note opens in the editor; left empty, it goes when the edit ends. The editor
    // takes a timer turn to settle before a blur can end its edit.
    await page.locator(".note-editor").waitFor();
    await page.clock.runFor(10);
    await page.locator("#item_0_0").dblclick();
    const notesByStack = () => page.evaluate((id) => window.__canvasPage.mapStore.currentMapContentStore[id]!.value.stacks.map((s) => s.items.map((i) => i.itemId)), MAP);
    expect({ shown: await notes.count(), stored: await notesByStack() }).toEqual({ shown: 1, stored: [["item_0_0"]] });
  });

  it("far into empty space, the toast offers the way back 8 s after the measurement", async () => {
    const page = await start({}, IDENTITY, `?stack=${encodeURIComponent('{"x":30000,"y":0}')}`);
    const button = page.getByRole("button", { name: "Click here to Zoom to content!" });
    await page.clock.runFor(5000 + 3000 + 4999);
    expect(await button.count()).toBe(0);
    // The toast area shows a new toast on its next timer turn.
    await page.clock.runFor(2);
    await button.waitFor();
    // Clicking waits for the toast to stand still, which takes animation frames.
    await page.clock.resume();
    await button.click();
    expect(await shownTransform(page)).toBe("matrix(2, 0, 0, 2, 0, 0)");
    expect(await storedTransform(page, MAP)).toBe("matrix(2, 0, 0, 2, 0, 0)");
  });
});
