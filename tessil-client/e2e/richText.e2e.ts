import { afterAll, beforeAll, describe, expect, inject, it } from "vitest";
import { openBrowser, type Browser } from "./harness/browser";
import { openModulePage, withPageModule } from "./harness/modules";

type Modules = typeof import("./fixtures/richTextModules");
const MODULES = "/e2e/fixtures/richTextModules.tsx";

const link = (url: string, text: string) => ({ type: "Link", url, children: [{ text }] });
const NOTE = [
  { type: "Paragraph", children: [{ text: "read " }, link("https://www.example.org/docs/a", "example.org"), { text: " now" }] },
  { type: "Paragraph", children: [{ text: "" }] },
  { type: "Paragraph", children: [{ text: "unsafe " }, link("javascript:alert(1)", "script")] },
];

describe("links in a note's read-only view, in Chromium with the host substitute", () => {
  let browser: Browser;
  const page = () => browser.page;
  const seen = () =>
    page().evaluate(() => ({ opened: [...window.__TESSIL_BROWSER_HOST__!.openedUrls], itemClicks: window.__itemClicks }));
  const toast = () => page().getByText("Error opening URL in browser");

  beforeAll(async () => {
    browser = await openBrowser();
    await openModulePage(page(), inject("devUrl"), MODULES);
    await withPageModule(page(), MODULES, ({ mountNote }: Modules, note) => mountNote(note), NOTE);
    await page().locator(".slate-view").waitFor();
  });
  afterAll(async () => browser?.close());

  it("shows the note: the link in the link colour, the empty paragraph a line high", async () => {
    const drawn = await page().locator(".slate-view").evaluate((view) => {
      const [first, empty] = [...view.querySelectorAll("p")];
      return {
        text: first!.textContent,
        linkColour: getComputedStyle(view.querySelector("a")!).color,
        emptyHeight: Math.round(empty!.getBoundingClientRect().height - 2),
        lineHeight: Math.round(parseFloat(getComputedStyle(view).lineHeight)),
      };
    });
    expect(drawn).toEqual({ text: "read example.org now", linkColour: "rgb(112, 145, 230)", emptyHeight: 24, lineHeight: 24 });
  });

  it("a click without Meta does not follow the link and reaches the note", async () => {
    const address = page().url();
    await page().getByText("example.org").click();
    expect(await seen()).toEqual({ opened: [], itemClicks: 1 });
    expect(page().url()).toBe(address);
  });

  it("a Meta-click opens the address through the shell and stops at the link", async () => {
    await page().keyboard.down("Meta");
    await page().getByText("example.org").click();
    await page().keyboard.up("Meta");
    expect(await seen()).toEqual({ opened: ["https://www.example.org/docs/a"], itemClicks: 1 });
    expect(browser.context.pages()).toHaveLength(1);
  });

  it("a Meta-click on a javascript: link opens nothing and shows the toast", async () => {
    await page().keyboard.down("Meta");
    await page().getByText("script").click();
    await page().keyboard.up("Meta");
    await toast().waitFor();
    expect(await seen()).toEqual({ opened: ["https://www.example.org/docs/a"], itemClicks: 1 });
  });

  it("openInDefaultBrowser itself refuses a javascript: address", async () => {
    const shown = await toast().count();
    await withPageModule(page(), MODULES, ({ openInDefaultBrowser }: Modules) => openInDefaultBrowser("javascript:alert(2)"));
    await expect.poll(() => toast().count()).toBe(shown + 1);
    expect((await seen()).opened).toEqual(["https://www.example.org/docs/a"]);
  });

  it("a picture that fails to load shows the placeholder picture that ships with the pages", async () => {
    const picture = [{ type: "Image", url: "/images/no-such-picture.png", alt: "image data", children: [{ text: "images" }] }];
    await withPageModule(page(), MODULES, ({ mountNote }: Modules, note) => mountNote(note), picture);
    const img = page().locator("img");
    await expect.poll(() => img.evaluate((element: HTMLImageElement) => element.complete && element.naturalWidth)).toBeGreaterThan(0);
    expect(await img.getAttribute("src")).toBe("/images/placeholderImg.jpg");
  });
});

describe("links in a plain browser, outside the host", () => {
  let browser: Browser;
  afterAll(async () => browser?.close());

  it("a Meta-click opens the address in a new page without a way back; a javascript: link opens nothing", async () => {
    browser = await openBrowser({ plain: true });
    const { page, context } = browser;
    await openModulePage(page, inject("devUrl"), MODULES);
    const address = `${inject("devUrl")}/opened-from-a-note`;
    const note = [{ type: "Paragraph", children: [link(address, "here"), { text: " and " }, link("javascript:alert(1)", "script")] }];
    await withPageModule(page, MODULES, ({ mountNote }: Modules, doc) => mountNote(doc), note);

    const opened = context.waitForEvent("page");
    await page.keyboard.down("Meta");
    await page.getByText("here").click();
    const popup = await opened;
    await popup.waitForLoadState();
    expect([popup.url(), await popup.evaluate(() => window.opener)]).toEqual([address, null]);

    await page.getByText("script").click();
    await page.keyboard.up("Meta");
    await page.getByText("Error opening URL in browser").waitFor();
    expect(context.pages()).toHaveLength(2);
    expect(await page.evaluate(() => [window.__TESSIL_BROWSER_HOST__, window.__itemClicks])).toEqual([undefined, 0]);
  });
});
