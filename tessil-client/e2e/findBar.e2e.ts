import type { Page } from "playwright-core";
import { afterEach, describe, expect, inject, it } from "vitest";
import type { Browser } from "./harness/browser";
import { placeholderStack } from "./support/canvasPage";
import { openServiceMap } from "./support/serviceMap";
import * as mapFixture from "../src/test/mapFixture";
import { withPageModule } from "./harness/modules";

/** A note showing `text`. */
const textNote = (itemId: string, text: string) =>
  mapFixture.asStored({
    ...mapFixture.note(itemId),
    style: { customWidth: 160 },
    content: { slateContent: [{ type: "Paragraph", children: [{ text }] }], textContent: text },
  });

const MAP = {
  name: "Find",
  stacks: [
    placeholderStack("stack_a", 40, 40, [textNote("item_zq", "zqxzqxzq"), textNote("item_markup", "<b>x</b>")]),
    placeholderStack("stack_b", 400, 40, [textNote("item_plain", "alpha z.y beta")]),
  ],
  areas: [],
  previews: [],
  connections: [],
};

let browser: Browser | undefined;
afterEach(async () => browser?.close());

async function openMap(options: { plain?: boolean; base?: "appUrl" | "devUrl" } = {}): Promise<Page> {
  const opened = await openServiceMap({
    appUrl: inject(options.base ?? "appUrl"),
    serviceUrl: inject("serviceUrl"),
    map: MAP,
    shown: "#item_plain",
    viewport: { width: 1200, height: 800 },
    ...(options.plain ? { plain: true } : {}),
  });
  browser = opened.browser;
  return opened.page;
}

const bar = (page: Page) => page.getByTestId("find-bar");
const field = (page: Page) => page.getByPlaceholder("Search...");
/** Each highlight: its note, index and whether it is the current one. */
const highlights = (page: Page) =>
  page.evaluate(() =>
    [...document.querySelectorAll(".search-highlight")].map((element) => [
      element.closest("[id^=item_]")?.id,
      element.getAttribute("data-search-index"),
      element.classList.contains("current"),
    ]),
  );
type TextCommit = typeof import("../src/CoreComponents/CMS/textCommit");
type Lookups = typeof import("../src/CoreComponents/CMS/lookups");
type Values = typeof import("../src/stores/entityValues");

/** Commits `text` as the whole text of the note `itemId` of stack_a, as the note editor does. */
const editNote = (page: Page, itemId: string, text: string) =>
  withPageModule(
    page,
    "/src/CoreComponents/CMS/textCommit.ts",
    (m: TextCommit, arg: { itemId: string; text: string }) =>
      void m.handleChangeTextAndNoteWidth("stack_a", { contentID: arg.itemId, parentType: "STACK" }, [{ type: "Paragraph", children: [{ text: arg.text }] }] as never),
    { itemId, text },
  );

/** Errors that say React lost track of the page's nodes. */
function watchErrors(page: Page): string[] {
  const errors: string[] = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error" && /removeChild|insertBefore|not a child|error boundary|ErrorBoundary/i.test(message.text())) errors.push(message.text());
  });
  return errors;
}

const count = async (page: Page) => ((await page.getByTestId("find-count").count()) ? page.getByTestId("find-count").textContent() : null);

describe("the find bar in Chromium", () => {
  it("finds, counts and steps through the page's text, and leaves the page as it was", async () => {
    const page = await openMap({ base: "devUrl" });
    const errors = watchErrors(page);
    // The text nodes of every note, captured before the search.
    await page.evaluate(() => {
      const nodes: Text[] = [];
      for (const note of document.querySelectorAll("[id^=item_]")) {
        const walker = document.createTreeWalker(note, NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node; node = walker.nextNode()) nodes.push(node as Text);
      }
      (window as unknown as { captured: Text[] }).captured = nodes;
    });
    const texts = () => page.evaluate(() => [...document.querySelectorAll("[id^=item_]")].map((note) => note.textContent));
    const textsBefore = await texts();

    await page.keyboard.press("Control+KeyF");
    await bar(page).waitFor();
    const look = await bar(page).evaluate((element) => {
      const style = getComputedStyle(element);
      return { position: style.position, top: style.top, right: style.right, background: style.backgroundColor, className: element.classList.contains("search-ui"), focus: (document.activeElement as HTMLInputElement).placeholder };
    });
    expect(look).toEqual({ position: "fixed", top: "16px", right: "16px", background: "rgb(34, 34, 34)", className: true, focus: "Search..." });

    // A space is a blank; the bar's own text never counts.
    await page.keyboard.type("z q");
    expect([await field(page).inputValue(), await count(page)]).toEqual(["z q", null]);
    await field(page).fill("zq");
    expect([await highlights(page), await count(page)]).toEqual([
      [
        ["item_zq", "0", true],
        ["item_zq", "1", false],
        ["item_zq", "2", false],
      ],
      "1 / 3",
    ]);
    const colours = await page.evaluate(() => [...document.querySelectorAll(".search-highlight")].slice(0, 2).map((element) => getComputedStyle(element).backgroundColor));
    expect(colours).toEqual(["rgb(240, 146, 5)", "rgb(254, 232, 36)"]);

    // Next wraps from the third to the first, previous from the first to the third.
    const current = async () => (await highlights(page)).findIndex(([, , isCurrent]) => isCurrent);
    const steps: [number, string | null][] = [];
    for (const button of ["Next match", "Next match", "Next match", "Previous match"]) {
      await bar(page).getByRole("button", { name: button }).click();
      steps.push([await current(), await count(page)]);
    }
    expect(steps).toEqual([
      [1, "2 / 3"],
      [2, "3 / 3"],
      [0, "1 / 3"],
      [2, "3 / 3"],
    ]);

    // Literal: "z.x" is not "zqx"; markup-looking text is found as text.
    await field(page).fill("z.x");
    expect(await highlights(page)).toEqual([]);
    await field(page).fill("<b>");
    expect([await highlights(page), await page.locator("#item_markup b").count()]).toEqual([[["item_markup", "0", true]], 0]);
    await field(page).fill("");
    await expect.poll(async () => [await highlights(page), await count(page)]).toEqual([[], null]);

    // Closing leaves the page's own text nodes in place, and the notes still edit.
    await field(page).fill("zq");
    await bar(page).getByRole("button", { name: "Close find bar" }).click();
    await bar(page).waitFor({ state: "detached" });
    const restored = await page.evaluate(() => {
      const captured = (window as unknown as { captured: Text[] }).captured;
      return { highlights: document.querySelectorAll(".search-highlight").length, attached: captured.filter((node) => node.isConnected).length, all: captured.length };
    });
    expect(restored).toEqual({ highlights: 0, attached: restored.all, all: restored.all });
    expect(await texts()).toEqual(textsBefore);

    await editNote(page, "item_zq", "zqxzqxzqQ");
    await expect.poll(() => page.locator("#item_zq").textContent()).toBe("zqxzqxzqQ");
    expect(errors).toEqual([]);
  });

  it("content that changes or goes under the highlights throws nothing and the page stays", async () => {
    const page = await openMap({ base: "devUrl" });
    const errors = watchErrors(page);
    await page.keyboard.press("Control+KeyF");
    await field(page).fill("zq");
    expect(await count(page)).toBe("1 / 3");

    await editNote(page, "item_zq", "zq zq zq zq");
    await page.mouse.move(600, 600);
    await expect.poll(() => count(page)).toBe("1 / 4");
    expect(await page.locator("#item_zq").textContent()).toBe("zq zq zq zq");

    // The note goes from its stack (the live stack passes between the two modules through the page).
    await withPageModule(page, "/src/CoreComponents/CMS/lookups.ts", (lookups: Lookups) => {
      (window as unknown as { liveStack: unknown }).liveStack = lookups.getStackData("stack_a").stack;
    });
    await withPageModule(page, "/src/stores/entityValues.ts", (values: Values) => {
      const stack = (window as unknown as { liveStack: Parameters<Values["updateItems"]>[0] }).liveStack;
      values.setField(stack, "items", stack.items.filter((item) => item.itemId !== "item_zq"));
    });
    await page.locator("#item_zq").waitFor({ state: "detached" });
    await page.mouse.move(300, 300);
    await expect.poll(() => count(page)).toBe(null);
    await bar(page).getByRole("button", { name: "Close find bar" }).click();
    expect([await page.locator("#item_plain").textContent(), await page.locator("#item_markup").textContent(), errors]).toEqual(["alpha z.y beta", "<b>x</b>", []]);
  });

  it("lays the highlights anew 100 ms after the last scroll or mouse move, not on each", async () => {
    const page = await openMap();
    await page.clock.install();
    await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 1000);
    await page.keyboard.press("Control+KeyF");
    await field(page).fill("zq");
    // Highlights from this lay carry a mark; a new lay makes new elements without it.
    const marked = () => page.evaluate(() => [...document.querySelectorAll(".search-highlight")].map((element) => element.hasAttribute("data-old")));
    await page.evaluate(() => document.querySelectorAll(".search-highlight").forEach((element) => element.setAttribute("data-old", "")));
    for (const x of [100, 200, 300]) {
      await page.mouse.move(x, 500);
      await page.clock.runFor(60);
    }
    expect(await marked()).toEqual([true, true, true]);
    await page.clock.runFor(40);
    expect(await marked()).toEqual([false, false, false]);
  });

  it("bad input: pattern characters and a 10,000-character text search literally without a hang", async () => {
    const page = await openMap();
    await page.keyboard.press("Control+KeyF");
    for (const text of [".", "[", "*", "\\", "z.y"]) {
      await field(page).fill(text);
      const found = (await highlights(page)).length;
      expect([text, found]).toEqual([text, text === "z.y" || text === "." ? 1 : 0]);
    }
    const started = Date.now();
    await field(page).fill("z".repeat(10_000));
    expect([await highlights(page), Date.now() - started < 5000]).toEqual([[], true]);
  });

  it("outside the host there is no find bar", async () => {
    const page = await openMap({ plain: true });
    await page.keyboard.press("Control+KeyF");
    // A later key's dialog shows that the keys were handled by then.
    await page.keyboard.press("Control+Shift+KeyG");
    await page.getByTestId("shortcut-overview").waitFor();
    expect(await bar(page).count()).toBe(0);
  });
});
