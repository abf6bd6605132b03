import type { Page } from "playwright-core";
import { afterEach, describe, expect, inject, it } from "vitest";
import type { Browser } from "./harness/browser";
import { openCanvasPage, openMap, placeholderNote, placeholderStack } from "./support/canvasPage";
import { openServiceMap } from "./support/serviceMap";
import { asStored, connection, end } from "../src/test/mapFixture";
import type { MapData, Style } from "../src/stores/types";

const MAP = "resize-e2e";

const styled = (itemId: string, style: Style, extra: object = {}) => ({ ...placeholderNote(itemId), ...extra, style: { customWidth: 150, ...style } });
const image = (itemId: string) => ({
  ...placeholderNote(itemId),
  type: "Image",
  style: { customWidth: 200, height: 100 },
  content: { slateContent: null, textContent: "_IMAGE", imageUrl: "" },
});

/*
 * World layout: stack_a (20, 80): a1, a2.  stack_b (450, 20): task b1, linked to a1.
 * stack_f (20, 300): f1 at font size 40.  stack_i (450, 300): image i1.
 * stack_l (800, 20): link button l1.
 * stack_a sits below the map's back button (fixed at the window's top left), so a1's right edge
 * stays clear of it even when a1 is narrowed to its minimum.
 */
const map = (CanvasTransform?: string): MapData =>
  ({
    mapId: MAP,
    name: MAP,
    ...(CanvasTransform ? { canvas: { CanvasTransform } } : {}),
    stacks: [
      placeholderStack("stack_a", 20, 80, [styled("a1", {}, { connections: ["c_ab"] }), styled("a2", {})]),
      placeholderStack("stack_b", 450, 20, [styled("b1", { isTask: true }, { connections: ["c_ab"] })]),
      placeholderStack("stack_f", 20, 300, [styled("f1", { fontSize: 40, customWidth: 100 })]),
      placeholderStack("stack_i", 450, 300, [image("i1")]),
      placeholderStack("stack_l", 800, 20, [styled("l1", {}, { type: "Button" })]),
    ],
    areas: [],
    previews: [],
    connections: [asStored(connection("c_ab", end("a1", "stack_a"), end("b1", "stack_b")))],
  }) as unknown as MapData;

let browser: Browser | undefined;
afterEach(async () => {
  await browser?.close();
  browser = undefined;
});

async function start(CanvasTransform?: string): Promise<Page> {
  browser = await openCanvasPage(inject("appUrl"), { viewport: { width: 1400, height: 1000 } });
  await openMap(browser.page, map(CanvasTransform));
  await browser.page.locator("#a1").waitFor();
  return browser.page;
}

async function click(page: Page, id: string, modifier?: "Control") {
  const box = (await page.locator(`#${id}`).boundingBox())!;
  if (modifier) await page.keyboard.down(modifier);
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  if (modifier) await page.keyboard.up(modifier);
}

type Edge = "right" | "left" | "bottom" | "bottomRight";

/**
 * Presses the resize handle on an item's edge, moves it by (dx, dy) screen px in steps, runs
 * `during` while the button is still down, and releases.
 */
async function resize<T>(page: Page, id: string, edge: Edge, dx: number, dy: number, during?: () => Promise<T>): Promise<T | undefined> {
  const box = (await page.locator(`[data-resizable="${id}"]`).boundingBox())!;
  const x = edge === "left" ? box.x + 1 : edge === "bottom" ? box.x + box.width / 2 : box.x + box.width - 1;
  const y = edge === "bottom" || edge === "bottomRight" ? box.y + box.height - 1 : box.y + box.height / 2;
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.move(x + dx, y + dy, { steps: 5 });
  const seen = await during?.();
  await page.mouse.up();
  return seen;
}

/** The items' drawn resizer sizes (world px) and stored widths, heights and wrap flags. */
const sizes = (page: Page, ids: string[]) =>
  page.evaluate(
    ([mapId, list]) => {
      const content = window.__canvasPage.mapStore.getMapContent(mapId)!;
      const items = [...content.stacks.flatMap((s) => s.items), ...content.areas.flatMap((a) => (a.titleNote ? [a.titleNote] : []))];
      return Object.fromEntries(
        list.map((id) => {
          const element = document.querySelector<HTMLElement>(`[data-resizable="${id}"]`)!;
          const style = items.find((i) => i.itemId === id)!.style;
          return [id, { drawn: [element.offsetWidth, element.offsetHeight], stored: [style?.customWidth ?? null, style?.height ?? null, style?.wrap ?? null] }];
        }),
      );
    },
    [MAP, ids] as const,
  );

const steps = (page: Page) => page.evaluate(() => window.__canvasPage.history.getManager().getHistory()?.steps.length ?? 0);
/** The open map's content as stored: unchanged while a gesture writes only to the page. */
const pending = (page: Page) => page.evaluate((mapId) => JSON.stringify(window.__canvasPage.mapStore.getMapContent(mapId)), MAP);
const undo = (page: Page) => page.evaluate(() => window.__canvasPage.history.undo());
const selected = (page: Page) => page.evaluate(() => [...document.querySelectorAll("[aria-selected=true]")].map((element) => element.id).sort());

/** Where the connection's drawn line ends, in window px, rounded. */
const lineEnds = (page: Page) =>
  page.evaluate(() => {
    const path = document.querySelector<SVGPathElement>("[data-connection-id] path")!;
    const ctm = path.getScreenCTM()!;
    const at = (length: number) => path.getPointAtLength(length).matrixTransform(ctm);
    const [a, b] = [at(0), at(path.getTotalLength())];
    return [Math.round(a.x), Math.round(a.y), Math.round(b.x), Math.round(b.y)];
  });

describe("resizing items", () => {
  it("carries the resizer's attributes and limits", async () => {
    const page = await start();
    const attributes = await page.evaluate(() =>
      ["a1", "b1", "f1", "i1", "l1"].map((id) => {
        const element = document.querySelector<HTMLElement>(`[data-resizable="${id}"]`)!;
        return [element.className.includes("resizable"), element.dataset.minwidth, element.dataset.elementType, getComputedStyle(element).maxWidth];
      }),
    );
    expect(attributes).toEqual([
      [true, "32", "Note", "1000px"],
      [true, "120", "Note", "1000px"],
      [true, "60", "Note", "1000px"],
      [true, "32", "Image", "1000px"],
      [true, "32", "Note", "1000px"],
    ]);
  });

  it("widens every selected note together without a store write, then records one step that one undo takes back", async () => {
    const page = await start();
    await click(page, "a1");
    await click(page, "a2", "Control");
    await click(page, "b1", "Control");
    const [before, stepsBefore, pendingBefore, linesBefore] = [await sizes(page, ["a1", "a2", "b1"]), await steps(page), await pending(page), await lineEnds(page)];
    const during = await resize(page, "a1", "right", 50, 0, async () => [await sizes(page, ["a1", "a2", "b1"]), await steps(page), await pending(page), await lineEnds(page)] as const);
    const after = await sizes(page, ["a1", "a2", "b1"]);
    const stepsAfter = await steps(page);
    await undo(page);
    const undone = await sizes(page, ["a1", "a2", "b1"]);

    expect(before.a1!.drawn[0]).toBe(150);
    expect(during![0]).toMatchObject({ a1: { drawn: [200, expect.any(Number)], stored: [150, null, null] }, a2: { drawn: [200, expect.any(Number)] }, b1: { drawn: [200, expect.any(Number)] } });
    expect([during![1], during![2]]).toEqual([stepsBefore, pendingBefore]);
    expect(during![3]).not.toEqual(linesBefore);
    expect([after.a1!.stored, after.a2!.stored, after.b1!.stored, stepsAfter]).toEqual([[200, null, false], [200, null, false], [200, null, false], stepsBefore + 1]);
    expect([undone.a1!.stored[0], undone.a2!.stored[0], undone.b1!.stored[0], undone.a1!.drawn[0], undone.b1!.drawn[0]]).toEqual([150, 150, 150, 150, 150]);
  });

  it("holds followers at their own minimum and at the maximum width", async () => {
    const page = await start();
    await click(page, "a1");
    await click(page, "b1", "Control");
    await resize(page, "a1", "right", -100, 0);
    const narrowed = await sizes(page, ["a1", "b1"]);
    await resize(page, "a1", "right", 900, 0);
    const widened = await sizes(page, ["a1", "b1"]);
    expect([narrowed.a1!.stored[0], narrowed.b1!.stored[0], widened.a1!.stored[0], widened.b1!.stored[0]]).toEqual([50, 120, 950, 1000]);
  });

  it("at zoom 2 changes the width by half the pointer's travel; an unselected note is selected alone", async () => {
    const page = await start("matrix(2, 0, 0, 2, 0, 0)");
    await click(page, "a2");
    await resize(page, "a1", "right", 100, 0);
    const after = await sizes(page, ["a1", "a2"]);
    expect([after.a1!.stored[0], after.a2!.stored[0], await selected(page)]).toEqual([200, 150, ["a1"]]);
  });

  it("records nothing for a press and release that changes no size", async () => {
    const page = await start();
    await click(page, "a1");
    const stepsBefore = await steps(page);
    await resize(page, "a1", "right", 0, 0);
    expect([await steps(page), (await sizes(page, ["a1"])).a1!.stored]).toEqual([stepsBefore, [150, null, null]]);
  });

  it("keeps an image's aspect ratio, changes a link button's width only, and stops at the minimum sizes", async () => {
    const page = await start();
    await resize(page, "i1", "right", 100, 0);
    const img = (await sizes(page, ["i1"])).i1!;
    await resize(page, "l1", "right", 30, 40);
    const link = (await sizes(page, ["l1"])).l1!;
    await resize(page, "f1", "right", -200, 0);
    const big = (await sizes(page, ["f1"])).f1!;
    await resize(page, "b1", "right", -200, 0);
    const task = (await sizes(page, ["b1"])).b1!;
    await resize(page, "i1", "bottom", 0, -500);
    const low = (await sizes(page, ["i1"])).i1!;
    expect([img.stored, link.stored, big.stored[0], task.stored[0], low.drawn[1]]).toEqual([[300, 150, false], [180, null, false], 60, 120, 32]);
  });
});

describe("arranging from the keyboard in the app", () => {
  /* stack_a (60, 60): item_a1, item_a2.  stack_b (500, 60): item_b1. */
  const SERVICE_MAP = {
    name: "keys",
    stacks: [placeholderStack("stack_a", 60, 60, [placeholderNote("item_a1"), placeholderNote("item_a2")]), placeholderStack("stack_b", 500, 60, [placeholderNote("item_b1")])],
    areas: [],
    previews: [],
    connections: [],
  };

  /** The drawn stacks' notes in order, by stack. */
  const order = (page: Page) =>
    page.evaluate(() =>
      Object.fromEntries(
        [...document.querySelectorAll<HTMLElement>("[data-parentid]")].reduce((stacks, note) => {
          const parent = note.dataset.parentid!;
          stacks.set(parent, [...(stacks.get(parent) ?? []), note.id]);
          return stacks;
        }, new Map<string, string[]>()),
      ),
    );

  it("moves a note within its stack, walks the selection, and stacks notes together as one undo step", async () => {
    const opened = await openServiceMap({ appUrl: inject("appUrl"), serviceUrl: inject("serviceUrl"), map: SERVICE_MAP, shown: "#item_b1", viewport: { width: 1200, height: 800 } });
    browser = opened.browser;
    const { page } = opened;
    await click(page, "item_a2");
    await page.keyboard.press("Control+ArrowUp");
    const moved = await order(page);
    await page.keyboard.press("Shift+ArrowDown");
    const grown = await selected(page);
    await page.keyboard.press("Shift+ArrowUp");
    const shrunk = await selected(page);
    await click(page, "item_b1", "Control");
    await page.keyboard.press("Control+Alt+KeyS");
    await page.locator("#item_b1[data-parentid=stack_a]").waitFor();
    const stacked = await order(page);
    await page.keyboard.press("Control+KeyZ");
    await page.locator("#item_b1[data-parentid=stack_b]").waitFor();
    expect([moved, grown, shrunk, stacked, await order(page)]).toEqual([
      { stack_a: ["item_a2", "item_a1"], stack_b: ["item_b1"] },
      ["item_a1", "item_a2"],
      ["item_a2"],
      { stack_a: ["item_b1", "item_a2", "item_a1"] },
      { stack_a: ["item_a2", "item_a1"], stack_b: ["item_b1"] },
    ]);
  });
});
