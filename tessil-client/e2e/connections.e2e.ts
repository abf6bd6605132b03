import type { Page } from "playwright-core";
import { afterEach, describe, expect, inject, it } from "vitest";
import type { Browser } from "./harness/browser";
import { openCanvasPage, openMap, placeholderNote, placeholderStack } from "./support/canvasPage";
import { openServiceMap } from "./support/serviceMap";
import type { MapData } from "../src/stores/types";

const MAP = "connections-e2e";

/* World layout at zoom 1: stack_a (20, 20): a1, a2.  stack_b (300, 20): b1.  stack_c (300, 300): c1. */
const map: MapData = {
  mapId: MAP,
  name: MAP,
  stacks: [
    placeholderStack("stack_a", 20, 20, ["a1", "a2"].map(placeholderNote)),
    placeholderStack("stack_b", 300, 20, [placeholderNote("b1")]),
    placeholderStack("stack_c", 300, 300, [placeholderNote("c1")]),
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

/** The canvas page of the test build, or of the dev server where React counts commits. */
async function start(baseUrl = inject("appUrl")): Promise<Page> {
  browser = await openCanvasPage(baseUrl, { viewport: { width: 1200, height: 900 } });
  await openMap(browser.page, map);
  await browser.page.evaluate(installOffBorder);
  await browser.page.locator("#a1").waitFor();
  return browser.page;
}

async function centre(page: Page, id: string) {
  const box = (await page.locator(`#${id}`).boundingBox())!;
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

/**
 * Drags a note by the mouse onto another note or a window point. Alt is held only as the drag
 * starts; Control (insert mode) from just after the start to the drop.
 */
async function drag(page: Page, from: string, to: string | { x: number; y: number }, hold?: "Alt" | "Control") {
  const start = await centre(page, from);
  const target = typeof to === "string" ? await centre(page, to) : to;
  await page.mouse.move(start.x, start.y);
  if (hold === "Alt") await page.keyboard.down(hold);
  await page.mouse.down();
  await page.mouse.move(start.x + 10, start.y + 10, { steps: 3 });
  if (hold) await page.keyboard[hold === "Alt" ? "up" : "down"](hold);
  await page.mouse.move(target.x, target.y, { steps: 8 });
  await page.mouse.up();
  if (hold === "Control") await page.keyboard.up(hold);
}

/**
 * How far the end of the drawn segment, carried on by the 3 px it stops short, lies from the
 * border of the node's anchor: 0 when the line meets the border.
 */
const offBorder = (page: Page, nodeId: string, end: "from" | "to") =>
  page.evaluate(([id, side]) => window.__offBorder(id, side), [nodeId, end] as const);

declare global {
  interface Window {
    __offBorder(nodeId: string, end: "from" | "to"): number;
  }
}

function installOffBorder() {
  window.__offBorder = (nodeId, end) => {
    const path = document.querySelector<SVGPathElement>("[data-connection-id] path")!;
    const ctm = path.getScreenCTM()!;
    const a = path.getPointAtLength(0).matrixTransform(ctm);
    const b = path.getPointAtLength(path.getTotalLength()).matrixTransform(ctm);
    const [point, away] = end === "from" ? [a, b] : [b, a];
    const length = Math.hypot(point.x - away.x, point.y - away.y);
    const x = point.x + ((point.x - away.x) / length) * 3;
    const y = point.y + ((point.y - away.y) / length) * 3;
    const r = document.getElementById(`connectionAnchor${nodeId}`)!.getBoundingClientRect();
    const outside = Math.hypot(Math.max(r.left - x, 0, x - r.right), Math.max(r.top - y, 0, y - r.bottom));
    const inside = Math.min(x - r.left, r.right - x, y - r.top, r.bottom - y);
    return Math.round(outside > 0 ? outside : inside);
  };
}

/** The connections as stored: form and which ends point, with the ends' back-references. */
const stored = (page: Page) =>
  page.evaluate((mapId) => {
    const content = window.__canvasPage.mapStore.getMapContent(mapId)!;
    const items = content.stacks.flatMap((s) => s.items);
    const listOf = (id: string) => items.find((i) => i.itemId === id)?.connections ?? [];
    return content.connections.map((c) => ({
      type: c.type,
      from: [c.from.nodeId, c.from.pointing ?? null],
      to: [c.to.nodeId, c.to.pointing ?? null],
      listed: listOf(c.from.nodeId).includes(c.connectionId) && listOf(c.to.nodeId).includes(c.connectionId),
    }));
  }, MAP);

const steps = (page: Page) => page.evaluate(() => window.__canvasPage.history.getManager().getHistory()?.steps.length ?? 0);

/**
 * What is drawn, in window pixels: each connection's dash, the ends of its segment, and the
 * tips of its heads, rounded.
 */
const drawn = (page: Page) =>
  page.evaluate(() => {
    const round = (p: DOMPoint) => [Math.round(p.x), Math.round(p.y)];
    return [...document.querySelectorAll<HTMLElement>("[data-connection-id]")].map((container) => {
      const path = container.querySelector("path")!;
      const ctm = path.getScreenCTM()!;
      const at = (length: number) => path.getPointAtLength(length).matrixTransform(ctm);
      return {
        dash: path.getAttribute("stroke-dasharray"),
        from: round(at(0)),
        to: round(at(path.getTotalLength())),
        tips: [...container.querySelectorAll("polygon")].map((head) => round(new DOMPoint(-6, 0).matrixTransform(head.getScreenCTM()!))),
      };
    });
  });

/** A note's anchor rectangle in window pixels: right and left edges and centre height, rounded. */
const anchor = (page: Page, id: string) =>
  page.evaluate((nodeId) => {
    const r = document.getElementById(`connectionAnchor${nodeId}`)!.getBoundingClientRect();
    return { left: Math.round(r.left), right: Math.round(r.right), middle: Math.round(r.top + r.height / 2) };
  }, id);

describe("connections in Chromium", () => {
  it("a note dragged onto another stack's note draws a dashed line between their borders; undo and redo take it out and back", async () => {
    const page = await start();
    await drag(page, "a1", "b1");
    expect(await stored(page)).toEqual([{ type: "line", from: ["a1", false], to: ["b1", null], listed: true }]);
    expect(await steps(page)).toBe(1);
    const a1 = await anchor(page, "a1");
    const b1 = await anchor(page, "b1");
    expect(a1.middle).toBe(b1.middle);
    // 3 px short of the right edge of a1 and of the left edge of b1, at their centre height
    expect(await drawn(page)).toEqual([{ dash: "5,5", from: [a1.right + 3, a1.middle], to: [b1.left - 3, b1.middle], tips: [] }]);
    // the drop moved nothing
    expect(await page.evaluate((id) => window.__canvasPage.mapStore.getMapContent(id)!.stacks.map((s) => s.items.length), MAP)).toEqual([2, 1, 1]);

    await page.evaluate(() => window.__canvasPage.history.undo());
    await expect.poll(() => drawn(page)).toEqual([]);
    expect(await stored(page)).toEqual([]);
    await page.evaluate(() => window.__canvasPage.history.redo());
    await expect.poll(() => drawn(page)).toHaveLength(1);
    expect(await stored(page)).toEqual([{ type: "line", from: ["a1", false], to: ["b1", null], listed: true }]);
  });

  it("Alt at the drag's start makes an arrow; dragging the pair again toggles its form and last removes it, without a step", async () => {
    const page = await start();
    await drag(page, "a1", "b1", "Alt");
    const a1 = await anchor(page, "a1");
    const b1 = await anchor(page, "b1");
    expect(await stored(page)).toEqual([{ type: "arrow", from: ["a1", true], to: ["b1", null], listed: true }]);
    // solid, one head whose tip stands 3 px inside b1
    expect(await drawn(page)).toEqual([{ dash: null, from: [a1.right + 3, a1.middle], to: [b1.left - 3, b1.middle], tips: [[b1.left + 3, b1.middle]] }]);

    await drag(page, "b1", "a1", "Alt");
    expect(await stored(page)).toEqual([{ type: "arrow", from: ["a1", true], to: ["b1", true], listed: true }]);
    await expect.poll(async () => (await drawn(page))[0]?.tips).toEqual([[a1.right - 3, a1.middle], [b1.left + 3, b1.middle]]);

    await drag(page, "a1", "b1");
    expect(await stored(page)).toEqual([{ type: "line", from: ["a1", false], to: ["b1", false], listed: true }]);
    await expect.poll(async () => (await drawn(page))[0]).toMatchObject({ dash: "5,5", tips: [] });

    await drag(page, "b1", "a1");
    expect(await stored(page)).toEqual([]);
    await expect.poll(() => drawn(page)).toEqual([]);
    expect(await steps(page)).toBe(1);
  });

  it("a note dropped on its own stack, on itself, on empty canvas or in insert mode makes no connection", async () => {
    const page = await start();
    await drag(page, "c1", "b1", "Control");
    // the insert-mode drop put c1 into b1's stack
    expect(await page.evaluate((id) => window.__canvasPage.mapStore.getMapContent(id)!.stacks.find((s) => s.stackId === "stack_b")!.items.length, MAP)).toBe(2);
    await drag(page, "a2", "a1");
    await drag(page, "a1", await centre(page, "a1"));
    await drag(page, "b1", { x: 800, y: 700 });
    expect(await stored(page)).toEqual([]);
    expect(await drawn(page)).toEqual([]);
  });

  it("lines follow their notes: a moved note, a grown anchor in the same frame, a hidden anchor", async () => {
    const page = await start(inject("devUrl"));
    await drag(page, "a1", "b1");
    // b1 moved on the canvas: the line ends at its new place
    await drag(page, "b1", { x: 700, y: 500 });
    await expect.poll(() => offBorder(page, "b1", "to")).toBe(0);
    expect(await offBorder(page, "a1", "from")).toBe(0);

    // The resize of a note calls the redraw: the end moves before the next paint, and the
    // map view does not render.
    const grown = await page.evaluate(async () => {
      const commits = window.__canvasPage.commits;
      window.__canvasPage.redrawConnections();
      await new Promise(requestAnimationFrame);
      const idle = window.__canvasPage.commits - commits;
      const b1 = document.getElementById("connectionAnchorb1")!;
      b1.style.paddingRight = "200px";
      window.__canvasPage.redrawConnections();
      const frame = await new Promise<number>((resolve) => requestAnimationFrame(() => resolve(window.__offBorder("b1", "to"))));
      return { counted: commits > 0, idle, frame };
    });
    expect(grown).toEqual({ counted: true, idle: 0, frame: 0 });

    // an anchor without a box draws nothing until it has one again
    await page.evaluate(() => {
      document.getElementById("connectionAnchorb1")!.style.display = "none";
      window.__canvasPage.redrawConnections();
    });
    await expect.poll(() => drawn(page)).toEqual([]);
    await page.evaluate(() => {
      document.getElementById("connectionAnchorb1")!.style.display = "";
      window.__canvasPage.redrawConnections();
    });
    await expect.poll(() => drawn(page)).toHaveLength(1);
  });

  it("in the signed-in app, a line drawn by a drag follows its note as it moves and goes with a second drag", async () => {
    const opened = await openServiceMap({
      appUrl: inject("appUrl"),
      serviceUrl: inject("serviceUrl"),
      map: { name: "Connections", stacks: map.stacks, areas: [], previews: [], connections: [] },
      shown: "#b1",
      viewport: { width: 1200, height: 900 },
    });
    browser = opened.browser;
    const { page } = opened;
    await page.evaluate(installOffBorder);
    await drag(page, "a1", "b1");
    await expect.poll(async () => (await drawn(page)).map((d) => d.dash)).toEqual(["5,5"]);
    await drag(page, "b1", { x: 700, y: 600 });
    await expect.poll(() => offBorder(page, "b1", "to")).toBe(0);
    await drag(page, "a1", "b1");
    await expect.poll(() => drawn(page)).toEqual([]);
  });
});
