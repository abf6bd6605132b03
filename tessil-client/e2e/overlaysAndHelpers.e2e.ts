import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { afterEach, describe, expect, it } from "vitest";
import type { Browser } from "./harness/browser";
import { computed } from "./support/gallery";
import { helperEvents, openHelpers } from "./support/helpersPage";

describe("overlay", () => {
  let browser: Browser | undefined;
  const overlayEvents = async (page: Browser["page"]) => (await helperEvents(page)).filter((event) => event !== "outside");
  afterEach(async () => browser?.close());

  it("takes every Escape before anything else and closes, even from a text field", async () => {
    browser = await openHelpers();
    const { page } = browser;
    await page.getByTestId("open-overlay").click();
    await page.getByTestId("overlay-field").focus();
    await page.keyboard.press("Escape");
    await page.getByTestId("overlay-panel").waitFor({ state: "detached" });
    expect(await overlayEvents(page)).toEqual(["closed"]);
  });

  it("closes on a backdrop click but not on a click inside the panel", async () => {
    browser = await openHelpers();
    const { page } = browser;
    await page.getByTestId("open-overlay").click();
    await page.getByTestId("overlay-field").click();
    expect(await overlayEvents(page)).toEqual([]);
    await page.mouse.click(5, 5);
    expect(await overlayEvents(page)).toEqual(["closed"]);
  });

  it.each([
    ["", "rgba(0, 0, 0, 0.8)", 0.3],
    ["?width=1.5&darkening=-1", "rgba(0, 0, 0, 0.5)", 0.3],
    ["?width=0.65&darkening=0", "rgba(0, 0, 0, 0)", 0.65],
  ])("lays out the backdrop and panel for %s", async (query, backdrop, fraction) => {
    browser = await openHelpers(query);
    const { page } = browser;
    await page.getByTestId("open-overlay").click();
    await page.waitForTimeout(400); // the 0.3 s entrance
    expect(await computed(page, "overlay-backdrop", ["background-color", "z-index", "position"])).toEqual({ "background-color": backdrop, "z-index": "101", position: "fixed" });
    const panel = await page.getByTestId("overlay-panel").evaluate((element) => {
      const rect = element.getBoundingClientRect();
      return { width: Math.round(rect.width), height: Math.round(rect.height), centreY: Math.round(rect.top + rect.height / 2), centreX: Math.round(rect.left + rect.width / 2) };
    });
    expect(panel).toEqual({ width: Math.round(1280 * fraction), height: Math.round(900 * 0.95), centreY: 450, centreX: 640 });
    expect(await computed(page, "overlay-content", ["padding-top", "padding-left", "border-top-left-radius", "background-color"])).toEqual({
      "padding-top": "24px",
      "padding-left": "40px",
      "border-top-left-radius": "12px",
      "background-color": "rgba(35, 35, 35, 0.2)",
    });
  });

  it("places a right-hand panel 10 px from the edge and hides overlays in very narrow windows", async () => {
    browser = await openHelpers("?position=right");
    const { page } = browser;
    await page.getByTestId("open-overlay").click();
    await page.waitForTimeout(400);
    const right = await page.getByTestId("overlay-panel").evaluate((element) => Math.round(window.innerWidth - element.getBoundingClientRect().right));
    expect(right).toBe(10);
    await page.setViewportSize({ width: 280, height: 600 });
    expect(await computed(page, "overlay-backdrop", ["display"])).toEqual({ display: "none" });
  });
});

describe("tooltip", () => {
  let browser: Browser | undefined;
  afterEach(async () => browser?.close());

  it("shows above its trigger only after the pointer rests 2000 ms", async () => {
    browser = await openHelpers("", (page) => page.clock.install());
    const { page } = browser;
    // Paused: a loaded machine must not let real time carry the rest past the 2 s.
    await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 1000);
    await page.getByTestId("tip-hover").hover();
    await page.clock.runFor(1900);
    expect(await page.getByRole("tooltip").count()).toBe(0);
    await page.clock.runFor(200);
    const tooltip = page.getByRole("tooltip");
    await tooltip.waitFor();
    expect(await tooltip.textContent()).toBe("Hover tipCtrl K");
    const layout = await page.evaluate(() => {
      const tip = document.querySelector('[role="tooltip"]')!;
      const trigger = document.querySelector('[data-testid="tip-hover"]')!.getBoundingClientRect();
      const arrow = tip.querySelector(".tooltip-arrow")!.getBoundingClientRect();
      return {
        above: tip.getBoundingClientRect().bottom <= trigger.top,
        placement: tip.getAttribute("data-placement"),
        arrowAtBottom: arrow.top >= tip.getBoundingClientRect().bottom - 1,
        background: getComputedStyle(tip).backgroundColor,
        font: getComputedStyle(tip.firstElementChild!).fontFamily,
      };
    });
    expect(layout).toEqual({ above: true, placement: "top", arrowAtBottom: true, background: "rgb(29, 29, 29)", font: "Karla, sans-serif" });
    await page.mouse.move(1000, 800);
    await page.clock.runFor(100);
    await expect.poll(() => page.getByRole("tooltip").count()).toBe(0);
  });

  it("click mode toggles on the trigger, closes outside, and never shows without text or content", async () => {
    browser = await openHelpers();
    const { page } = browser;
    await page.getByTestId("tip-click").click();
    await page.getByTestId("tip-extra").waitFor();
    await page.getByTestId("tip-click").click();
    await expect.poll(() => page.getByRole("tooltip").count()).toBe(0);
    await page.getByTestId("tip-click").click();
    await page.getByTestId("tip-extra").waitFor();
    await page.mouse.click(1200, 850);
    await expect.poll(() => page.getByRole("tooltip").count()).toBe(0);
    await page.getByTestId("tip-empty").click();
    expect(await page.getByRole("tooltip").count()).toBe(0);
  });
});

describe("inputs and layout helpers", () => {
  let browser: Browser | undefined;
  afterEach(async () => browser?.close());

  it("SimpleTextInput: its look, the caller's style wins, the ref reaches the input", async () => {
    browser = await openHelpers();
    const { page } = browser;
    expect(await computed(page, "simple-input-plain", ["color", "font-size", "padding-left", "border-top-color", "box-shadow"])).toEqual({
      color: "rgb(255, 255, 255)",
      "font-size": "16px",
      "padding-left": "10px",
      "border-top-color": "rgba(0, 0, 0, 0)",
      "box-shadow": "none",
    });
    expect(await page.getByTestId("simple-input-plain").getAttribute("placeholder")).toBe("Input");
    expect(await page.getByTestId("simple-input-plain").isDisabled()).toBe(true);
    expect(await computed(page, "simple-input", ["color"])).toEqual({ color: "rgb(255, 0, 0)" });
    await page.getByTestId("focus-simple").click();
    expect(await page.evaluate(() => document.activeElement?.getAttribute("data-testid"))).toBe("simple-input");
  });

  it("counts grid columns from the container width and recounts on resize", async () => {
    browser = await openHelpers();
    const { page } = browser;
    const columns = (id: string) => page.getByTestId(id).locator('[data-testid="responsive-grid"]').getAttribute("data-columns");
    expect([await columns("grid-150"), await columns("grid-640")]).toEqual(["1", "3"]);
    const centred = await page.getByTestId("grid-150").evaluate((box) => {
      const grid = box.querySelector('[data-testid="responsive-grid"]')!;
      return getComputedStyle(grid).justifyContent;
    });
    expect(centred).toBe("center");
    await page.getByTestId("grid-640").evaluate((box: HTMLElement) => (box.style.width = "840px"));
    await expect.poll(() => columns("grid-640")).toBe("4");
  });

  it("scales wide content to the window and takes the scaled room", async () => {
    browser = await openHelpers();
    const { page } = browser;
    await page.setViewportSize({ width: 800, height: 900 });
    const wrapper = () =>
      page.evaluate(() => {
        const wrapper = document.querySelector('[data-testid="scalable-wrapper"]') as HTMLElement;
        return { width: wrapper.style.width, transform: (wrapper.firstElementChild as HTMLElement).style.transform };
      });
    await expect.poll(wrapper).toEqual({ width: "800px", transform: "scale(0.8)" });
    await page.setViewportSize({ width: 1200, height: 900 });
    await expect.poll(wrapper).toEqual({ width: "1000px", transform: "scale(1)" });
  });

  it("shortens a long text and slides it on hover", async () => {
    browser = await openHelpers();
    const { page } = browser;
    const text = page.getByTestId("animate-text");
    expect(await text.textContent()).toBe("abcdefghij...");
    await text.hover();
    await expect.poll(() => text.textContent()).toBe("abcdefghijklmnopqrstuvwx");
    const slide = await text.evaluate((span) => [span.style.transform, getComputedStyle(span).transitionDuration, getComputedStyle(span).transitionTimingFunction]);
    expect(slide[0]).toMatch(/^translateX\(-\d+(\.\d+)?px\)$/);
    expect(slide.slice(1)).toEqual(["1.5s", "linear"]);
    await page.mouse.move(1200, 880);
    await expect.poll(() => text.textContent()).toBe("abcdefghij...");
  });
});

describe("hooks", () => {
  let browser: Browser | undefined;
  afterEach(async () => browser?.close());

  it("resizes the sidebar from its right edge within its bounds, at most once per 16 ms", async () => {
    browser = await openHelpers("", (page) => page.clock.install());
    const { page } = browser;
    const box = (await page.getByTestId("sidebar").boundingBox())!;
    const cursor = () => page.evaluate(() => document.body.style.cursor);
    await page.mouse.move(box.x + 50, box.y + 10);
    expect(await cursor()).toBe("default");
    await page.mouse.move(box.x + box.width - 5, box.y + 10);
    expect(await cursor()).toBe("ew-resize");
    await page.mouse.down();
    await page.mouse.move(box.x + box.width + 100, box.y + 10);
    await page.mouse.move(box.x + box.width + 2000, box.y + 10);
    await page.clock.runFor(20);
    await expect.poll(() => page.getByTestId("sidebar").evaluate((element) => element.getBoundingClientRect().width)).toBe(600);
    await page.mouse.move(box.x - 2000, box.y + 10);
    await page.clock.runFor(20);
    await expect.poll(() => page.getByTestId("sidebar").evaluate((element) => element.getBoundingClientRect().width)).toBe(200);
    await page.mouse.up();
    expect(await cursor()).toBe("default");
    await page.mouse.move(box.x + 1000, box.y + 10);
    await page.clock.runFor(20);
    expect(await page.getByTestId("sidebar").evaluate((element) => element.getBoundingClientRect().width)).toBe(200);
  });

  it("reports presses outside the listed elements and the window size", async () => {
    browser = await openHelpers();
    const { page } = browser;
    await page.getByTestId("inside-a").click();
    await page.getByTestId("inside-b").click();
    expect(await helperEvents(page)).toEqual([]);
    await page.getByTestId("heading").click();
    expect(await helperEvents(page)).toEqual(["outside"]);
    await page.setViewportSize({ width: 1000, height: 700 });
    await expect.poll(() => page.getByTestId("dimension").evaluate((el) => [el.dataset.width, el.dataset.height])).toEqual(["1000", "700"]);
  });
});

describe("icons", () => {
  let browser: Browser | undefined;
  afterEach(async () => browser?.close());

  it("IconLoader draws loaded icons at their size and colour, unknown names as nothing", async () => {
    browser = await openHelpers();
    const { page } = browser;
    await page.locator('[data-testid="icon-default"] svg').waitFor();
    await page.locator('[data-testid="icon-sized"] svg').waitFor();
    const sizes = await page.evaluate(() =>
      ["icon-default", "icon-sized"].map((id) => {
        const svg = document.querySelector(`[data-testid="${id}"] svg`)!;
        const rect = svg.getBoundingClientRect();
        return [rect.width, rect.height, getComputedStyle(svg).color];
      }),
    );
    expect(sizes).toEqual([
      [20, 20, "rgb(0, 128, 0)"],
      [30, 30, "rgb(255, 255, 255)"],
    ]);
    expect(await page.getByTestId("icon-unknown").innerHTML()).toBe("");
  });

  it.each([
    ["", ["none", "flex", "flex"]],
    ["?results", ["flex", "none", "none"]],
  ])("the picker frame %s shows results or the overview", async (query, displays) => {
    browser = await openHelpers(query);
    const { page } = browser;
    const shown = await page.evaluate(() =>
      ["resultsFrame", "frequentlyUsedFrame", "mainIconOverview"].map((node) => getComputedStyle(document.querySelector(`[data-node="${node}"]`)!).display),
    );
    expect(shown).toEqual(displays);
    const texts = await page.evaluate(() => ["emojiTabButton", "iconsTabButton", "resultsTitle", "frequentlyUsedTitle", "cabanaIconsTitle", "microsoftIconsTitle"].map((node) => document.querySelector(`[data-node="${node}"]`)!.textContent));
    expect(texts).toEqual(["Emojis", "Icons", "Results", "Frequently Used", "Cabana", "Microsoft"]);
    const swatches = await page.evaluate(() => [...document.querySelectorAll('[data-node="colorContainer"] [data-node]')].map((node) => node.getAttribute("data-node")));
    expect(swatches).toEqual([
      "linearLightGrey", "linearMediumGrey", "linearLavender", "linearTeal", "linearMintGreen", "tessilGreen",
      "linearYellow", "linearOrange", "linearLightPink", "linearRed", "eggshell", "raveloLogoBlue",
    ]);
  });

  it("keeps icon artwork out of the scripts a page loads up front", () => {
    const dist = fileURLToPath(new URL("../dist-test/", import.meta.url));
    const html = readFileSync(`${dist}src/testPages/helpers.html`, "utf8");
    const upFront = [...html.matchAll(/(?:src|href)="\/(assets\/[^"]+\.js)"/g)].map((match) => match[1]!);
    expect(upFront.length).toBeGreaterThan(0);
    // Path data of three icons of different families.
    const artwork = ["M20 11a8.1 8.1 0 0 0 -15.5 -2", "M12.707 2.293l9 9", "m9.47 9.64-.7-5.87"];
    const found = upFront.filter((file) => artwork.some((data) => readFileSync(`${dist}${file}`, "utf8").includes(data)));
    expect(found).toEqual([]);
  });
});
