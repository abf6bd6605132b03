import type { Page } from "playwright-core";
import { afterEach, describe, expect, inject, it } from "vitest";
import type { Browser } from "./harness/browser";
import { openCanvasPage, openMap, placeholderNote, placeholderStack } from "./support/canvasPage";
import { openServiceMap } from "./support/serviceMap";
import { area, asStored } from "../src/test/mapFixture";
import type { AreaData, MapData } from "../src/stores/types";

const MAP = "areas-e2e";

/*
 * World layout: stack_a (120, 120): a1, a2.  stack_b (700, 120): b1.  stack_c (760, 420): c1,
 * in area_x.  area_x (700, 380, 400 × 300) lists stack_c, framed with thickness "_2".
 * The back button sits at the window's top left: nothing here is pressed there.
 */
const map = (CanvasTransform?: string, areaX: Partial<AreaData> = {}): MapData =>
  ({
    mapId: MAP,
    name: MAP,
    ...(CanvasTransform ? { canvas: { CanvasTransform } } : {}),
    stacks: [
      placeholderStack("stack_a", 120, 120, [placeholderNote("a1"), placeholderNote("a2")]),
      placeholderStack("stack_b", 700, 120, [placeholderNote("b1")]),
      placeholderStack("stack_c", 760, 420, [placeholderNote("c1")], "area_x"),
    ],
    areas: [
      asStored({
        ...area("area_x", { x: 700, y: 380, width: 400, height: 300, stacks: ["stack_c"] }),
        isAreaAndStack: false,
        style: { border: { thickness: "_2", color: "#f0ead6" } },
        ...areaX,
      }),
    ],
    previews: [],
    connections: [],
  }) as unknown as MapData;

let browser: Browser | undefined;
afterEach(async () => {
  await browser?.close();
  browser = undefined;
});

async function start(CanvasTransform?: string, areaX?: Partial<AreaData>): Promise<Page> {
  browser = await openCanvasPage(inject("appUrl"), { viewport: { width: 1400, height: 1000 } });
  await openMap(browser.page, map(CanvasTransform, areaX));
  await browser.page.locator("#a1").waitFor();
  // The map view keeps the pointer's last position; the canvas page has no map view around it.
  await browser.page.evaluate(() =>
    document.addEventListener("pointermove", (event) => {
      window.__canvasPage.generalStore.mousePosition = { mouse: { x: event.clientX, y: event.clientY } };
    }),
  );
  return browser.page;
}

async function centre(page: Page, selector: string) {
  const box = (await page.locator(selector).first().boundingBox())!;
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

/** The map's areas as stored, with the stacks' side of membership. */
const areas = (page: Page) =>
  page.evaluate((mapId) => {
    const content = window.__canvasPage.mapStore.getMapContent(mapId)!;
    return content.areas.map((a) => ({
      id: a.areaId,
      position: a.position,
      size: a.size,
      stacks: [...a.encompassingStacks],
      claimed: content.stacks.filter((s) => s.isContainedInArea === a.areaId).map((s) => s.stackId),
      title: a.titleNote?.role ?? null,
      collapsed: a.isCollapsed ?? false,
    }));
  }, MAP);

const newest = async (page: Page) => (await areas(page)).find((a) => a.id !== "area_x");
const selected = (page: Page) => page.evaluate(() => window.__canvasPage.mapStore.getSelectedIDs());
const undo = (page: Page) => page.evaluate(() => window.__canvasPage.history.undo());
const redo = (page: Page) => page.evaluate(() => window.__canvasPage.history.redo());
const steps = (page: Page) => page.evaluate(() => window.__canvasPage.history.getManager().getHistory()?.steps.length ?? 0);
const editing = (page: Page) => page.locator("[contenteditable=true]").count();

/** Types into the note editor once it holds the focus. */
async function typeInEditor(page: Page, text: string) {
  await expect.poll(() => page.evaluate(() => (document.activeElement as HTMLElement | null)?.isContentEditable ?? false)).toBe(true);
  await page.keyboard.type(text);
}

describe("creating an area", () => {
  it("shows the default box under the pointer, and Enter makes it there, adopting the selected notes' stacks", async () => {
    const page = await start();
    await page.mouse.move(500, 600);
    await page.keyboard.press("Control+Shift+KeyA");
    const box = page.getByTestId("area-creation-box");
    await box.waitFor();
    const look = await box.evaluate((element) => {
      const style = getComputedStyle(element);
      const rect = element.getBoundingClientRect();
      const hint = document.querySelector<HTMLElement>("[data-testid=area-creation-hint]")!;
      return {
        rect: [rect.left, rect.top, rect.width, rect.height],
        border: [style.borderTopWidth, style.borderTopStyle, style.borderTopColor],
        opacity: style.opacity,
        zIndex: style.zIndex,
        hit: style.pointerEvents,
        hint: [hint.textContent, hint.getBoundingClientRect().top],
      };
    });
    expect(look).toEqual({
      rect: [500, 600, 400, 400],
      border: ["3px", "dashed", "rgb(240, 234, 214)"],
      opacity: "0.7",
      zIndex: "20",
      hit: "none",
      hint: ["Drag to create a custom area - hold alt to add a title note", 570],
    });
    // A press in the mode draws an area, so the note is selected from the outside; the pointer
    // then marks the new area's corner.
    await page.evaluate(() => window.__canvasPage.mapStore.addItemToSelected({ contentID: "a2", parentID: "stack_a", type: "Note", parentType: "STACK" }));
    await page.mouse.move(300, 700);
    await page.keyboard.press("Enter");
    await expect.poll(() => newest(page)).toMatchObject({ position: { x: 300, y: 700 }, size: { width: 400, height: 400 }, stacks: ["stack_a"], claimed: ["stack_a"] });
    expect([await box.count(), await selected(page)]).toEqual([0, ["a2"]]);
    await undo(page);
    await expect.poll(() => areas(page).then((list) => list.length)).toBe(1);

    // The canvas's Enter also opened the selected note; leaving it, the toggle and Escape work.
    await page.keyboard.press("Escape");
    await expect.poll(() => editing(page), { timeout: 5000 }).toBe(0);
    await page.keyboard.press("Control+Shift+KeyA");
    await box.waitFor();
    await page.keyboard.press("Escape");
    await box.waitFor({ state: "detached" });
  });

  it("draws an area with a band at zoom 2; Alt adds a title that is not in the step", async () => {
    const page = await start("matrix(2, 0, 0, 2, 0, 0)");
    await page.keyboard.press("Control+Shift+KeyA");
    await page.mouse.move(101, 751);
    await page.mouse.down();
    await page.mouse.move(250, 850, { steps: 5 });
    await expect.poll(() => page.getByTestId("area-creation-box").count()).toBe(0);
    await page.mouse.move(401, 951, { steps: 5 });
    await page.keyboard.down("Alt");
    await page.mouse.up();
    await page.keyboard.up("Alt");
    await expect.poll(() => newest(page)).toMatchObject({ position: { x: 51, y: 376 }, size: { width: 150, height: 100 }, title: "titleNote", stacks: [] });
    await expect.poll(() => editing(page)).toBe(1);
    const made = (await newest(page))!;
    expect(await selected(page)).toHaveLength(1);
    await page.keyboard.press("Escape");
    await undo(page);
    await expect.poll(() => newest(page)).toBeUndefined();
    await redo(page);
    await expect.poll(() => newest(page)).toMatchObject({ id: made.id, title: null });
  });
});

describe("an area with a headline", () => {
  it("comes from Shift + double-click on the canvas, open in the editor; left empty it goes unrecorded, saved it is recorded", async () => {
    const page = await start();
    const before = await steps(page);
    const make = async () => {
      await page.keyboard.down("Shift");
      await page.mouse.dblclick(400, 700);
      await page.keyboard.up("Shift");
      await expect.poll(() => newest(page)).toMatchObject({ size: { width: 250, height: 100 }, title: "headline" });
      await expect.poll(() => editing(page)).toBe(1);
    };
    await make();
    await page.mouse.click(200, 900);
    await expect.poll(() => newest(page)).toBeUndefined();
    expect(await steps(page)).toBe(before);
    await make();
    await typeInEditor(page, "Headline");
    await page.mouse.click(200, 900);
    await expect.poll(() => steps(page)).toBe(before + 1);
    await undo(page);
    await expect.poll(() => newest(page)).toBeUndefined();
  });
});

describe("the area's view", () => {
  it("carries its element contract, title strip, hint and icons", async () => {
    const page = await start(undefined, { encompassingStacks: [], size: { width: 300, height: 150 } });
    await page.locator("#area_x").waitFor();
    const view = await page.evaluate(() => {
      const outer = document.getElementById("area_x")!;
      const top = outer.getBoundingClientRect().top;
      const strip = outer.querySelector<HTMLElement>(".TitleStampsWrapper")!;
      const hint = document.getElementById("text-area_x");
      return {
        classes: outer.className,
        drag: outer.dataset.drag,
        anchor: Boolean(document.getElementById("connectionAnchorarea_x")),
        body: Boolean(outer.querySelector("[data-areabox=area_x]")),
        surface: outer.querySelector("[data-area-surface]")!.id,
        strip: strip.getBoundingClientRect().top - top,
        button: outer.querySelector("[data-testid=area-title-button]")!.textContent,
        hint: hint && [hint.textContent, getComputedStyle(hint).opacity, getComputedStyle(hint).fontSize],
        resizer: getComputedStyle(outer.parentElement!).zIndex,
      };
    });
    expect(view).toEqual({
      classes: "selectable-target MAPNODE",
      drag: "area_x",
      anchor: true,
      body: true,
      surface: "selecto-selectable",
      strip: -14.5,
      button: "Title note",
      hint: ["double click 🖱️ or drop ⬇️ notes into area to add", "0.3", "12px"],
      resizer: "-1",
    });
    await page.keyboard.down("Shift");
    await expect.poll(() => page.locator("#area_x [data-area-surface]").getAttribute("id")).toBe("");
    await page.keyboard.up("Shift");
  });

  it("adds a title note from the strip, and collapses and expands with its stacks", async () => {
    const page = await start();
    const button = await centre(page, "#area_x [data-testid=area-title-button]");
    await page.mouse.move(button.x, button.y);
    await page.mouse.click(button.x, button.y);
    await expect.poll(() => areas(page).then((list) => list[0]!.title)).toBe("titleNote");
    await typeInEditor(page, "Plans");
    await page.keyboard.press("Escape");
    await expect.poll(() => editing(page), { timeout: 5000 }).toBe(0);

    const chevron = await centre(page, "#area_x [data-testid=area-collapse]");
    const before = await steps(page);
    await page.mouse.move(chevron.x, chevron.y);
    await page.mouse.click(chevron.x, chevron.y);
    await expect.poll(() => areas(page).then((list) => list[0]!.collapsed)).toBe(true);
    const bar = page.getByTestId("area-bar");
    expect([await bar.textContent(), await page.locator("#stack_c").isVisible(), await steps(page)]).toEqual(["Plans", false, before]);
    await page.getByTestId("area-expand").click();
    await expect.poll(() => areas(page).then((list) => list[0]!.collapsed)).toBe(false);
    await expect.poll(() => page.locator("#stack_c").isVisible()).toBe(true);
  });

  it("is selected by a click on its body, except while the last band still holds targets and Meta is not held", async () => {
    const page = await start();
    await page.mouse.move(105, 105);
    await page.mouse.down();
    await page.mouse.move(200, 180, { steps: 4 });
    await page.mouse.move(280, 220, { steps: 4 });
    await page.mouse.up();
    await expect.poll(() => selected(page)).toEqual(["a1", "a2"]);
    // The body's padding: a press on the inner surface would start a band, which clears its targets.
    await page.mouse.click(709, 620);
    expect(await selected(page)).toEqual(["a1", "a2"]);
    await page.keyboard.down("Meta");
    await page.mouse.click(709, 620);
    await page.keyboard.up("Meta");
    await expect.poll(() => selected(page)).toEqual(["a1", "a2", "area_x"]);
  });

  it("makes a note in the area on a double-click of its inner surface", async () => {
    const page = await start();
    await page.mouse.dblclick(1000, 620);
    await expect.poll(() => editing(page)).toBe(1);
    const made = await page.evaluate((mapId) => window.__canvasPage.mapStore.getMapContent(mapId)!.stacks.at(-1)!, MAP);
    expect([made.position, made.isContainedInArea]).toEqual([{ x: 992, y: 608 }, "area_x"]);
    await typeInEditor(page, "inside");
    await page.mouse.click(400, 900);
    await expect.poll(() => areas(page).then((list) => list[0]!.stacks)).toEqual(["stack_c", made.stackId]);
  });
});

describe("dropping notes on an area", () => {
  async function drag(page: Page, from: string, to: { x: number; y: number }) {
    const start = await centre(page, from);
    await page.mouse.move(start.x, start.y);
    await page.mouse.down();
    await page.mouse.move(start.x + 10, start.y + 10, { steps: 3 });
    await page.mouse.move(to.x, to.y, { steps: 8 });
  }

  it("moves a note dropped on the inner surface into the area, and selects the area while hovered", async () => {
    const page = await start();
    await drag(page, "#b1", { x: 1000, y: 600 });
    await expect.poll(() => selected(page)).toContain("area_x");
    await page.mouse.up();
    await expect.poll(() => areas(page).then((list) => list[0]!.claimed.length)).toBe(2);
    const [x] = await areas(page);
    expect([x!.stacks, await page.evaluate((mapId) => window.__canvasPage.mapStore.getMapContent(mapId)!.connections.length, MAP)]).toEqual([x!.claimed, 0]);
    await expect.poll(() => selected(page)).not.toContain("area_x");
  });

  it("connects a note dropped on the title strip, and refuses a note of the area's own stack", async () => {
    const page = await start();
    const strip = await page.locator("#area_x .TitleStampsWrapper").boundingBox();
    const onStrip = { x: strip!.x + strip!.width - 10, y: strip!.y + 15 };
    await drag(page, "#b1", onStrip);
    await page.mouse.up();
    const connections = () => page.evaluate((mapId) => window.__canvasPage.mapStore.getMapContent(mapId)!.connections.map((c) => [c.from.nodeId, c.to.nodeId, c.to.nodeType]), MAP);
    await expect.poll(connections).toEqual([["b1", "area_x", "AREA"]]);
    await drag(page, "#c1", onStrip);
    await page.mouse.up();
    await expect.poll(() => page.getByText("Cannot creat connection with a containg area.").count()).toBe(1);
    expect(await connections()).toHaveLength(1);
  });
});

describe("dragging an area", () => {
  const placed = (page: Page) =>
    page.evaluate((mapId) => {
      const content = window.__canvasPage.mapStore.getMapContent(mapId)!;
      return {
        areas: content.areas.map((a) => [a.position.x, a.position.y]),
        stacks: content.stacks.filter((s) => s.isContainedInArea !== "none").map((s) => [s.position.x, s.position.y]),
      };
    }, MAP);

  async function dragFrom(page: Page, from: { x: number; y: number }, by: { x: number; y: number }, hold?: "Alt") {
    await page.mouse.move(from.x, from.y);
    if (hold) await page.keyboard.down(hold);
    await page.mouse.down();
    await page.mouse.move(from.x + 10, from.y + 10, { steps: 3 });
    await page.mouse.move(from.x + by.x, from.y + by.y, { steps: 8 });
    await page.mouse.up();
    if (hold) await page.keyboard.up(hold);
  }

  it("moves with its stacks from the title strip, and selects only itself; the inner surface draws a band instead", async () => {
    const page = await start();
    const strip = (await page.locator("#area_x .TitleStampsWrapper").boundingBox())!;
    await dragFrom(page, { x: strip.x + strip.width / 2, y: strip.y + 15 }, { x: 100, y: 50 });
    await expect.poll(() => placed(page)).toEqual({ areas: [[800, 430]], stacks: [[860, 470]] });
    expect(await selected(page)).toEqual(["area_x"]);
    await dragFrom(page, { x: 1100, y: 750 }, { x: 60, y: 40 });
    expect((await placed(page)).areas).toEqual([[800, 430]]);
  });

  it("copies with its stacks when dragged from the inner surface with Alt held", async () => {
    const page = await start();
    await dragFrom(page, { x: 1000, y: 600 }, { x: -500, y: 0 }, "Alt");
    await expect.poll(() => placed(page).then((now) => now.areas.length)).toBe(2);
    const now = await placed(page);
    expect([now.areas[0], now.stacks.length]).toEqual([[700, 380], 2]);
  });

  it("is dragged from anywhere in its box while collapsed", async () => {
    const page = await start(undefined, { isCollapsed: true });
    await page.getByTestId("area-bar").waitFor();
    await dragFrom(page, { x: 1000, y: 600 }, { x: -100, y: 50 });
    await expect.poll(() => placed(page).then((now) => now.areas)).toEqual([[600, 430]]);
  });
});

describe("resizing an area", () => {
  it("widens by the pointer's travel divided by the zoom; every selected area follows on release, in one step", async () => {
    const page = await start("matrix(2, 0, 0, 2, -1200, -700)");
    await page.evaluate((mapId) => {
      const { mapStore } = window.__canvasPage;
      const content = mapStore.getMapContent(mapId)!;
      const second = { ...content.areas[0]!, areaId: "area_y", position: { x: 700, y: 750 }, encompassingStacks: [] };
      content.areas.push(second as never);
    }, MAP);
    await page.locator("#area_y").waitFor();
    const selectArea = (id: string) =>
      page.evaluate((areaId) => window.__canvasPage.mapStore.addItemToSelected({ contentID: areaId, parentID: areaId, type: "Area", parentType: "AREA" }), id);
    await selectArea("area_x");
    await selectArea("area_y");
    const before = await steps(page);
    const box = (await page.locator("#area_x").boundingBox())!;
    const handle = { x: box.x + box.width - 2, y: box.y + box.height / 2 };
    await page.mouse.move(handle.x, handle.y);
    await page.mouse.down();
    await page.mouse.move(handle.x + 50, handle.y, { steps: 4 });
    await page.mouse.move(handle.x + 100, handle.y, { steps: 4 });
    await page.mouse.up();
    await expect.poll(() => areas(page).then((list) => list.map((a) => a.size.width))).toEqual([450, 450]);
    expect(await steps(page)).toBe(before + 1);
  });
});

describe("resizing an unselected area", () => {
  it("selects it alone first, and its bottom handle changes only its height", async () => {
    const page = await start();
    await page.evaluate(() => window.__canvasPage.mapStore.addItemToSelected({ contentID: "b1", parentID: "stack_b", type: "Note", parentType: "STACK" }));
    const box = (await page.locator("#area_x").boundingBox())!;
    const handle = { x: box.x + box.width / 2, y: box.y + box.height - 2 };
    await page.mouse.move(handle.x, handle.y);
    await page.mouse.down();
    await page.mouse.move(handle.x, handle.y + 40, { steps: 6 });
    await page.mouse.up();
    await expect.poll(() => areas(page).then((list) => list[0]!.size)).toEqual({ width: 400, height: 340 });
    expect(await selected(page)).toEqual(["area_x"]);
  });
});

describe("turning a stack into an area with a headline", () => {
  it("makes the note the headline of an area around its stack, in one undoable step", async () => {
    const page = await start();
    const a2 = await centre(page, "#a2");
    await page.keyboard.down("Shift");
    await page.mouse.dblclick(a2.x, a2.y);
    await page.keyboard.up("Shift");
    await expect.poll(() => newest(page)).toMatchObject({ stacks: ["stack_a"], claimed: ["stack_a"], title: "headline" });
    expect(await editing(page)).toBe(0);
    await undo(page);
    await expect.poll(() => newest(page)).toBeUndefined();
    const items = await page.evaluate((mapId) => window.__canvasPage.mapStore.getMapContent(mapId)!.stacks[0]!.items.map((i) => i.itemId), MAP);
    expect(items).toEqual(["a1", "a2"]);
  });
});

describe("areas in the app as a new user", () => {
  it("draws an area, titles it, takes a dropped note in, and collapses and expands it", async () => {
    const opened = await openServiceMap({
      appUrl: inject("appUrl"),
      serviceUrl: inject("serviceUrl"),
      map: { name: "Areas", stacks: [placeholderStack("stack_a", 120, 160, [placeholderNote("a1")])], areas: [], previews: [], connections: [] },
      shown: "#a1",
      viewport: { width: 1200, height: 900 },
    });
    browser = opened.browser;
    const { page } = opened;
    await page.mouse.move(400, 350);
    await page.keyboard.press("Control+Shift+KeyA");
    await page.mouse.down();
    await page.mouse.move(600, 500, { steps: 5 });
    await page.mouse.move(800, 650, { steps: 5 });
    await page.mouse.up();
    const body = page.locator("[data-areabox]");
    await body.waitFor();
    const areaId = (await body.getAttribute("data-areabox"))!;

    const button = await centre(page, "[data-testid=area-title-button]");
    await page.mouse.move(button.x, button.y);
    await page.mouse.click(button.x, button.y);
    await typeInEditor(page, "Trip");
    await page.mouse.click(200, 800);
    await expect.poll(() => page.locator(`[data-parentid="${areaId}"]`).textContent(), { timeout: 5000 }).toBe("Trip");

    const a1 = await centre(page, "#a1");
    await page.mouse.move(a1.x, a1.y);
    await page.mouse.down();
    await page.mouse.move(a1.x + 10, a1.y + 10, { steps: 3 });
    await page.mouse.move(600, 550, { steps: 8 });
    await page.mouse.up();
    await expect.poll(() => page.locator("#stack_a").getAttribute("data-contained-area-id")).toBe(areaId);

    const chevron = await centre(page, "[data-testid=area-collapse]");
    await page.mouse.move(chevron.x, chevron.y);
    await page.mouse.click(chevron.x, chevron.y);
    await expect.poll(() => page.getByTestId("area-bar").textContent()).toBe("Trip");
    await expect.poll(() => page.locator("#a1").isVisible()).toBe(false);
    await page.getByTestId("area-expand").click();
    await expect.poll(() => page.locator("#a1").isVisible()).toBe(true);
  });
});
