import type { Page } from "playwright-core";
import { afterEach, describe, expect, inject, it } from "vitest";
import type { Browser } from "./harness/browser";
import { openCanvasPage, openMap, placeholderNote, placeholderStack } from "./support/canvasPage";
import type { MapData } from "../src/stores/types";
import { area, asStored, preview } from "../src/test/mapFixture";
import { openServiceMap } from "./support/serviceMap";

const MAP = "drag-e2e";

const stack = (stackId: string, x: number, y: number, items: string[], area = "none") =>
  placeholderStack(stackId, x, y, items.map(placeholderNote), area);

/*
 * World layout (a one-line note is 38 px tall, drawn from its stack's top-left corner):
 *   stack_a (20, 20): a1 … a4.   stack_b (200, 20): b1, b2.
 *   area_x (20, 200) 300 × 150, a 1 px border, holding stack_c (40, 220): c1.
 *   preview_p (350, 200) 120 × 80.
 */
const map = (CanvasTransform: string): MapData =>
  ({
    mapId: MAP,
    name: MAP,
    canvas: { CanvasTransform },
    stacks: [
      stack("stack_a", 20, 20, ["a1", "a2", "a3", "a4"]),
      stack("stack_b", 200, 20, ["b1", "b2"]),
      stack("stack_c", 40, 220, ["c1"], "area_x"),
    ],
    areas: [asStored({ ...area("area_x", { x: 20, y: 200, width: 300, height: 150, stacks: ["stack_c"] }), isAreaAndStack: false })],
    previews: [
      asStored({
        ...preview("preview_p", 350, 200),
        content: { type: "Web Page", link: "http://127.0.0.1/", title: "p" },
        size: { width: 120, height: 80 },
      }),
    ],
    connections: [],
  }) as unknown as MapData;

let browser: Browser | undefined;
afterEach(async () => {
  await browser?.close();
  browser = undefined;
});

async function start(zoom = 1): Promise<Page> {
  browser = await openCanvasPage(inject("appUrl"));
  await openMap(browser.page, map(`matrix(${zoom}, 0, 0, ${zoom}, 0, 0)`));
  await browser.page.locator("#a1").waitFor();
  return browser.page;
}

async function centre(page: Page, id: string) {
  const box = (await page.locator(`#${id}`).boundingBox())!;
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

async function click(page: Page, id: string, modifier?: "Control" | "Shift") {
  const { x, y } = await centre(page, id);
  if (modifier) await page.keyboard.down(modifier);
  await page.mouse.click(x, y);
  if (modifier) await page.keyboard.up(modifier);
}

/** Presses on an element and moves the pointer by (dx, dy) without releasing. */
async function dragFrom(page: Page, id: string, dx: number, dy: number) {
  const from = await centre(page, id);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x + dx, from.y + dy, { steps: 8 });
}

interface StackView {
  id: string;
  x: number;
  y: number;
  items: string[];
}
const content = (page: Page) =>
  page.evaluate((id) => {
    const { stacks, areas, previews } = window.__canvasPage.mapStore.getMapContent(id)!;
    return {
      stacks: stacks.map((s): StackView => ({ id: s.stackId, x: s.position.x, y: s.position.y, items: s.items.map((i) => i.itemId) })),
      areas: areas.map((a) => ({ id: a.areaId, x: a.position.x, y: a.position.y })),
      previews: previews!.map((p) => ({ id: p.previewId, x: p.position.x, y: p.position.y })),
    };
  }, MAP);

const steps = (page: Page) => page.evaluate((id) => window.__canvasPage.history.getManager().getHistory(id)!.steps.length, MAP);
const undo = (page: Page) => page.evaluate(() => window.__canvasPage.history.undo());
const redo = (page: Page) => page.evaluate(() => window.__canvasPage.history.redo());
const settled = (page: Page) => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

const clones = (page: Page) =>
  page.evaluate(() =>
    [...document.querySelectorAll<HTMLElement>(".drag-clone")].map((clone) => ({
      text: clone.textContent,
      // the element it was appended to: named by its id, else by its first child's
      holder: clone.parentElement!.id || clone.parentElement!.dataset.drag || clone.parentElement!.firstElementChild!.id,
      opacity: clone.style.opacity,
      zIndex: clone.style.zIndex,
      transform: clone.style.transform,
      pointerEvents: getComputedStyle(clone).pointerEvents,
    })),
  );

const boxes = (page: Page, ids: string[]) => Promise.all(ids.map((id) => page.locator(`#${id}`).boundingBox()));

describe("dragging map content in Chromium", () => {
  it("shows see-through copies of the whole selection that follow the pointer at the zoom; a 200 px drop at zoom 2 moves everything 100 px as one undo step", async () => {
    const page = await start(2);
    await click(page, "b1");
    await click(page, "b2", "Control");
    await click(page, "a1", "Control");
    // the area's body below its stack
    await page.keyboard.down("Control");
    await page.mouse.click(300, 600);
    await page.keyboard.up("Control");
    await click(page, "preview_p", "Control");
    const selected = ["a1", "b1", "b2", "area_x", "stack_c", "preview_p"];
    const before = await boxes(page, selected);
    const history = await steps(page);
    expect(await page.locator("#drag-layer").isVisible()).toBe(false);
    // the right part of where b1's copy will be drawn, beyond its stack's right edge
    const b1 = (await page.locator("#b1").boundingBox())!;
    const stackBox = (await page.locator("#stack_b").boundingBox())!;
    const stackRight = stackBox.x + stackBox.width;
    const copyArea = { x: stackRight + 10, y: b1.y, width: b1.x + 200 + b1.width - stackRight - 20, height: b1.height };
    const empty = await page.screenshot({ clip: copyArea });

    await dragFrom(page, "b1", 200, 0);
    expect((await page.screenshot({ clip: copyArea })).equals(empty)).toBe(false);
    const shown = await clones(page);
    // In page order: each note's copy in the note's wrapper, the preview's window and the
    // area's beside them, and a copy of the area's stack beside that stack, in the content layer.
    expect(shown.map((c) => [c.text, c.holder, c.zIndex])).toEqual([
      ["a1", "a1", "10"],
      ["b1", "b1", "10"],
      ["b2", "b2", "10"],
      // the preview's window: its title, then its embedded page's fallback text and link
      ["pThis site does not allow access on iFrames (within other websites)http://127.0.0.1/", "preview_p", "100"],
      ["Title note", "area_x", ""],
      ["c1", "infiniteCanvas", ""],
    ]);
    expect(shown.every((c) => c.opacity === "0.6" && c.pointerEvents === "none")).toBe(true);
    // 200 window px at zoom 2.
    expect(shown.map((c) => c.transform)).toEqual([
      "translate(100px, 0px)",
      "translate(100px, 0px)",
      "translate(100px, 0px)",
      "translate(100px, 0px)",
      "translate(100px, 0px)",
      "translate(100px, 0px)",
    ]);
    expect(await boxes(page, selected)).toEqual(before);
    expect(await page.locator("#drag-layer").isVisible()).toBe(true);

    await page.mouse.up();
    expect(await clones(page)).toEqual([]);
    expect(await page.locator("#drag-layer").isVisible()).toBe(false);
    expect(await steps(page)).toBe(history + 1);
    const after = await content(page);
    expect(after.stacks.slice(0, 3)).toEqual([
      { id: "stack_a", x: 20, y: 20, items: ["a2", "a3", "a4"] },
      { id: "stack_b", x: 300, y: 20, items: ["b1", "b2"] },
      { id: "stack_c", x: 140, y: 220, items: ["c1"] },
    ]);
    // a1 was drawn at world (20, 20): its new stack stands 100 px to the right of it.
    expect(after.stacks[3]).toMatchObject({ x: 120, y: 20, items: ["a1"] });
    expect(after.areas).toEqual([{ id: "area_x", x: 120, y: 200 }]);
    expect(after.previews).toEqual([{ id: "preview_p", x: 450, y: 200 }]);

    await undo(page);
    expect(await content(page)).toEqual({
      stacks: [
        { id: "stack_a", x: 20, y: 20, items: ["a1", "a2", "a3", "a4"] },
        { id: "stack_b", x: 200, y: 20, items: ["b1", "b2"] },
        { id: "stack_c", x: 40, y: 220, items: ["c1"] },
      ],
      areas: [{ id: "area_x", x: 20, y: 200 }],
      previews: [{ id: "preview_p", x: 350, y: 200 }],
    });
  });

  it("with Alt held the drop copies: the originals stay, and one undo removes the copies", async () => {
    const page = await start();
    await click(page, "b1");
    await click(page, "b2", "Control");
    await page.keyboard.down("Alt");
    await dragFrom(page, "b1", 300, 250);
    await page.mouse.up();
    await page.keyboard.up("Alt");
    const after = await content(page);
    expect(after.stacks[1]).toEqual({ id: "stack_b", x: 200, y: 20, items: ["b1", "b2"] });
    expect(after.stacks).toHaveLength(4);
    expect(after.stacks[3]).toMatchObject({ x: 500, y: 270 });
    expect(after.stacks[3]!.items).toHaveLength(2);
    expect(after.stacks[3]!.items.some((id) => id === "b1" || id === "b2")).toBe(false);

    await undo(page);
    expect((await content(page)).stacks.map((s) => s.id)).toEqual(["stack_a", "stack_b", "stack_c"]);
  });

  it("with Shift held, dragging the second of four notes splits the stack below it; one undo joins it whole, one redo repeats both", async () => {
    const page = await start();
    await click(page, "a2");
    const history = await steps(page);
    await page.keyboard.down("Shift");
    await dragFrom(page, "a2", 300, 60);
    await page.mouse.up();
    await page.keyboard.up("Shift");
    await settled(page);

    const split = await content(page);
    expect(split.stacks[0]).toEqual({ id: "stack_a", x: 20, y: 20, items: ["a1"] });
    // a3 was drawn 2 × 38 px below the stack's top
    expect(split.stacks[3]).toMatchObject({ x: 20, y: 96, items: ["a3", "a4"] });
    expect(split.stacks[3]!.id).toMatch(/^stack_/);
    // a2 was drawn at (20, 58)
    expect(split.stacks[4]).toMatchObject({ x: 320, y: 118, items: ["a2"] });
    expect(await steps(page)).toBe(history + 1);
    expect(await page.locator(`#${split.stacks[3]!.id}`).getAttribute("data-contained-area-id")).toBe("none");

    await undo(page);
    expect((await content(page)).stacks).toEqual([
      { id: "stack_a", x: 20, y: 20, items: ["a1", "a2", "a3", "a4"] },
      { id: "stack_b", x: 200, y: 20, items: ["b1", "b2"] },
      { id: "stack_c", x: 40, y: 220, items: ["c1"] },
    ]);
    await redo(page);
    expect(await content(page)).toEqual(split);
  });

  it("a release over a note or an area makes no canvas drop, and the copies still go", async () => {
    const page = await start();
    await click(page, "a1");
    const before = await content(page);
    const history = await steps(page);
    for (const target of ["b1", "area_x"]) {
      const from = await centre(page, "a1");
      // The area's margin, outside its inner surface (which would take a1 into the area).
      const to = target === "b1" ? await centre(page, "b1") : { x: 28, y: 300 };
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(to.x, to.y, { steps: 8 });
      expect(await clones(page)).toHaveLength(1);
      await page.mouse.up();
      expect(await clones(page)).toEqual([]);
    }
    expect(await content(page)).toEqual(before);
    // the drops on b1 and on the area's margin connect a1 to them, one step each; nothing moved
    expect(await steps(page)).toBe(history + 2);
    // the click that ends each drag selects nothing else
    expect(await page.evaluate(() => [...document.querySelectorAll("[aria-selected=true]")].map((e) => e.id))).toEqual(["a1"]);
  });
});

/** A new user's map on the local service, opened in the built app with the user signed in. */
async function openInApp(data: MapData): Promise<Page> {
  const { mapId: _, ...map } = data;
  const opened = await openServiceMap({ appUrl: inject("appUrl"), serviceUrl: inject("serviceUrl"), map, shown: "#a1", viewport: { width: 1000, height: 800 } });
  browser = opened.browser;
  return opened.page;
}

/** Where the notes are drawn, by stack: what a user sees of the map. */
const drawnStacks = (page: Page) =>
  page.evaluate(() =>
    [...document.querySelectorAll<HTMLElement>("#infiniteCanvas .stack-root")].map((stack) => ({
      left: stack.style.left,
      top: stack.style.top,
      notes: [...stack.querySelectorAll<HTMLElement>("[data-parentid]")].map((note) => note.textContent),
    })),
  );

describe("dragging in the app as a new user", () => {
  it("selected notes drag as see-through copies; the drop moves them and an Alt drop copies them", async () => {
    const page = await openInApp(map("matrix(1, 0, 0, 1, 0, 0)"));
    await click(page, "a1");
    await click(page, "a3", "Control");
    await click(page, "b2", "Control");
    const before = await boxes(page, ["a1", "a3", "b2"]);

    await dragFrom(page, "a3", 400, 300);
    const shown = await clones(page);
    expect(shown.map((c) => [c.text, c.opacity, c.transform])).toEqual([
      ["a1", "0.6", "translate(400px, 300px)"],
      ["a3", "0.6", "translate(400px, 300px)"],
      ["b2", "0.6", "translate(400px, 300px)"],
    ]);
    expect(await boxes(page, ["a1", "a3", "b2"])).toEqual(before);
    await page.mouse.up();
    await page.locator(".drag-clone").first().waitFor({ state: "detached" });
    // a1 and a3 leave stack_a for one new stack, b2 leaves stack_b for another
    await expect.poll(() => drawnStacks(page)).toEqual([
      { left: "20px", top: "20px", notes: ["a2", "a4"] },
      { left: "200px", top: "20px", notes: ["b1"] },
      { left: "40px", top: "220px", notes: ["c1"] },
      { left: "420px", top: "320px", notes: ["a1", "a3"] },
      { left: "600px", top: "358px", notes: ["b2"] },
    ]);

    await page.keyboard.down("Alt");
    await dragFrom(page, "b2", 0, -250);
    await page.mouse.up();
    await page.keyboard.up("Alt");
    await expect.poll(async () => (await drawnStacks(page)).length).toBe(7);
    const copied = await drawnStacks(page);
    expect(copied.slice(0, 5).map((s) => s.notes)).toEqual([["a2", "a4"], ["b1"], ["c1"], ["a1", "a3"], ["b2"]]);
    expect(copied.slice(5).map((s) => s.notes)).toEqual([["a1", "a3"], ["b2"]]);
  });
});
