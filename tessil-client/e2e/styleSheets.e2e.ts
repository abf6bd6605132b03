import { afterEach, describe, expect, inject, it } from "vitest";
import { openBrowser, type Browser } from "./harness/browser";
import { computed, openGallery } from "./support/gallery";

/** Every `--plasmic-token-*` with the value the generated controls rely on. */
const TOKENS: [string, string][] = [
  ["eggshell", "rgba(255, 246, 236, 1)"], ["grey", "#d9d9d9"], ["dark-grey", "#2a2828"], ["red", "#d6455b"],
  ["darker-grey", "#313131"], ["white", "#ffffff"], ["orange-50", "rgba(255, 246, 236, 1)"],
  ["gray-400", "rgba(155, 162, 174, 1)"], ["tessil-green", "#13a734"], ["tessil-mint-green", "#78e08f"],
  ["linear-light-grey", "#bfc2c8"], ["linear-medium-grey", "#98a2b3"], ["linear-lavender", "#6369d2"],
  ["linear-teal", "#54b2ce"], ["linear-mint-green", "#78e08f"], ["linear-yellow", "#ebc109"],
  ["linear-orange", "#e79e4d"], ["linear-light-pink", "#f1cac2"], ["linear-red", "#dd635a"],
  ["ravelo-logo-blue", "#5978e8"], ["logo-blue", "#5978e8"], ["button-shadow", "#00000033"],
  ["dark-background", "#231f20"], ["medium-grey", "#bebebe"], ["almost-white", "#fdfdfc"],
  ["spotify-green", "#1dd35e"], ["twitter-blue", "#2280cc"], ["dark", "#353132"], ["purple", "#7500bf"],
  ["mountain-blue", "#2141b3"], ["orange", "#eb8442"], ["yellow", "#f9c43c"], ["map-background", "#1e1d1d"],
  ["basic-text-primary", "#030712"], ["basic-text-secondary", "#6b7280"], ["basic-container-background", "#ffffff"],
  ["basic-input-background", "#e5e7eb"], ["neutral-neutral-soft", "#e5e7eb"], ["brand-brand", "#2563eb"],
  ["destructive-destructive", "#dc2626"], ["sans-serif", '"Inter", sans-serif'],
  ["font-sm", "0.75rem"], ["font-md", "1rem"], ["font-lg", "1.25rem"],
  ["line-height-sm", "1"], ["line-height-md", "1.25"], ["line-height-lg", "1.4"],
  ["size-1", "0.0625ch"], ["size-2", "0.125rem"], ["size-3", "0.188rem"], ["size-4", "0.25rem"],
  ["size-6", "0.375rem"], ["size-8", "0.5rem"], ["size-10", "0.625rem"], ["size-12", "0.75rem"],
  ["size-14", "0.875rem"], ["size-16", "1rem"], ["size-20", "1.25rem"], ["size-24", "1.5rem"],
  ["s-ize-28", "1.75rem"], ["size-32", "2rem"],
];

/** Style rules read from the sheets themselves (scroll bar pseudo-elements have no computed style). */
const RULES: [selector: string, property: string, value: string][] = [
  ["::-webkit-scrollbar", "width", "5px"],
  ["::-webkit-scrollbar-thumb", "background", "rgb(30, 29, 29)"],
  ["::-webkit-scrollbar-thumb", "border-radius", "10px"],
  ["::-webkit-scrollbar-thumb:hover", "background", "rgb(56, 55, 55)"],
  ["::-webkit-scrollbar-track", "background-color", "rgba(0, 0, 0, 0)"],
  [".tabs-tab-active .tabs-tab-label", "color", "rgb(19, 167, 52)"],
  [".tabs-ink-bar", "background", "rgb(19, 167, 52)"],
  [".custom", "color", "rgb(236, 236, 236)"],
  [".custom", "background-color", "rgb(23, 23, 23)"],
  [".shortcut-keys", "background-color", "rgb(39, 39, 42)"],
  ["input[type=\"text\"]", "background-color", "rgba(0, 0, 0, 0)"],
  // Widths below a device pixel are rounded in computed styles, so these are read as written.
  [".selecto-Area", "border-top-width", "1.5px"],
  [".selecto-Default", "border-top-width", "1px"],
  ['.tooltip[data-placement^="top"] .tooltip-arrow::before, .tooltip[data-placement^="top"] .tooltip-arrow::after', "border-top-width", "0.4rem"],
  ['.tooltip[data-placement^="top"] .tooltip-arrow::before, .tooltip[data-placement^="top"] .tooltip-arrow::after', "border-left-width", "0.5rem"],
  [".animate.pop > *, .animate.pop-center > *", "transform", "scale(0.95)"],
  [".animate.slideup > *", "transform", "translateY(5%)"],
  [".animate.slidedown > *", "transform", "translateY(-5%)"],
];

describe("global style sheets", () => {
  let browser: Browser | undefined;
  afterEach(async () => browser?.close());

  it("paints the page background and font before anything is drawn, from local fonts only", async () => {
    browser = await openBrowser();
    const { page } = browser;
    await page.goto(`${inject("appUrl")}/splash.html`);
    const body = await page.evaluate(() => {
      const style = getComputedStyle(document.body);
      return { background: style.backgroundColor, font: style.fontFamily, lineHeight: style.lineHeight, fontSize: style.fontSize, color: style.color };
    });
    expect(body.background).toBe("rgb(30, 29, 29)");
    expect(body.font).toMatch(/^"Source Sans Pro"/);
    expect(parseFloat(body.lineHeight) / parseFloat(body.fontSize)).toBe(1.5);
    expect(body.color).toBe("rgb(71, 85, 105)");

    const loaded = await page.evaluate(async () => {
      const faces = await document.fonts.load('700 16px "Source Sans Pro"');
      return faces.map((face) => face.status);
    });
    expect(loaded).toEqual(["loaded"]);
    expect(browser.offLoopbackRequests).toEqual([]);
  });

  it("loads the four sheets in order: account kit, component runtime, fonts, program's own", async () => {
    browser = await openBrowser();
    const { page } = browser;
    await page.goto(`${inject("appUrl")}/splash.html`);
    const positions = await page.evaluate(() => {
      const rules = [...document.styleSheets].flatMap((sheet) => [...sheet.cssRules]);
      const flat: CSSRule[] = [];
      const walk = (list: CSSRule[]) => list.forEach((rule) => (flat.push(rule), "cssRules" in rule && walk([...(rule as CSSGroupingRule).cssRules])));
      walk(rules);
      const at = (test: (rule: CSSRule) => boolean) => flat.findIndex(test);
      return {
        accountKit: at((rule) => rule instanceof CSSStyleRule && rule.style.getPropertyValue("--secondary") !== ""),
        runtime: at((rule) => rule instanceof CSSStyleRule && rule.selectorText === "[data-plasmic-root]"),
        fonts: at((rule) => rule instanceof CSSFontFaceRule),
        program: at((rule) => rule instanceof CSSStyleRule && rule.selectorText === ".selecto-Default"),
      };
    });
    expect(Object.values(positions).every((index) => index >= 0)).toBe(true);
    expect(positions.accountKit).toBeLessThan(positions.runtime);
    expect(positions.runtime).toBeLessThan(positions.fonts);
    expect(positions.fonts).toBeLessThan(positions.program);
  });

  it("defines every design token with its value", async () => {
    browser = await openGallery();
    // The build may rewrite a value's spelling (#ffffff as #fff), so both sides are resolved
    // through the same property of a probe element before they are compared.
    const resolved = await browser.page.evaluate((tokens) => {
      const probe = document.body.appendChild(document.createElement("div"));
      const property = (name: string) =>
        name === "sans-serif" ? "font-family" : name.startsWith("line-height") ? "flex-grow" : /^(font-|s-?ize-)/.test(name) ? "width" : "color";
      const resolve = (name: string, value: string) => {
        probe.style.setProperty(property(name), value);
        const out = getComputedStyle(probe).getPropertyValue(property(name));
        probe.style.removeProperty(property(name));
        return out;
      };
      const result = tokens.map(([name, expected]) => [name, resolve(name, `var(--plasmic-token-${name})`), resolve(name, expected)]);
      probe.remove();
      return result;
    }, TOKENS);
    expect(Object.fromEntries(resolved.map(([name, actual]) => [name, actual]))).toEqual(Object.fromEntries(resolved.map(([name, , expected]) => [name, expected])));
    const declared = await browser.page.evaluate(
      (names) => names.filter((name) => getComputedStyle(document.documentElement).getPropertyValue(`--plasmic-token-${name}`).trim() === ""),
      TOKENS.map(([name]) => name),
    );
    expect(declared).toEqual([]);
  });

  it("holds the scroll bar, tab and form rules", async () => {
    browser = await openGallery();
    const found = await browser.page.evaluate((rules) => {
      const all = [...document.styleSheets].flatMap((sheet) => [...sheet.cssRules]).flatMap((rule) =>
        "cssRules" in rule ? [rule, ...(rule as CSSGroupingRule).cssRules] : [rule],
      );
      return rules.map(([selector, property]) => {
        const rule = all.find((r): r is CSSStyleRule => r instanceof CSSStyleRule && r.selectorText === selector && r.style.getPropertyValue(property) !== "");
        const value = rule?.style.getPropertyValue(property) ?? "(missing)";
        // A minifier may spell a transparent background as its initial value.
        return value === "initial" || value === "transparent" ? "rgba(0, 0, 0, 0)" : value;
      });
    }, RULES);
    expect(found).toEqual(RULES.map(([, , value]) => value));
  });

  it("applies the page rules to elements", async () => {
    browser = await openGallery();
    const { page } = browser;
    const page100 = await page.evaluate(() =>
      ["html", "body", "#root"].map((selector) => {
        const element = document.querySelector(selector)!;
        const style = getComputedStyle(element);
        return [element.getBoundingClientRect().height === window.innerHeight, style.scrollbarWidth, style.overflowAnchor];
      }),
    );
    expect(page100).toEqual([[true, "none", "none"], [true, "none", "none"], [true, "none", "none"]]);

    await page.getByTestId("plain-input").focus();
    expect(await computed(page, "plain-input", ["outline-style", "box-shadow", "box-sizing", "border-top-color"])).toEqual({
      "outline-style": "none",
      "box-shadow": "none",
      "box-sizing": "border-box",
      "border-top-color": "rgb(229, 231, 235)",
    });
    expect(await computed(page, "button-default", ["cursor"])).toEqual({ cursor: "pointer" });
    // A closed accordion section's trigger button carries the closed state itself.
    expect(await computed(page, "closed-button", ["border-bottom-left-radius", "border-bottom-right-radius"])).toEqual({
      "border-bottom-left-radius": "16px",
      "border-bottom-right-radius": "16px",
    });
    expect(await computed(page, "closed-section", ["border-bottom-left-radius", "border-top-left-radius"])).toEqual({
      "border-bottom-left-radius": "16px",
      "border-top-left-radius": "0px",
    });
    expect(await computed(page, "typo-h1", ["display"])).toEqual({ display: "block" });
    expect(await computed(page, "image", ["display", "max-width", "image-rendering"])).toEqual({
      display: "block",
      "max-width": "100%",
      "image-rendering": "crisp-edges",
    });
    expect(await computed(page, "utility-primary", ["background-color"])).toEqual({ "background-color": "rgb(18, 165, 50)" });
    expect(await computed(page, "spinner", ["animation-duration", "animation-timing-function", "animation-iteration-count"])).toEqual({
      "animation-duration": "1s",
      "animation-timing-function": "linear",
      "animation-iteration-count": "infinite",
    });
    const ellipsis = await page.getByTestId("ellipsis").evaluate((element) => {
      const lineHeight = parseFloat(getComputedStyle(element).lineHeight);
      return Math.round(element.getBoundingClientRect().height / lineHeight);
    });
    expect(ellipsis).toBe(2);
  });

  it("lets the rubber-band box win over the selection library's own styles", async () => {
    browser = await openGallery();
    const { page } = browser;
    // The library injects its rules at run time, after our sheets.
    await page.addStyleTag({ content: ".selecto-selection { border: 3px solid red; background: rgba(0, 0, 255, 0.5); border-radius: 0 }" });
    const props = ["border-top-color", "border-top-style", "background-color", "border-top-left-radius"];
    expect(await computed(page, "rubber-band", props)).toEqual({
      "border-top-color": "rgb(240, 234, 214)",
      "border-top-style": "solid",
      "background-color": "rgba(0, 0, 0, 0)",
      "border-top-left-radius": "4.8px",
    });
    expect(await computed(page, "rubber-band-default", ["border-top-style", "border-top-width"])).toEqual({
      "border-top-style": "dashed",
      "border-top-width": "1px",
    });
  });

  it("draws the tooltip frame with its arrow below a tooltip that opens on top", async () => {
    browser = await openGallery();
    const { page } = browser;
    expect(await computed(page, "tooltip-top", ["background-color", "border-top-width", "border-top-left-radius", "box-shadow", "z-index", "transition-duration", "pointer-events"])).toEqual({
      "background-color": "rgb(19, 19, 19)",
      "border-top-width": "1px",
      "border-top-left-radius": "6px",
      "box-shadow": "rgba(0, 0, 0, 0.18) 0px 2px 4px 0px",
      "z-index": "9999",
      "transition-duration": "0.3s",
      "pointer-events": "none",
    });
    const geometry = await page.evaluate(() => {
      const box = document.querySelector('[data-testid="tooltip-top"]')!.getBoundingClientRect();
      const arrow = document.querySelector('[data-testid="tooltip-top-arrow"]')!;
      const before = getComputedStyle(arrow, "::before");
      return {
        arrowBelowBox: arrow.getBoundingClientRect().top >= box.bottom - 1,
        size: arrow.getBoundingClientRect().width,
        pointsDown: before.borderTopWidth !== "0px" && before.borderBottomWidth === "0px",
        colour: before.borderTopColor,
      };
    });
    expect(geometry).toEqual({ arrowBelowBox: true, size: 16, pointsDown: true, colour: "rgb(19, 19, 19)" });
  });

  it("gives generated roots their default typography", async () => {
    browser = await openGallery();
    const { page } = browser;
    const props = ["font-size", "font-weight", "letter-spacing", "line-height"];
    expect(await computed(page, "generated-root", ["font-family", "font-size", "font-weight", "color", "line-height", "white-space"])).toEqual({
      "font-family": "Inter, sans-serif",
      "font-size": "16px",
      "font-weight": "400",
      color: "rgb(83, 83, 83)",
      "line-height": "24px",
      "white-space": "pre-wrap",
    });
    const headings = await Promise.all(["h1", "h2", "h3", "h4", "h5", "h6"].map((tag) => computed(page, `typo-${tag}`, props)));
    expect(headings).toEqual([
      { "font-size": "72px", "font-weight": "900", "letter-spacing": "-4px", "line-height": "72px" },
      { "font-size": "48px", "font-weight": "700", "letter-spacing": "-1px", "line-height": "52.8px" },
      { "font-size": "32px", "font-weight": "600", "letter-spacing": "-0.8px", "line-height": "38.4px" },
      { "font-size": "24px", "font-weight": "600", "letter-spacing": "-0.5px", "line-height": "31.2px" },
      { "font-size": "20px", "font-weight": "600", "letter-spacing": "-0.3px", "line-height": "30px" },
      { "font-size": "16px", "font-weight": "600", "letter-spacing": "normal", "line-height": "24px" },
    ]);
    expect(await computed(page, "typo-a", ["color"])).toEqual({ color: "rgb(0, 112, 243)" });
    await page.getByTestId("typo-a").hover();
    expect(await computed(page, "typo-a", ["color"])).toEqual({ color: "rgb(50, 145, 255)" });
    expect(await computed(page, "typo-code", ["font-family"])).toEqual({ "font-family": "Inconsolata, monospace" });
    expect(await computed(page, "typo-quote", ["border-left-width", "color"])).toEqual({ "border-left-width": "3px", color: "rgb(136, 136, 136)" });
    expect(await computed(page, "typo-ul", ["padding-left", "list-style-type"])).toEqual({ "padding-left": "40px", "list-style-type": "disc" });
  });
});
