import { afterEach, describe, expect, it } from "vitest";
import type { Browser } from "./harness/browser";
import { computed, galleryEvents, openGallery } from "./support/gallery";

/** The look each `color` value selects (background colour, or the gradient for the two gradients). */
const BUTTON_BACKGROUNDS: [color: string, background: string][] = [
  ["default", "rgb(35, 35, 32)"],
  ["blue", "rgb(0, 145, 255)"],
  ["green", "rgb(48, 164, 108)"],
  ["yellow", "rgb(245, 217, 10)"],
  ["red", "rgb(229, 77, 46)"],
  ["sand", "rgb(113, 112, 105)"],
  ["white", "rgb(255, 255, 255)"],
  ["softBlue", "rgb(237, 246, 255)"],
  ["softGreen", "rgb(233, 249, 238)"],
  ["softYellow", "rgb(255, 251, 209)"],
  ["softRed", "rgb(255, 240, 238)"],
  ["softSand", "rgb(238, 238, 236)"],
  ["clear", "rgba(0, 0, 0, 0)"],
  ["link", "rgba(0, 0, 0, 0)"],
  ["darkGrey", "linear-gradient(rgb(47, 47, 49), rgb(59, 59, 59))"],
  ["tessilGreen", "linear-gradient(rgb(16, 118, 39), rgb(19, 167, 52))"],
  ["transparentThing", "rgba(35, 35, 32, 0.15)"],
  // An unknown value keeps the default look.
  ["purple", "rgb(35, 35, 32)"],
];

describe("generated design controls", () => {
  let browser: Browser | undefined;
  afterEach(async () => browser?.close());

  it("gives each button colour its look", async () => {
    browser = await openGallery();
    const looks = await browser.page.evaluate(
      (colors) =>
        colors.map((color) => {
          const style = getComputedStyle(document.querySelector(`[data-testid="button-${color}"]`)!);
          return [color, style.backgroundImage !== "none" ? style.backgroundImage : style.backgroundColor];
        }),
      BUTTON_BACKGROUNDS.map(([color]) => color),
    );
    expect(looks).toEqual(BUTTON_BACKGROUNDS);
  });

  it("renders buttons as buttons, submit buttons and links, with their defaults", async () => {
    browser = await openGallery();
    const { page } = browser;
    const shape = await page.evaluate(() => {
      const of = (id: string) => document.querySelector(`[data-testid="${id}"]`) as HTMLElement;
      return {
        plain: [of("button-default").tagName, of("button-default").getAttribute("type"), of("button-default").textContent],
        submit: of("button-submit").getAttribute("type"),
        disabled: (of("button-disabled") as HTMLButtonElement).disabled,
        link: [of("link-newtab").tagName, of("link-newtab").getAttribute("href"), of("link-newtab").getAttribute("target"), of("link-newtab").getAttribute("rel")],
        sameTab: [of("link-plain").getAttribute("target"), of("link-plain").getAttribute("rel")],
        tessil: of("tessil-default").textContent,
      };
    });
    expect(shape).toEqual({
      plain: ["BUTTON", "button", "show Icons"],
      submit: "submit",
      disabled: true,
      link: ["A", "https://example.org/page", "_blank", "noopener noreferrer"],
      sameTab: [null, null],
      tessil: "button text",
    });
    expect(await computed(page, "tessil-plus", ["height", "padding-top", "padding-left"])).toEqual({
      height: "22px",
      "padding-top": "3px",
      "padding-left": "4px",
    });

    await page.getByTestId("button-disabled").click({ force: true });
    await page.getByTestId("button-default").click();
    expect(await galleryEvents(page)).toEqual(["button-default"]);

    // Keyboard focus shows the ring.
    await page.getByTestId("button-default").focus();
    await page.keyboard.press("Shift+Tab");
    await page.keyboard.press("Tab");
    await expect.poll(async () => (await computed(page, "button-default", ["box-shadow"]))["box-shadow"]).toBe("rgb(150, 199, 242) 0px 0px 0px 3px");
  });

  it("opens new-tab links in the default browser inside the host, web and mail addresses only", async () => {
    browser = await openGallery();
    const { page } = browser;
    const warnings: string[] = [];
    page.on("console", (message) => message.type() === "warning" && warnings.push(message.text()));
    await page.getByTestId("link-newtab").click();
    await page.getByTestId("link-file").click();
    const opened = await page.waitForFunction(() => window.__TESSIL_BROWSER_HOST__?.openedUrls.length && window.__TESSIL_BROWSER_HOST__.openedUrls);
    expect(await opened.jsonValue()).toEqual(["https://example.org/page"]);
    expect(warnings.some((text) => text.includes("file:///etc/passwd"))).toBe(true);
    expect(page.url()).toContain("gallery.html");
  });

  it("opens new-tab links in a new tab in a plain browser", async () => {
    browser = await openGallery({ plain: true });
    const { page, context } = browser;
    const [popup] = await Promise.all([context.waitForEvent("page"), page.getByTestId("link-newtab").click()]);
    expect(popup).toBeDefined();
    expect(page.url()).toContain("gallery.html");
  });

  it("text input: placeholder, change events, and the caller's style over the wrapper's", async () => {
    browser = await openGallery();
    const { page } = browser;
    const input = page.getByTestId("text-input").locator("input");
    expect(await input.getAttribute("placeholder")).toBe("Enter something…");
    await input.fill("hi");
    expect(await galleryEvents(page)).toEqual([{ input: "hi" }]);
    expect(await computed(page, "text-input", ["color", "border-top-color", "box-shadow"])).toEqual({
      color: "rgb(255, 255, 255)",
      "border-top-color": "rgba(0, 0, 0, 0)",
      "box-shadow": "none",
    });
    expect(await computed(page, "text-input-styled", ["color"])).toEqual({ color: "rgb(255, 0, 0)" });
  });

  it("select: placeholder, overlay below the trigger, keyboard choice, groups", async () => {
    browser = await openGallery();
    const { page } = browser;
    const trigger = page.getByTestId("select").locator("button");
    expect(await trigger.textContent()).toBe("Select…");
    expect(await page.getByTestId("select-unknown").locator("button").textContent()).toBe("Select…");

    await trigger.click();
    const listbox = page.getByRole("listbox");
    await listbox.waitFor();
    const gap = await page.evaluate(() => {
      const trigger = document.querySelector('[data-testid="select"] button')!.getBoundingClientRect();
      const panel = document.querySelector('[role="listbox"]')!.parentElement!.getBoundingClientRect();
      return Math.round(panel.top - trigger.bottom);
    });
    expect(gap).toBe(2);
    const separators = await page.evaluate(() =>
      [...document.querySelectorAll('[role="listbox"] [role="separator"]')].map((element) => {
        const style = getComputedStyle(element);
        return [style.display, style.height, style.backgroundColor];
      }),
    );
    expect(separators).toEqual([
      ["none", "1px", "rgb(227, 227, 224)"],
      ["block", "1px", "rgb(227, 227, 224)"],
    ]);

    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Enter");
    await listbox.waitFor({ state: "detached" });
    expect(await galleryEvents(page)).toEqual([{ select: "pear" }]);
    expect(await trigger.textContent()).toBe("Pear");
  });

  it("switch, slider, labels, description and shortcut label", async () => {
    browser = await openGallery();
    const { page } = browser;
    await page.getByTestId("switch").click();
    expect(await page.getByTestId("switch").textContent()).toBe("LabelDescription…");

    const slider = page.getByTestId("slider");
    expect(await slider.locator("output").textContent()).toBe("50");
    await slider.getByRole("slider").focus();
    await page.keyboard.press("ArrowRight");
    expect(await galleryEvents(page)).toEqual([{ switch: true }, { slider: 51 }]);
    const green = page.getByTestId("slider-green");
    expect(await green.locator("output").textContent()).toBe("loud");
    // An initial value past the end starts at the end.
    expect(await green.getByRole("slider").inputValue()).toBe("80");
    const fills = await page.evaluate(() =>
      ["slider", "slider-green"].map((id) => {
        const track = document.querySelector(`[data-testid="${id}"]`)!;
        const fill = [...track.querySelectorAll("div")].find((d) => d.style.width.endsWith("%"))!;
        return getComputedStyle(fill).backgroundColor;
      }),
    );
    expect(fills).toEqual(["rgb(37, 99, 235)", "rgb(120, 224, 143)"]);

    const labels = await page.evaluate(() =>
      ["label-required", "label-optional", "label-plain"].map((id) => {
        const label = document.querySelector(`[data-testid="${id}"]`)!;
        return [...label.children].map((child) => [child.textContent, getComputedStyle(child).color]);
      }),
    );
    expect(labels[0]![1]).toEqual(["*", "rgb(220, 38, 38)"]);
    expect(labels[1]![1]).toEqual(["(optional)", "rgb(107, 114, 128)"]);
    expect(labels[2]!.map(([text]) => text)).toEqual(["Plain"]);
    expect(await page.getByTestId("description").textContent()).toBe("Description…");

    expect(await page.getByTestId("shortcut").textContent()).toBe("cmd + shift + A");
    expect(await computed(page, "shortcut", ["width", "border-top-width"])).toEqual({ width: "91px", "border-top-width": "0px" });
    expect(await computed(page, "shortcut-border", ["border-top-width", "border-top-color"])).toEqual({
      "border-top-width": "1px",
      "border-top-color": "rgb(42, 40, 40)",
    });
  });

  it("draws the six icons in the current colour with their view boxes", async () => {
    browser = await openGallery();
    const icons = await browser.page.evaluate(() =>
      [...document.querySelectorAll('[data-testid="icons"] svg')].map((svg) => [
        svg.getAttribute("data-testid"),
        svg.getAttribute("viewBox"),
        getComputedStyle(svg).stroke,
        svg.getBoundingClientRect().height,
      ]),
    );
    expect(icons).toEqual([
      ["icon-chevron-down", "0 0 24 24", "rgb(0, 128, 0)", 16],
      ["icon-chevron-up", "0 0 24 24", "rgb(0, 128, 0)", 16],
      ["icon-command", "0 0 17 17", "rgb(0, 128, 0)", 16],
      ["icon-6", "0 0 16 16", "rgb(0, 128, 0)", 16],
      ["icon-dots", "0 0 24 24", "rgb(0, 128, 0)", 16],
      ["icon-info", "0 0 20 20", "rgb(0, 128, 0)", 16],
    ]);
    const command = browser.page.getByTestId("icon-command");
    expect(await command.evaluate((svg) => [getComputedStyle(svg).opacity, svg.querySelector("title")?.textContent])).toEqual(["0.8", "Command"]);
  });
});
