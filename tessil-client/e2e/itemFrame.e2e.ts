import type { Page } from "playwright-core";
import { afterEach, describe, expect, inject, it } from "vitest";
import type { Browser } from "./harness/browser";
import { openCanvasPage, openMap, placeholderNote, placeholderStack } from "./support/canvasPage";
import type { MapData, Style } from "../src/stores/types";

const MAP = "item-frame-e2e";

const styled = (itemId: string, style: Style) => ({ ...placeholderNote(itemId), style: { customWidth: 120, ...style } });

/*
 * World layout at zoom 1: stack_a (20, 20): a1 … a3.  stack_b (300, 20): b1.
 * stack_t (20, 300): a task note t1.  stack_s (600, 20): one note per border style.
 */
const BORDERS: [string, Style][] = [
  ["w0", { border: { thickness: "_0", color: "#ff0000" } }],
  ["w1", { border: { thickness: "_1", color: "#ff0000" } }],
  ["w2", { border: { thickness: "_2", color: "#ff0000" } }],
  ["w3", { border: { thickness: "_3", color: "#ff0000" } }],
  ["w4", { border: { thickness: "_4", color: "#ff0000" } }],
  ["w5", { border: { thickness: "_5", color: "#ff0000" } }],
  ["colour", { border: { color: "#00ff00" } }],
  ["thick", { border: { thickness: "_3" } }],
  ["square", { border: { thickness: "_3", color: "#ff0000", isSquared: true } }],
  ["shadow", { border: { hasDropShadow: true } }],
  ["indented", { indentation: "_3" }],
];

const map: MapData = {
  mapId: MAP,
  name: MAP,
  stacks: [
    placeholderStack("stack_a", 20, 20, ["a1", "a2", "a3"].map(placeholderNote)),
    placeholderStack("stack_b", 300, 20, [placeholderNote("b1")]),
    placeholderStack("stack_t", 20, 300, [styled("t1", { isTask: true, fontSize: 16 })]),
    placeholderStack("stack_s", 600, 20, BORDERS.map(([id, style]) => styled(id, style))),
  ],
  areas: [],
  previews: [],
  connections: [],
} as unknown as MapData;

let browser: Browser | undefined;
afterEach(async () => {
  await browser?.close();
  browser = undefined;
});

async function start(): Promise<Page> {
  browser = await openCanvasPage(inject("appUrl"), { viewport: { width: 1200, height: 900 } });
  await openMap(browser.page, map);
  await browser.page.locator("#a1").waitFor();
  return browser.page;
}

async function centre(page: Page, id: string) {
  const box = (await page.locator(`#${id}`).boundingBox())!;
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

/** A single click (click count 1, however soon it follows the last). */
async function click(page: Page, id: string, modifier?: "Control") {
  const { x, y } = await centre(page, id);
  if (modifier) await page.keyboard.down(modifier);
  await page.mouse.click(x, y);
  if (modifier) await page.keyboard.up(modifier);
}

const selected = (page: Page) => page.evaluate(() => [...document.querySelectorAll("[aria-selected=true]")].map((element) => element.id).sort());

/** What a user sees of a note: its ring, its editing outline and whether its editor anchor shows. */
const look = (page: Page, id: string) =>
  page.evaluate((itemId) => {
    const item = document.getElementById(itemId)!;
    const ring = item.querySelector<HTMLElement>("#selectionShadow")!;
    return {
      ring: getComputedStyle(ring).boxShadow,
      outline: getComputedStyle(ring.firstElementChild!).outline,
      editing: getComputedStyle(item.querySelector("#EditorAnchor")!).display !== "none",
    };
  }, id);

const RED_RING = "rgb(245, 70, 70) 0px 0px 0px 4px";
const EDIT_RING = "rgb(227, 127, 140) 0px 0px 0px 4px";

describe("the item frame in Chromium", () => {
  it("notes select, open on a second click or a double-click, and ring by their state", async () => {
    const page = await start();
    await click(page, "a1");
    expect(await selected(page)).toEqual(["a1"]);
    expect(await look(page, "a1")).toEqual({ ring: RED_RING, outline: expect.stringContaining("none"), editing: false });
    expect((await look(page, "a2")).ring).toBe("none");

    await click(page, "a2", "Control");
    expect(await selected(page)).toEqual(["a1", "a2"]);
    // a plain click on one of several selected notes keeps only it, and opens nothing
    await click(page, "a1");
    expect(await selected(page)).toEqual(["a1"]);
    expect((await look(page, "a1")).editing).toBe(false);
    // the second plain click opens it
    await click(page, "a1");
    expect(await look(page, "a1")).toEqual({ ring: EDIT_RING, outline: "rgb(240, 234, 214) solid 2px", editing: true });

    // a double-click on another note selects it alone and opens it instead
    const b1 = await centre(page, "b1");
    await page.mouse.dblclick(b1.x, b1.y);
    expect(await selected(page)).toEqual(["b1"]);
    expect(await look(page, "b1")).toEqual({ ring: EDIT_RING, outline: "rgb(240, 234, 214) solid 2px", editing: true });
    expect((await look(page, "a1")).editing).toBe(false);
    expect((await look(page, "a1")).ring).toBe("none");
  });

  it("a dragged note shows see-through copies and rings the note it is over in the text colour", async () => {
    const page = await start();
    const a2 = await centre(page, "a2");
    const b1 = await centre(page, "b1");
    await page.mouse.move(a2.x, a2.y);
    await page.mouse.down();
    await page.mouse.move(b1.x, b1.y, { steps: 8 });
    expect(await selected(page)).toEqual(["a2"]);
    const copies = await page.evaluate(() => [...document.querySelectorAll<HTMLElement>(".drag-clone")].map((c) => [c.textContent, c.style.opacity]));
    expect(copies).toEqual([["a2", "0.6"]]);
    const textColour = await page.evaluate(() => getComputedStyle(document.querySelector("#b1 .hover-border")!).color);
    expect((await look(page, "b1")).ring).toBe(`${textColour} 0px 0px 0px 4px`);
    await page.mouse.up();
    expect((await look(page, "b1")).ring).toBe("none");
    // dropped on a note of another stack: both stay where they were
    expect(await page.evaluate((id) => window.__canvasPage.mapStore.getMapContent(id)!.stacks.map((s) => s.items.length), MAP)).toEqual([3, 1, 1, BORDERS.length]);
  });

  it("a task ticks off faded as one undo step and unticks back; its box makes room for the check box", async () => {
    const page = await start();
    const steps = () => page.evaluate((id) => window.__canvasPage.history.getManager().getHistory(id)?.steps.length ?? 0, MAP);
    const state = () =>
      page.evaluate(() => {
        const item = document.getElementById("t1")!;
        return {
          opacity: getComputedStyle(item.querySelector(".hover-border")!.firstElementChild!).opacity,
          ticked: item.querySelector("[role=checkbox]")!.getAttribute("data-state"),
        };
      });
    const before = await steps();
    await page.locator("#t1 [role=checkbox]").click();
    expect(await state()).toEqual({ opacity: "0.3", ticked: "checked" });
    expect(await selected(page)).toEqual(["t1"]);
    expect(await steps()).toBe(before + 1);
    await page.evaluate(() => window.__canvasPage.history.undo());
    expect(await state()).toEqual({ opacity: "1", ticked: "unchecked" });

    // 120 px wide, plus the font size (16) + 20 px
    const width = await page.evaluate(() => document.querySelector<HTMLElement>("#t1 .py-1")!.getBoundingClientRect().width);
    expect(width).toBe(156);
  });

  it("borders draw by thickness and colour, with their inner corners, shadow and indentation", async () => {
    const page = await start();
    const drawn = () =>
      page.evaluate((ids) =>
        ids.map((id) => {
          const item = document.getElementById(id)!;
          const border = getComputedStyle(item.querySelector("#mainBorder")!);
          const inner = getComputedStyle(item.querySelector(".hover-border")!);
          return [
            id,
            border.borderTopWidth,
            border.borderTopColor,
            inner.borderTopLeftRadius,
            inner.paddingLeft,
            getComputedStyle(item.querySelector("#selectionShadow")!).borderTopLeftRadius,
            border.boxShadow,
          ];
        }),
      BORDERS.map(([id]) => id),
      );
    // the inner corner is in em of the note's 16 px text
    expect(await drawn()).toEqual([
      ["w0", "0px", "rgb(255, 0, 0)", "14.4px", "7px", "14.4px", "none"],
      ["w1", "2px", "rgb(255, 0, 0)", "12.8px", "5px", "14.4px", "none"],
      ["w2", "3px", "rgb(255, 0, 0)", "11.2px", "5px", "14.4px", "none"],
      ["w3", "4px", "rgb(255, 0, 0)", "9.6px", "4px", "14.4px", "none"],
      ["w4", "6px", "rgb(255, 0, 0)", "8px", "2px", "14.4px", "none"],
      ["w5", "8px", "rgb(255, 0, 0)", "6.4px", "0px", "14.4px", "none"],
      ["colour", "3px", "rgb(0, 255, 0)", "14.4px", "7px", "14.4px", "none"],
      ["thick", "4px", "rgb(229, 231, 235)", "9.6px", "4px", "14.4px", "none"],
      ["square", "4px", "rgb(255, 0, 0)", "0px", "4px", "0px", "none"],
      ["shadow", "0px", expect.any(String), "14.4px", "7px", "14.4px", "rgba(0, 0, 0, 0.8) 0px 2px 2px 2px"],
      ["indented", "0px", expect.any(String), "14.4px", "7px", "14.4px", "none"],
    ]);
    // a selected note shows no drop shadow
    await click(page, "shadow");
    expect((await drawn()).find(([id]) => id === "shadow")![6]).toBe("none");

    // _3 shifts the note by 3.12 em (of 16 px) without widening its stack
    const shift = await page.evaluate(() => {
      const box = (id: string) => document.getElementById(id)!.getBoundingClientRect();
      return {
        shift: document.getElementById("connectionAnchorindented")!.getBoundingClientRect().left - box("w0").left,
        stack: box("stack_s").width,
        note: box("w0").width,
      };
    });
    expect(shift.shift).toBeCloseTo(49.92, 1);
    expect(shift.stack).toBe(shift.note);
  });
});
