import type { Page } from "playwright-core";
import { afterEach, describe, expect, inject, it } from "vitest";
import type { Browser } from "./harness/browser";
import { placeholderNote, placeholderStack } from "./support/canvasPage";
import { openServiceMap } from "./support/serviceMap";

/* Two free stacks well right of the back button, so their pop-ups open on their left. */
const MAP = {
  name: "Anchored pop-ups",
  stacks: [placeholderStack("stack_a", 400, 150, [placeholderNote("item_a1"), placeholderNote("item_a2")]), placeholderStack("stack_b", 400, 450, [placeholderNote("item_b1")])],
  areas: [],
  previews: [],
  connections: [],
};

let browser: Browser | undefined;
afterEach(async () => {
  await browser?.close();
  browser = undefined;
});

/** A new user's map opened signed in, in the built app. */
async function openMap(): Promise<Page> {
  const opened = await openServiceMap({ appUrl: inject("appUrl"), serviceUrl: inject("serviceUrl"), map: MAP, shown: "#item_b1", viewport: { width: 1200, height: 800 } });
  browser = opened.browser;
  return opened.page;
}

async function click(page: Page, id: string) {
  const box = (await page.locator(`#${id}`).boundingBox())!;
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

/** What the user sees of a note's frame. */
const frame = (page: Page, id: string) =>
  page.evaluate((itemId) => {
    const style = getComputedStyle(document.querySelector(`#${itemId} #mainBorder`)!);
    return { background: style.backgroundColor, borderColor: style.borderTopColor, borderWidth: style.borderTopWidth };
  }, id);

const palette = (page: Page) => page.getByTestId("color-palette");
const focusedSlot = (page: Page) => page.evaluate(() => (document.activeElement as HTMLElement | null)?.dataset.slot);

describe("anchored pop-ups in the built app", () => {
  it("recolours a note from the keyboard beside it inside the canvas, and undo takes the colour back", async () => {
    const page = await openMap();
    await click(page, "item_a1");
    const before = await frame(page, "item_a1");
    await page.keyboard.press("Control+Alt+KeyF");
    await palette(page).waitFor();
    expect(await page.locator("#infiniteCanvas [data-testid=anchor-box][data-anchor-side=left]").count()).toBe(1);
    await expect.poll(() => focusedSlot(page)).toBe("0");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowRight");
    expect(await focusedSlot(page)).toBe("11");
    await page.keyboard.press("Enter");
    await palette(page).waitFor({ state: "detached" });
    await expect.poll(async () => (await frame(page, "item_a1")).background).toBe("rgb(215, 54, 55)");
    // The keys stayed in the palette: the canvas's arrows did not move the selection.
    expect(await page.locator("#item_a1[aria-selected=true]").count()).toBe(1);

    await page.keyboard.press("Control+KeyZ");
    await expect.poll(() => frame(page, "item_a1")).toEqual(before);
  });

  it("an empty slot edited in its picker colours the border with Done and stays in the palette", async () => {
    const page = await openMap();
    await click(page, "item_a2");
    await page.keyboard.press("Control+Alt+KeyB");
    await palette(page).waitFor();
    await page.locator('[data-slot="12"]').click();
    const hex = page.getByLabel("Slot 13 colour hex");
    await hex.fill("00ff00");
    await page.getByRole("button", { name: "Done" }).click();
    await palette(page).waitFor({ state: "detached" });
    await expect.poll(() => frame(page, "item_a2")).toMatchObject({ borderColor: "rgb(0, 255, 0)", borderWidth: "2px" });

    await click(page, "item_b1");
    await page.keyboard.press("Control+Alt+KeyT");
    await palette(page).waitFor();
    expect(await page.locator('[data-slot="12"]').getAttribute("data-color")).toBe("#00ff00");
    await page.keyboard.press("Escape");
    await palette(page).waitFor({ state: "detached" });
  });

  it("sets a border thickness from the keyboard; the shortcut pressed again closes the pop-up; undo restores", async () => {
    const page = await openMap();
    await click(page, "item_b1");
    await page.keyboard.press("Control+Alt+KeyO");
    const selector = page.locator("#Border-selector");
    await selector.waitFor();
    await page.keyboard.press("Control+Alt+KeyO");
    await selector.waitFor({ state: "detached" });

    await page.keyboard.press("Control+Alt+KeyO");
    await selector.waitFor();
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Enter");
    await selector.waitFor({ state: "detached" });
    await expect.poll(async () => (await frame(page, "item_b1")).borderWidth).toBe("3px");

    await page.keyboard.press("Control+KeyZ");
    await expect.poll(async () => (await frame(page, "item_b1")).borderWidth).toBe("0px");
  });
});
