import { afterEach, describe, expect, it } from "vitest";
import type { Browser } from "./harness/browser";
import { computed, galleryEvents, openGallery } from "./support/gallery";

const box = ["width", "height"];

describe("accessible primitive controls", () => {
  let browser: Browser | undefined;
  afterEach(async () => browser?.close());

  it("sizes buttons, lets a caller's class win, and blocks a loading button", async () => {
    browser = await openGallery();
    const { page } = browser;
    const heights = await Promise.all(
      ["pbutton-default", "pbutton-sm", "pbutton-lg"].map(async (id) => (await computed(page, id, ["height"])).height),
    );
    expect(heights).toEqual(["40px", "36px", "44px"]);
    expect(await computed(page, "pbutton-icon", box)).toEqual({ width: "40px", height: "40px" });
    expect(await computed(page, "pbutton-classed", ["height"])).toEqual({ height: "80px" });
    expect(await computed(page, "pbutton-outline", ["border-top-width", "border-top-color"])).toEqual({
      "border-top-width": "1px",
      "border-top-color": "rgb(22, 22, 23)",
    });
    expect(await page.getByTestId("pbutton-aschild").evaluate((element) => element.tagName)).toBe("A");

    const loading = page.getByTestId("pbutton-loading");
    expect(await loading.isDisabled()).toBe(true);
    expect(await loading.evaluate((button) => button.firstElementChild?.getAttribute("data-testid"))).toBe("button-spinner");
    expect(await computed(page, "button-spinner", ["animation-duration", "animation-timing-function"])).toEqual({
      "animation-duration": "1s",
      "animation-timing-function": "linear",
    });
    await loading.click({ force: true });
    expect(await galleryEvents(page)).toEqual([]);
  });

  it("draws badges, round check boxes sized by their item, and switches", async () => {
    browser = await openGallery();
    const { page } = browser;
    expect(await computed(page, "badge-custom", ["background-color", "font-size"])).toEqual({
      "background-color": "rgba(0, 0, 0, 0)",
      "font-size": "12px",
    });
    expect(await computed(page, "badge-default", ["background-color"])).toEqual({ "background-color": "rgb(18, 165, 50)" });

    const plain = await computed(page, "checkbox-plain", [...box, "border-top-left-radius"]);
    expect([plain.width, plain.height, parseFloat(plain["border-top-left-radius"]!) >= 8]).toEqual(["16px", "16px", true]);
    // A done task note on a white fill: a 28 px black filled box with a white tick as large as the box.
    expect(await computed(page, "checkbox-item", [...box, "background-color", "border-top-color", "color"])).toEqual({
      width: "28px",
      height: "28px",
      "background-color": "rgb(0, 0, 0)",
      "border-top-color": "rgb(0, 0, 0)",
      color: "rgb(255, 255, 255)",
    });
    const ticks = await page.evaluate(() =>
      ["checkbox-item", "checkbox-nostyle"].map((id) => document.querySelector(`[data-testid="${id}"] svg`)!.getAttribute("width")),
    );
    expect(ticks).toEqual(["28", "10"]);

    expect(await computed(page, "pswitch-on", [...box, "background-color"])).toEqual({ width: "42px", height: "16px", "background-color": "rgb(18, 165, 50)" });
    expect(await computed(page, "pswitch-off", ["background-color"])).toEqual({ "background-color": "rgb(23, 23, 23)" });
    // The thumb slides by 1.25 rem when on.
    const thumbs = await page.evaluate(() =>
      ["pswitch-on", "pswitch-off"].map((id) => {
        const thumb = document.querySelector(`[data-testid="${id}"] span`)!;
        return new DOMMatrix(getComputedStyle(thumb).translate === "none" ? "none" : `translate(${getComputedStyle(thumb).translate.split(" ")[0]})`).e;
      }),
    );
    expect(thumbs).toEqual([20, 0]);
  });

  it("dialog: dark overlay, bounded content, hidden close text, and the input keeps the focus", async () => {
    browser = await openGallery();
    const { page } = browser;
    await page.getByTestId("dialog-trigger").click();
    await page.getByTestId("dialog-content").waitFor();
    await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute("data-testid"))).toBe("dialog-input");
    const overlay = await page.evaluate(() => getComputedStyle(document.querySelector('[data-testid="dialog-content"]')!.previousElementSibling!).backgroundColor);
    expect(overlay).toBe("rgba(0, 0, 0, 0.8)");
    expect(await computed(page, "dialog-content", ["max-width"])).toEqual({ "max-width": "512px" });
    expect(await page.getByRole("button", { name: "Close" }).isVisible()).toBe(true);
  });

  it("drop-down menu 4 px from its trigger, at least 8 rem wide, no focus background on plain items", async () => {
    browser = await openGallery();
    const { page } = browser;
    await page.getByTestId("menu-trigger").click();
    await page.getByTestId("menu-content").waitFor();
    // Measured once the opening zoom has finished.
    const layout = () =>
      page.evaluate(() => {
        const trigger = document.querySelector('[data-testid="menu-trigger"]')!.getBoundingClientRect();
        const content = document.querySelector('[data-testid="menu-content"]')!;
        return { gap: Math.round(content.getBoundingClientRect().top - trigger.bottom), minWidth: getComputedStyle(content).minWidth };
      });
    await expect.poll(layout).toEqual({ gap: 4, minWidth: "128px" });
    await page.keyboard.press("ArrowDown");
    await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute("data-testid"))).toBe("menu-item");
    expect(await computed(page, "menu-item", ["background-color"])).toEqual({ "background-color": "rgba(0, 0, 0, 0)" });
  });

  it("select content takes the trigger's width and at most 24 rem", async () => {
    browser = await openGallery();
    const { page } = browser;
    await page.getByTestId("pselect-trigger").click();
    await page.getByTestId("pselect-content").waitFor();
    const sizes = () =>
      page.evaluate(() => ({
        trigger: Math.round(document.querySelector('[data-testid="pselect-trigger"]')!.getBoundingClientRect().width),
        content: Math.round(document.querySelector('[data-testid="pselect-content"]')!.getBoundingClientRect().width),
        maxHeight: getComputedStyle(document.querySelector('[data-testid="pselect-content"]')!).maxHeight,
      }));
    await expect.poll(sizes).toEqual({ trigger: 192, content: 192, maxHeight: "384px" });
  });
});
