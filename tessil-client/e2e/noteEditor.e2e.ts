import type { Page } from "playwright-core";
import { afterEach, describe, expect, inject, it } from "vitest";
import type { Browser } from "./harness/browser";
import { openCanvasPage, openMap, placeholderNote, placeholderStack, type CanvasPageOptions } from "./support/canvasPage";
import type { MapData } from "../src/stores/types";

const MAP = "note-editor-e2e";

/*
 * World layout at zoom 1: stack_a (20, 20): a1, a2.  stack_b (400, 20): b1.
 * area_g (20, 400), 300 × 200, holding stack_g (40, 460): g1.
 */
const map = (): MapData =>
  ({
    mapId: MAP,
    name: MAP,
    stacks: [
      placeholderStack("stack_a", 20, 20, ["a1", "a2"].map(placeholderNote)),
      placeholderStack("stack_b", 400, 20, [placeholderNote("b1")]),
      placeholderStack("stack_g", 40, 460, [placeholderNote("g1")], "area_g"),
    ],
    areas: [
      {
        areaId: "area_g",
        name: "AREA",
        position: { x: 20, y: 400 },
        size: { width: 300, height: 200 },
        encompassingStacks: ["stack_g"],
        isAreaAndStack: false,
        titleNote: null,
        connection: [],
        style: {},
        lastInteraction: new Date(0).toISOString(),
        delete: false,
      },
    ],
    previews: [],
    connections: [],
  }) as unknown as MapData;

let browser: Browser | undefined;
afterEach(async () => {
  await browser?.close();
  browser = undefined;
});

async function start(options: CanvasPageOptions = {}): Promise<Page> {
  browser = await openCanvasPage(inject("appUrl"), { viewport: { width: 1200, height: 900 }, ...options });
  await openMap(browser.page, map());
  await browser.page.locator("#a1").waitFor();
  return browser.page;
}

/** Each stack's notes as their plain texts; the area's size; the history's step count. */
const projection = (page: Page) =>
  page.evaluate((mapId) => {
    const hooks = window.__canvasPage;
    const content = hooks.mapStore.currentMapContentStore[mapId]!.value;
    const stacks = Object.fromEntries(content.stacks.map((stack) => [stack.stackId, stack.items.map((item) => item.content.textContent)]));
    return {
      stacks,
      steps: hooks.history.getManager().getHistory()?.steps.length ?? 0,
      editors: document.querySelectorAll("[contenteditable]").length,
    };
  }, MAP);

const noteDocument = (page: Page, stackId: string, index: number) =>
  page.evaluate(
    ([mapId, id, i]) => {
      const stack = window.__canvasPage.mapStore.currentMapContentStore[mapId as string]!.value.stacks.find((s) => s.stackId === id)!;
      return JSON.parse(JSON.stringify(stack.items[i as number]!.content.slateContent));
    },
    [MAP, stackId, index] as const,
  );

const undo = (page: Page) => page.evaluate(() => window.__canvasPage.history.undo());

async function openNote(page: Page, id: string) {
  await page.locator(`#${id} .slate-view`).dblclick();
  await page.locator(`#${id} [contenteditable]`).waitFor();
}

/** Puts the caret at the end of the open note's text. */
const toEnd = (page: Page) => page.keyboard.press("Control+End");

const clickCanvas = (page: Page) => page.mouse.click(900, 700);

describe("the note editor in Chromium", () => {
  it("a double-click opens one editor; typing and a click elsewhere save one step that undo takes back", async () => {
    const page = await start();
    await openNote(page, "a1");
    expect((await projection(page)).editors).toBe(1);
    await toEnd(page);
    await page.keyboard.type(" more");
    await clickCanvas(page);
    expect(await projection(page)).toMatchObject({ stacks: { stack_a: ["a1 more", "a2"] }, steps: 1, editors: 0 });
    await undo(page);
    expect((await projection(page)).stacks.stack_a).toEqual(["a1", "a2"]);
  });

  it("opening and leaving a note unchanged adds no step and no pending change, also inside an area", async () => {
    const page = await start();
    for (const id of ["a1", "g1"]) {
      await openNote(page, id);
      await page.keyboard.press("Escape");
    }
    const pending = await page.evaluate((mapId) => JSON.parse(JSON.stringify(window.__canvasPage.getPendingChanges(mapId))), MAP);
    expect({ steps: (await projection(page)).steps, pending: Object.values(pending).flatMap((kind) => Object.keys(kind as object)) }).toEqual({ steps: 0, pending: [] });
  });

  it("Ctrl+B, Ctrl+I and Ctrl+U mark the selection; Ctrl+Shift+B does not; Escape keeps the change", async () => {
    const page = await start();
    await openNote(page, "a1");
    await page.keyboard.press("Control+a");
    for (const key of ["Control+b", "Control+i", "Control+u", "Control+Shift+b"]) await page.keyboard.press(key);
    await page.keyboard.press("Escape");
    expect(await noteDocument(page, "stack_a", 0)).toEqual([
      { type: "Paragraph", children: [{ text: "a1", isBold: true, isItalic: true, isUnderlined: true }] },
    ]);
    expect((await projection(page)).editors).toBe(0);
  });

  it("emptying a note removes it with its stack; one undo brings it back", async () => {
    const page = await start();
    await openNote(page, "b1");
    await page.keyboard.press("Control+a");
    await page.keyboard.press("Backspace");
    await clickCanvas(page);
    expect((await projection(page)).stacks).not.toHaveProperty("stack_b");
    await undo(page);
    expect((await projection(page)).stacks.stack_b).toEqual(["b1"]);
  });

  it("Ctrl+Z undoes inside the editor, Ctrl+Y and Ctrl+Shift+Z redo", async () => {
    const page = await start();
    await openNote(page, "a1");
    await toEnd(page);
    await page.keyboard.type("x");
    const text = () => page.locator("#a1 [contenteditable]").innerText();
    await page.keyboard.press("Control+z");
    expect(await text()).toBe("a1");
    await page.keyboard.press("Control+y");
    expect(await text()).toBe("a1x");
    await page.keyboard.press("Control+z");
    await page.keyboard.press("Control+Shift+z");
    expect(await text()).toBe("a1x");
  });
});
