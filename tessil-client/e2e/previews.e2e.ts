import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import type { Page } from "playwright-core";
import { afterEach, describe, expect, inject, it } from "vitest";
import type { Browser } from "./harness/browser";
import { openCanvasPage, openMap } from "./support/canvasPage";
import { asStored, preview } from "../src/test/mapFixture";
import type { MapData, PreviewData } from "../src/stores/types";

const MAP = "previews-e2e";
const EMBED = "https://www.youtube.com/embed/AbC12";

const web = (previewId: string, x: number, y: number, link: string, extra: Partial<PreviewData> = {}) =>
  asStored({ ...preview(previewId, x, y), content: { type: "Web Page", link, title: `title of ${previewId}` }, size: { width: 300, height: 200 }, ...extra });

/*
 * World layout, away from the map's back button at the window's top left:
 *   preview_w (100, 150) 300 × 200, a YouTube embed.   preview_2 (900, 150), a web page.
 *   preview_v (500, 150) a video.   preview_pdf (500, 450) a PDF.   preview_js (100, 450) a javascript: link.
 */
const map = (CanvasTransform = "matrix(1, 0, 0, 1, 0, 0)", extra: object[] = []): MapData =>
  ({
    mapId: MAP,
    name: MAP,
    canvas: { CanvasTransform },
    stacks: [],
    areas: [],
    connections: [],
    previews: [
      web("preview_w", 100, 150, EMBED),
      web("preview_2", 900, 150, "https://tessil.test/two"),
      web("preview_v", 500, 150, "http://127.0.0.1:9/clip.mp4", { type: "Video", content: { type: "Video", link: "http://127.0.0.1:9/clip.mp4", title: "clip" } }),
      web("preview_pdf", 500, 450, "https://tessil.test/a.pdf", { type: "PDF" }),
      web("preview_js", 100, 450, "javascript:alert(1)"),
      ...extra,
    ],
  }) as unknown as MapData;

let browser: Browser | undefined;
let server: Server | undefined;
afterEach(async () => {
  await browser?.close();
  await new Promise((done) => (server ? server.close(done) : done(undefined)));
  browser = server = undefined;
});

async function start(CanvasTransform?: string, extra?: object[]): Promise<Page> {
  browser = await openCanvasPage(inject("appUrl"), { viewport: { width: 1400, height: 1000 } });
  await openMap(browser.page, map(CanvasTransform, extra));
  await browser.page.locator("#preview_w").waitFor();
  return browser.page;
}

const box = async (page: Page, selector: string) => (await page.locator(selector).boundingBox())!;

/** The pointer over the header of a preview, below the control strip's lower edge. */
async function overHeader(page: Page, id: string) {
  const b = await box(page, `#${id}`);
  await page.mouse.move(b.x + b.width / 2, b.y + 25);
}

/** A click on a preview's header (the control strip covers the top 5 px of the window). */
async function clickHeader(page: Page, id: string) {
  const b = await box(page, `#${id}`);
  await page.mouse.click(b.x + b.width / 2, b.y + 25);
}

const stored = (page: Page, id: string) =>
  page.evaluate(
    ([mapId, previewId]) => {
      const found = window.__canvasPage.mapStore.getMapContent(mapId)!.previews!.find((p) => p.previewId === previewId)!;
      return { size: found.size, title: found.content.title, link: found.content.link };
    },
    [MAP, id] as const,
  );

const selected = (page: Page) => page.evaluate(() => [...document.querySelectorAll(".preview-display[aria-selected=true]")].map((e) => e.id).sort());

const titleBar = (page: Page, id: string) =>
  page.evaluate((previewId) => {
    const display = document.getElementById(previewId)!;
    const bar = getComputedStyle(display.querySelector(".title-area")!);
    return {
      shown: bar.visibility === "visible" && bar.opacity === "1",
      height: bar.height,
      background: bar.backgroundColor,
      contentTop: getComputedStyle(display.querySelector(".preview-area")!).marginTop,
      displayHeight: display.getBoundingClientRect().height,
    };
  }, id);

/** Resize handles drawn on a preview's window: the elements that carry a resize cursor. */
const handles = (page: Page, id: string) =>
  page.evaluate((previewId) => [...document.querySelectorAll<HTMLElement>(`[data-resizable="${previewId}"] *`)].filter((e) => /resize/.test(e.style.cursor)).length, id);

async function dragHandle(page: Page, id: string, edge: "right" | "bottom" | "bottomRight", dx: number, dy: number) {
  const b = await box(page, `[data-resizable="${id}"]`);
  const x = edge === "bottom" ? b.x + b.width / 2 : b.x + b.width - 2;
  const y = edge === "right" ? b.y + b.height / 2 : b.y + b.height - 2;
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.move(x + dx, y + dy, { steps: 6 });
  await page.mouse.up();
}

describe("preview windows", () => {
  it("render each type: a page or map in an object over the grain, a video, an empty PDF window, and never a javascript: link", async () => {
    const page = await start();
    const drawn = await page.evaluate(() => {
      const inside = (id: string) => document.getElementById(id)!.querySelector(".preview-area")!;
      const frame = (id: string) => {
        const area = inside(id);
        const box = area.querySelector<HTMLElement>("[data-testid=preview-iframe]");
        const object = area.querySelector("object");
        return {
          object: object && { data: object.getAttribute("data"), title: object.getAttribute("title") },
          background: box && getComputedStyle(box).backgroundImage.replace(/^url\("https?:\/\/[^/]+/, 'url("'),
          shadow: box?.style.boxShadow,
          fallback: area.querySelector("[data-testid=iframe-fallback] p")?.textContent,
          fallbackLink: area.querySelector("[data-testid=iframe-fallback] a")?.getAttribute("href") ?? null,
        };
      };
      const video = inside("preview_v").querySelector("video")!;
      return {
        web: frame("preview_w"),
        js: frame("preview_js"),
        video: { autoplay: video.autoplay, controls: video.controls, sources: [...video.querySelectorAll("source")].map((s) => [s.getAttribute("src"), s.type]) },
        pdf: inside("preview_pdf").childElementCount,
      };
    });
    expect(drawn).toEqual({
      web: {
        object: { data: EMBED, title: "title of preview_w" },
        background: 'url("/images/grain-bg-9x.png")',
        shadow: "rgba(255, 255, 255, 0.1) 2px 2px 8px 3px",
        fallback: "This site does not allow access on iFrames (within other websites)",
        fallbackLink: EMBED,
      },
      js: { object: null, background: 'url("/images/grain-bg-9x.png")', shadow: "rgba(255, 255, 255, 0.1) 2px 2px 8px 3px", fallback: "This site does not allow access on iFrames (within other websites)", fallbackLink: null },
      video: { autoplay: true, controls: true, sources: [["http://127.0.0.1:9/clip.mp4", "video/mp4"]] },
      pdf: 0,
    });
  });

  it("show the title bar and move the content down while hovered; collapse to a 56 px bar without handles and expand back", async () => {
    const page = await start();
    expect(await titleBar(page, "preview_w")).toMatchObject({ shown: false, contentTop: "0px", displayHeight: 200 });
    const b = await box(page, "#preview_w");
    await page.mouse.move(b.x + b.width / 2, b.y + 150);
    await expect.poll(() => titleBar(page, "preview_w")).toMatchObject({ shown: true, height: "45px", background: "rgb(36, 35, 35)", contentTop: "45px" });
    await page.mouse.move(b.x + b.width / 2, b.y + 20);
    await expect.poll(async () => (await titleBar(page, "preview_w")).background).toBe("rgb(43, 43, 43)");
    await page.mouse.move(b.x + b.width / 2, b.y + 400);
    await expect.poll(() => titleBar(page, "preview_w")).toMatchObject({ shown: false, contentTop: "0px" });

    expect(await handles(page, "preview_w")).toBe(3);
    await overHeader(page, "preview_w");
    await page.locator("#preview_w").locator("xpath=..").getByRole("button", { name: "Collapse" }).click();
    await page.mouse.move(b.x + b.width / 2, b.y + 400);
    await expect.poll(() => titleBar(page, "preview_w")).toMatchObject({ shown: true, displayHeight: 56 });
    expect(await handles(page, "preview_w")).toBe(0);
    await overHeader(page, "preview_w");
    await page.locator("#preview_w").locator("xpath=..").getByRole("button", { name: "Expand" }).click();
    await expect.poll(async () => (await titleBar(page, "preview_w")).displayHeight).toBe(200);
    expect(await handles(page, "preview_w")).toBe(3);
    expect((await stored(page, "preview_w")).size).toEqual({ width: 300, height: 200 });
  });

  it("resize within widths 50..800; two selected grow by one delta in one undo step; an unselected one is selected alone", async () => {
    const page = await start();
    await dragHandle(page, "preview_w", "right", 600, 0);
    expect((await stored(page, "preview_w")).size).toEqual({ width: 800, height: 200 });
    expect(await selected(page)).toEqual(["preview_w"]);
    await dragHandle(page, "preview_w", "right", -900, 0);
    expect((await stored(page, "preview_w")).size).toEqual({ width: 50, height: 200 });

    await overHeader(page, "preview_2");
    await page.keyboard.down("Control");
    await clickHeader(page, "preview_2");
    await page.keyboard.up("Control");
    expect(await selected(page)).toEqual(["preview_2", "preview_w"]);
    const steps = () => page.evaluate((id) => window.__canvasPage.history.getManager().getHistory(id)!.steps.length, MAP);
    const before = await steps();
    await dragHandle(page, "preview_2", "bottomRight", 40, 30);
    expect([(await stored(page, "preview_w")).size, (await stored(page, "preview_2")).size]).toEqual([
      { width: 90, height: 230 },
      { width: 340, height: 230 },
    ]);
    expect(await steps()).toBe(before + 1);
    await page.evaluate(() => window.__canvasPage.history.undo());
    expect([(await stored(page, "preview_w")).size, (await stored(page, "preview_2")).size]).toEqual([
      { width: 50, height: 200 },
      { width: 300, height: 200 },
    ]);

    await dragHandle(page, "preview_v", "bottom", 0, 20);
    expect(await selected(page)).toEqual(["preview_v"]);
    expect((await stored(page, "preview_v")).size).toEqual({ width: 300, height: 220 });
  });

  it("at zoom 2 a handle changes the size by half the pointer's travel", async () => {
    const page = await start("matrix(2, 0, 0, 2, 0, 0)");
    await dragHandle(page, "preview_w", "right", 100, 0);
    expect((await stored(page, "preview_w")).size).toEqual({ width: 350, height: 200 });
  });

  it("edit the title into an address: Escape keeps it, Enter stores the normalised address, an unparsable text keeps the input open", async () => {
    const page = await start();
    await overHeader(page, "preview_2");
    await clickHeader(page, "preview_2");
    expect(await selected(page)).toEqual(["preview_2"]);
    const title = page.locator("#preview_2 [data-testid=preview-title]");
    const input = page.locator("#preview_2").getByPlaceholder("Enter URL");

    await title.dblclick();
    expect(await selected(page)).toEqual([]);
    await expect.poll(() => input.evaluate((e) => e === document.activeElement)).toBe(true);
    expect(await input.inputValue()).toBe("title of preview_2");
    await page.keyboard.press("Escape");
    await title.waitFor();
    expect(await stored(page, "preview_2")).toMatchObject({ title: "title of preview_2", link: "https://tessil.test/two" });

    for (const [typed, expected] of [
      ["tessil.test/x", "https://tessil.test/x"],
      ["https://www.youtube.com/watch?v=QeR7_x9&t=3", "https://www.youtube.com/embed/QeR7_x9"],
    ]) {
      await overHeader(page, "preview_2");
      await title.dblclick();
      await input.fill(typed!);
      await page.keyboard.press("Enter");
      await title.waitFor();
      expect(await stored(page, "preview_2")).toMatchObject({ title: expected, link: expected });
      expect(await title.textContent()).toBe(expected);
    }

    await overHeader(page, "preview_2");
    await title.dblclick();
    await input.fill("tessil.test:99999");
    await page.keyboard.press("Enter");
    await page.getByText("Please provide a valid url").waitFor();
    expect(await input.isVisible()).toBe(true);
    expect(await stored(page, "preview_2")).toMatchObject({ link: "https://www.youtube.com/embed/QeR7_x9" });
  });

  it("open a YouTube embed as its watch page; a header click selects the preview; a drag from the header moves it", async () => {
    const page = await start();
    await overHeader(page, "preview_w");
    await clickHeader(page, "preview_w");
    expect(await selected(page)).toEqual(["preview_w"]);
    await page.locator("#preview_w").locator("xpath=..").getByRole("button", { name: "Open" }).click();
    expect(await page.evaluate(() => window.__TESSIL_BROWSER_HOST__!.openedUrls)).toEqual(["https://www.youtube.com/watch?v=AbC12"]);

    const b = await box(page, "#preview_2");
    await page.mouse.move(b.x + b.width / 2, b.y + 25);
    await page.mouse.down();
    await page.mouse.move(b.x + b.width / 2 + 100, b.y + 85, { steps: 8 });
    await page.mouse.up();
    await expect.poll(() => page.evaluate((mapId) => window.__canvasPage.mapStore.getMapContent(mapId)!.previews!.find((p) => p.previewId === "preview_2")!.position, MAP)).toEqual({ x: 1000, y: 210 });
    expect(await selected(page)).toEqual(["preview_2"]);
  });

  it("shows a page served on a loopback port inside the window", async () => {
    server = createServer((_request, response) => response.writeHead(200, { "content-type": "text/html" }).end("<h1>Embedded page</h1>"));
    await new Promise<void>((done) => server!.listen(0, "127.0.0.1", done));
    const url = `http://127.0.0.1:${(server.address() as AddressInfo).port}/page`;
    const page = await start(undefined, [web("preview_local", 900, 450, url)]);
    await expect.poll(() => page.frames().find((frame) => frame.url() === url)?.locator("h1").textContent().catch(() => null)).toBe("Embedded page");
  });
});
