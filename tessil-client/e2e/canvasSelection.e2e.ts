import type { Page } from "playwright-core";
import { afterEach, describe, expect, inject, it } from "vitest";
import type { Browser } from "./harness/browser";
import { withPageModule } from "./harness/modules";
import { placeholderStack } from "./support/canvasPage";
import * as mapFixture from "../src/test/mapFixture";
import { openServiceMap } from "./support/serviceMap";

/*
 * World layout at zoom 1 (the map has no stored viewport):
 *   stack_a (40, 100): item_a1 … item_a4, free, below the back button at the window's top left.
 *   area_x (400, 40) 400 × 300 holding stack_b (440, 100): item_b1, item_b2.
 *   area_y (100, 450) 320 × 150 holding stack_c (110, 460): item_c1.
 */
const note = (itemId: string) =>
  mapFixture.asStored({ ...mapFixture.note(itemId), style: {}, content: { slateContent: [{ type: "paragraph", children: [{ text: itemId }] }], textContent: itemId } });
const stack = (stackId: string, x: number, y: number, items: string[], area = "none") =>
  placeholderStack(stackId, x, y, items.map(note), area);
const area = (areaId: string, x: number, y: number, width: number, height: number, stacks: string[]) =>
  mapFixture.asStored({ ...mapFixture.area(areaId, { x, y, width, height, stacks }), isAreaAndStack: false });
const MAP = {
  name: "Selection",
  stacks: [
    stack("stack_a", 40, 100, ["item_a1", "item_a2", "item_a3", "item_a4"]),
    stack("stack_b", 440, 100, ["item_b1", "item_b2"], "area_x"),
    stack("stack_c", 110, 460, ["item_c1"], "area_y"),
  ],
  areas: [area("area_x", 400, 40, 400, 300, ["stack_b"]), area("area_y", 100, 450, 320, 150, ["stack_c"])],
  previews: [],
  connections: [],
};

let browser: Browser | undefined;
afterEach(async () => browser?.close());

/** A new user's map on the local service, opened in the built app (or the dev server). */
async function openMap(base: "appUrl" | "devUrl"): Promise<Page> {
  const opened = await openServiceMap({ appUrl: inject(base), serviceUrl: inject("serviceUrl"), map: MAP, shown: "#item_c1", viewport: { width: 1200, height: 800 } });
  browser = opened.browser;
  return opened.page;
}

const selected = (page: Page) =>
  page.evaluate(() => [...document.querySelectorAll("[aria-selected=true]")].map((element) => element.id).sort());

async function centre(page: Page, id: string): Promise<{ x: number; y: number }> {
  const box = (await page.locator(`#${id}`).boundingBox())!;
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

async function click(page: Page, id: string, modifiers: ("Shift" | "Control" | "Meta")[] = []) {
  const { x, y } = await centre(page, id);
  for (const key of modifiers) await page.keyboard.down(key);
  await page.mouse.click(x, y);
  for (const key of modifiers) await page.keyboard.up(key);
}

describe("selecting on the canvas in Chromium", () => {
  it("click, Ctrl-click, Shift ranges and Escape select as a user expects", async () => {
    const page = await openMap("appUrl");
    await click(page, "item_a1");
    expect(await selected(page)).toEqual(["item_a1"]);
    await click(page, "item_a3", ["Control"]);
    expect(await selected(page)).toEqual(["item_a1", "item_a3"]);
    await click(page, "item_a1", ["Control"]);
    expect(await selected(page)).toEqual(["item_a3"]);

    await page.keyboard.press("Escape");
    expect(await selected(page)).toEqual([]);
    await click(page, "item_a1", ["Shift"]);
    await click(page, "item_a4", ["Shift"]);
    expect(await selected(page)).toEqual(["item_a1", "item_a2", "item_a3", "item_a4"]);

    // a range that crosses area_x and the notes of its stack takes the notes, not the area
    await page.keyboard.press("Escape");
    await click(page, "item_a1", ["Shift"]);
    await click(page, "item_b2", ["Shift"]);
    const range = await selected(page);
    expect(range).toEqual(expect.arrayContaining(["item_a1", "item_b1", "item_b2"]));
    expect(range).not.toContain("area_x");

    // a click on a stack's body outside its notes clears the selection (its notes fill it
    // here, so the click is sent to the body itself)
    await page.locator("#stack_a > .stack").dispatchEvent("click");
    expect(await selected(page)).toEqual([]);
  });

  it("a band selects the notes it meets, and an area only once enclosed with 5 px to spare", async () => {
    const page = await openMap("appUrl");
    await click(page, "item_a2");
    // a press on a note starts no band: it drags the note (released on another note, so the
    // map stays as it is), which selects that note alone
    const a1 = await centre(page, "item_a1");
    const a4 = await centre(page, "item_a4");
    await page.mouse.move(a1.x, a1.y);
    await page.mouse.down();
    await page.mouse.move(a4.x, a4.y, { steps: 5 });
    expect(await page.locator(".selecto-Default").isVisible()).toBe(false);
    await page.mouse.up();
    expect(await selected(page)).toEqual(["item_a1"]);

    await page.mouse.move(60, 430);
    await page.mouse.down();
    await page.mouse.move(250, 620, { steps: 8 });
    expect(await page.locator(".selecto-Default").isVisible()).toBe(true);
    expect(await selected(page)).toEqual(["item_c1"]);
    await page.mouse.move(424, 604, { steps: 4 });
    expect(await selected(page)).toEqual(["item_c1"]);
    await page.mouse.move(426, 606, { steps: 2 });
    expect(await selected(page)).toEqual(["area_y", "item_c1"]);
    await page.mouse.up();
    expect(await selected(page)).toEqual(["area_y", "item_c1"]);
  });

  it("ArrowDown and ArrowUp walk a stack and wrap at its ends", async () => {
    const page = await openMap("appUrl");
    await click(page, "item_a4");
    await page.keyboard.press("ArrowDown");
    expect(await selected(page)).toEqual(["item_a1"]);
    await page.keyboard.press("ArrowUp");
    expect(await selected(page)).toEqual(["item_a4"]);
    await page.keyboard.press("ArrowUp");
    expect(await selected(page)).toEqual(["item_a3"]);
  });

  it("in area-creation mode a band with Alt selects free notes wholly inside and leaves the mode", async () => {
    const page = await openMap("appUrl");
    await page.keyboard.press("Control+Shift+KeyA");
    const a1 = (await page.locator("#item_a1").boundingBox())!;
    const a2 = (await page.locator("#item_a2").boundingBox())!;
    const b1 = (await page.locator("#item_b1").boundingBox())!;
    // from the stack's padding: no start checks in this mode; item_b1 lies in an area and is left alone
    await page.mouse.move(a1.x - 4, a1.y - 4);
    await page.mouse.down();
    await page.mouse.move(b1.x + b1.width + 8, a2.y + a2.height / 2, { steps: 6 });
    expect(await page.locator(".selecto-Area").isVisible()).toBe(true);
    expect(await selected(page)).toEqual(["item_a1"]);
    await page.keyboard.down("Alt");
    await page.mouse.up();
    await page.keyboard.up("Alt");
    expect(await page.locator(".selecto-Default").count()).toBe(1);
  });

  it("Backspace in a text field edits the text; on the canvas it deletes the selection, and undo brings it back", async () => {
    const page = await openMap("devUrl");
    await click(page, "item_a2");
    await page.evaluate(() => {
      const field = document.createElement("input");
      field.id = "field";
      field.value = "abc";
      field.style.cssText = "position:fixed; right:10px; bottom:10px; z-index:10";
      document.body.append(field);
      field.focus();
    });
    await page.keyboard.press("Backspace");
    expect(await page.locator("#field").inputValue()).toBe("ab");
    expect(await page.locator("#item_a2").count()).toBe(1);

    await page.evaluate(() => (document.activeElement as HTMLElement).blur());
    await page.keyboard.press("Backspace");
    await page.locator("#item_a2").waitFor({ state: "detached" });
    expect(await page.locator("#stack_a [aria-selected]").count()).toBe(3);

    await withPageModule(page, "/src/CoreComponents/CMS/actionManager.ts", (m: typeof import("../src/CoreComponents/CMS/actionManager")) =>
      m.actionManager.undo(),
    );
    await page.locator("#item_a2").waitFor();
    expect(await page.locator("#stack_a [aria-selected]").count()).toBe(4);
  });
});
