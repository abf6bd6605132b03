import type { Page } from "playwright-core";
import { afterEach, describe, expect, inject, it } from "vitest";
import type { Browser } from "./harness/browser";
import { gridMap, openCanvasPage, openMap } from "./support/canvasPage";

const MAP = "context-menu-e2e";
const FIRST_ROWS = ["Add Area", "Add Template", "Add Preview", "Add Button", "Add Command Input", "Open menu"];

let browser: Browser | undefined;
afterEach(async () => {
  await browser?.close();
  browser = undefined;
});

/** The canvas page with four stacks in its top left corner; (700, 500) is empty canvas. */
async function start(): Promise<Page> {
  browser = await openCanvasPage(inject("appUrl"));
  await openMap(browser.page, gridMap(MAP, 4, 1));
  return browser.page;
}

const menu = (page: Page) => page.locator('[data-context-menu="nothingSelected"]');
const context = (page: Page) => page.evaluate(() => window.__canvasPage.contextMenuStore.context ?? null);
const focusedText = (page: Page) => page.evaluate(() => document.activeElement?.textContent ?? null);

async function openAt(page: Page, x: number, y: number) {
  // The map page records the pointer as it moves; the test page leaves that to the test.
  await page.evaluate(([px, py]) => void (window.__canvasPage.generalStore.mousePosition = { mouse: { x: px!, y: py! } }), [x, y]);
  await page.mouse.click(x, y, { button: "right" });
  await menu(page).locator("#context-menu").waitFor();
  // Sizes settle once the menu's font has loaded.
  await page.evaluate(async () => void (await document.fonts.ready));
}

describe("the canvas context menu in Chromium", () => {
  it("opens at the pointer, walks its rows with the arrows and closes on Escape", async () => {
    const page = await start();
    await openAt(page, 700, 500);
    const box = await menu(page).boundingBox();
    expect([box?.x, box?.y]).toEqual([700, 500]);
    expect(await menu(page).getByRole("menuitem").allTextContents()).toEqual(FIRST_ROWS);

    // A press on the menu's background hands it the keys.
    await page.mouse.click(box!.x + 2, box!.y + 2);
    const walked: (string | null)[] = [];
    for (const key of ["ArrowDown", "ArrowDown", "ArrowUp", "ArrowUp", "ArrowUp"]) {
      await page.keyboard.press(key);
      walked.push(await focusedText(page));
    }
    expect(walked).toEqual(["Add Area", "Add Template", "Add Area", "Open menu", "Add Command Input"]);
    await page.keyboard.press("Escape");
    await menu(page).waitFor({ state: "detached" });
    expect(await context(page)).toBeNull();
  });

  it("a press on the canvas only closes the menu and starts no band", async () => {
    const page = await start();
    await openAt(page, 700, 500);
    // A drag across the notes would band-select them were the canvas taking the press.
    await page.mouse.move(650, 450);
    await page.mouse.down();
    await page.mouse.move(20, 20, { steps: 5 });
    await page.mouse.up();
    await menu(page).waitFor({ state: "detached" });
    const selected = await page.evaluate(() => document.querySelectorAll("[aria-selected=true]").length);
    expect([await context(page), selected]).toEqual([null, 0]);
  });

  it("adds a link button from a copied address, and refuses an empty clipboard", async () => {
    const page = await start();
    const stacks = () => page.evaluate((id) => window.__canvasPage.mapStore.currentMapContentStore[id]!.value.stacks.map((s) => s.items.map((i) => i.type)), MAP);
    await page.evaluate(() => void (window.__TESSIL_BROWSER_HOST__!.clipboard = null));
    await openAt(page, 700, 500);
    await menu(page).getByRole("menuitem", { name: "Add Button" }).click();
    await page.getByText("Error reading items from your clipboard").waitFor();
    expect(await context(page)).toBe("nothingSelected");

    await page.evaluate(() => void (window.__TESSIL_BROWSER_HOST__!.clipboard = "  https://example.com/docs  "));
    await menu(page).getByRole("menuitem", { name: "Add Button" }).click();
    await menu(page).waitFor({ state: "detached" });
    expect((await stacks()).at(-1)).toEqual(["Button"]);
    const button = await page.evaluate((id) => {
      const stack = window.__canvasPage.mapStore.currentMapContentStore[id]!.value.stacks.at(-1)!;
      return { url: (stack.items[0]!.content?.slateContent?.[0] as { url?: string }).url, count: window.__canvasPage.mapStore.currentMapContentStore[id]!.value.stacks.length };
    }, MAP);
    expect(button).toEqual({ url: "https://example.com/docs", count: 5 });
  });

  it("opens the second menu beside the first, walks it and opens the full-text search", async () => {
    const page = await start();
    await openAt(page, 300, 500);
    await menu(page).getByRole("menuitem", { name: "Open menu" }).click();
    const second = page.locator('[data-context-menu="openMenu"]');
    await second.locator('[role="menuitem-extra"]').first().waitFor();
    await page.waitForFunction(() => document.activeElement?.getAttribute("role") === "menuitem-extra");
    expect(await second.locator('[role="menuitem-extra"]').allTextContents()).toEqual([
      "Map Folder Search",
      "Styles and theme overview",
      "Map Text Search",
      "Find in this map",
      "Shortcut overview",
    ]);
    const [row, first] = [await menu(page).getByRole("menuitem", { name: "Open menu" }).boundingBox(), await second.boundingBox()];
    expect(first!.x).toBeCloseTo(row!.x + row!.width + 3, 0);

    // Escape closes the second menu only; the first then keeps its own keys again.
    await page.keyboard.press("Escape");
    await second.waitFor({ state: "detached" });
    expect(await context(page)).toBe("nothingSelected");

    await menu(page).getByRole("menuitem", { name: "Open menu" }).click();
    await page.waitForFunction(() => document.activeElement?.textContent === "Map Folder Search");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Enter");
    await menu(page).waitFor({ state: "detached" });
    expect(await second.count()).toBe(0);
    expect(await page.evaluate(() => window.__canvasPage.dashboardStore.textSearchModal)).toBe(true);
    expect(await context(page)).toBeNull();
  });

  it("with the second menu open, the first outside press closes it and the next one the first", async () => {
    const page = await start();
    await openAt(page, 300, 500);
    await menu(page).getByRole("menuitem", { name: "Open menu" }).click();
    const second = page.locator('[data-context-menu="openMenu"]');
    await second.waitFor();
    await page.mouse.click(900, 100);
    await second.waitFor({ state: "detached" });
    expect(await context(page)).toBe("nothingSelected");
    await page.mouse.click(900, 100);
    await menu(page).waitFor({ state: "detached" });
    expect(await context(page)).toBeNull();
  });
});
