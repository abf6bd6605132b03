import { afterEach, describe, expect, it } from "vitest";
import type { Browser } from "./harness/browser";
import { focused, highlighted, openPickerPage, pickerEvents } from "./support/pickerPage";

const FREQUENT = "CabanaCommunicationMailDuotone,NoSuchIcon,CabanaDateTimeCalendar03Duotone";

describe("emoji and icon picker", () => {
  let browser: Browser | undefined;
  afterEach(async () => {
    expect(browser?.offLoopbackRequests).toEqual([]);
    await browser?.close();
    browser = undefined;
  });

  it("opens on the Emojis tab, 380 px wide, and focuses its tab button after 100 ms", async () => {
    browser = await openPickerPage("", (page) => page.clock.install());
    const { page } = browser;
    await page.clock.pauseAt(Date.now() + 1000);
    await page.getByTestId("open-picker").click();
    await page.clock.runFor(90);
    expect(await focused(page)).not.toBe("emojiTabButton");
    await page.clock.runFor(20);
    expect(await focused(page)).toBe("emojiTabButton");
    const picker = page.locator("[data-plasmic-root]");
    expect(await picker.evaluate((element) => element.getBoundingClientRect().width)).toBe(380);
    expect(await page.locator('[data-node="tabsContainer"]').getByRole("tab", { selected: true }).textContent()).toBe("Emojis");
  });

  it("reports an emoji with an empty colour, whatever colour is current", async () => {
    browser = await openPickerPage();
    const { page } = browser;
    await page.getByTestId("open-picker").click();
    await page.getByRole("tab", { name: "Icons" }).click();
    await page.getByRole("radio", { name: "#DD635A" }).click();
    await page.getByRole("tab", { name: "Emojis" }).click();
    const cell = page.locator("[data-emoji-view] button.epr-emoji").first();
    const emoji = await cell.textContent();
    await cell.click();
    const events = await pickerEvents(page);
    const chosen = events.find((event) => typeof event === "object" && event !== null && "icon" in event) as { icon: { type: string; name: string; color: string } };
    expect(chosen.icon).toEqual({ type: "emoji", name: emoji, color: "" });
  });

  it("keeps the emoji view's search and buttons working inside a menu that prevents every click's default", async () => {
    browser = await openPickerPage("?menu");
    const { page } = browser;
    await page.getByTestId("open-picker").click();
    const search = page.locator("[data-emoji-view] input");
    await search.click();
    await search.pressSequentially("bus");
    const visibleLabels = () => page.locator("[data-emoji-view] button.epr-emoji:visible").evaluateAll((all) => all.map((cell) => cell.getAttribute("aria-label")));
    // The filter follows each typed letter: wait for the whole word's result, not the first letter's.
    await expect.poll(visibleLabels).toContain("bus");
    expect(await visibleLabels()).not.toContain("grinning face");
    await page.locator('[data-emoji-view] button.epr-emoji[aria-label="bus"]').click();
    const emoji = "🚌";
    expect(await pickerEvents(page)).toEqual([{ icon: { type: "emoji", name: emoji, color: "" } }]);
  });

  it("picks a coloured icon with the keyboard alone", async () => {
    browser = await openPickerPage(`?frequent=${FREQUENT}`);
    const { page } = browser;
    await page.getByTestId("open-picker").click();
    await expect.poll(() => focused(page)).toBe("emojiTabButton");
    await page.keyboard.press("Tab");
    expect(await focused(page)).toBe("iconsTabButton");
    await page.keyboard.press("Enter");
    expect(await focused(page)).toBe("Search Icon");
    await page.keyboard.press("Tab");
    expect(await focused(page)).toBe("linearLightGrey");
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("ArrowRight");
    expect(await focused(page)).toBe("linearLavender");
    await page.keyboard.press("Shift+ArrowDown");
    expect(await focused(page)).toBe("frequentlyUsed:0");
    await page.keyboard.press("ArrowRight");
    // The unknown name is left out, so the second frequent icon is the calendar.
    expect(await highlighted(page)).toBe("frequentlyUsed:1");
    await page.keyboard.press("Enter");
    expect(await pickerEvents(page)).toEqual([
      { color: "#98A2B3" },
      { color: "#6369D2" },
      { icon: { type: "icon", name: "CabanaDateTimeCalendar03Duotone", color: "#6369D2" } },
    ]);
  });

  it("walks the sections and the focus stops with the arrow keys", async () => {
    browser = await openPickerPage();
    const { page } = browser;
    await page.getByTestId("open-picker").click();
    await page.getByRole("tab", { name: "Icons" }).click();
    await page.locator('[data-section="cabana"][data-index="35"]').focus();
    await page.keyboard.press("ArrowDown");
    expect([await focused(page), await highlighted(page)]).toEqual(["microsoft:2", "microsoft:2"]);
    await page.keyboard.press("ArrowUp"); // 40 - (11 - 2)
    expect(await highlighted(page)).toBe("cabana:31");
    await page.locator('[data-section="microsoft"][data-index="32"]').focus();
    await page.keyboard.press("ArrowRight"); // Frequently Used is empty in this window
    expect(await highlighted(page)).toBe("none");
    // Focus jumps: the stops wrap, and resting on the first colour clears the highlight.
    await page.locator('[data-section="cabana"][data-index="0"]').focus();
    await page.keyboard.press("ArrowRight");
    expect(await highlighted(page)).toBe("cabana:1");
    const stops: string[] = [];
    for (let i = 0; i < 6; i++) {
      await page.keyboard.press("Shift+ArrowDown");
      stops.push(await focused(page));
    }
    expect(stops).toEqual(["microsoft:0", "emojiTabButton", "iconsTabButton", "Search Icon", "linearLightGrey", "cabana:0"]);
    await page.keyboard.press("Shift+ArrowUp");
    expect(await focused(page)).toBe("linearLightGrey");
    expect(await highlighted(page)).toBe("none");
  });

  it("searches after 300 ms of rest and wraps the moves within the results", async () => {
    browser = await openPickerPage("", (page) => page.clock.install());
    const { page } = browser;
    await page.getByTestId("open-picker").click();
    await page.getByRole("tab", { name: "Icons" }).click();
    await page.clock.pauseAt(Date.now() + 1000);
    const field = page.getByPlaceholder("Search Icon");
    await field.pressSequentially("ca");
    expect(await page.locator('[data-node$="Title"]:visible').allTextContents()).toEqual(["Frequently Used", "Cabana", "Microsoft"]);
    await field.press("l");
    expect(await page.locator('[data-node$="Title"]:visible').allTextContents()).toEqual(["Results"]);
    expect(await page.locator('[data-node="resultsContainer"]').textContent()).toBe("Loading...");
    await page.clock.runFor(290);
    expect(await page.locator('[data-node="resultsContainer"]').textContent()).toBe("Loading...");
    await page.clock.runFor(20);
    const results = page.locator('[data-section="results"]');
    await results.first().waitFor();
    const count = await results.count();
    expect(count).toBeGreaterThan(0);
    expect(count).toBeLessThanOrEqual(30);
    const names = await results.evaluateAll((cells) => cells.map((cell) => cell.getAttribute("title")!));
    expect(names.every((name) => name.toLowerCase().includes("cal"))).toBe(true);
    await results.last().focus();
    await page.keyboard.press("ArrowRight");
    expect(await focused(page)).toBe("results:0");
    await page.keyboard.press("ArrowLeft");
    expect(await focused(page)).toBe(`results:${count - 1}`);
    await field.fill("ca");
    expect(await results.count()).toBe(0);
  });

  it("keeps every key inside the picker away from the page's shortcuts", async () => {
    browser = await openPickerPage();
    const { page } = browser;
    await page.getByTestId("open-picker").click();
    await page.getByRole("tab", { name: "Icons" }).click();
    for (const key of ["a", "Delete", "Control+z", "Escape", "Tab", "ArrowRight", "Enter"]) await page.keyboard.press(key);
    await page.getByRole("tab", { name: "Emojis" }).click();
    await page.locator("[data-emoji-view] input").waitFor();
    await page.keyboard.press("Shift+ArrowDown"); // from the "Emojis" tab button into the emoji search
    expect(await focused(page)).toBe("Search");
    await page.keyboard.press("x");
    const pageKeys = async () => (await pickerEvents(page)).filter((event) => typeof event === "object" && event !== null && "pageKey" in event);
    expect(await pageKeys()).toEqual([]);
    await page.getByTestId("heading").click();
    await page.keyboard.press("z");
    expect(await pageKeys()).toEqual([{ pageKey: "z" }]);
  });

  it("moves five emoji cells with Shift+Right and Shift+Left, wrapping", async () => {
    browser = await openPickerPage();
    const { page } = browser;
    await page.getByTestId("open-picker").click();
    const cells = page.locator("[data-emoji-view] button.epr-emoji");
    await cells.first().waitFor();
    // Focus scrolls the list, which draws other cells, so cells are told apart by their labels.
    const labels = await cells.evaluateAll((all) => all.map((cell) => cell.getAttribute("aria-label")));
    const focusedLabel = () => page.evaluate(() => document.activeElement?.getAttribute("aria-label"));
    await cells.nth(2).focus();
    await page.keyboard.press("Shift+ArrowRight");
    expect(await focusedLabel()).toBe(labels[7]);
    await cells.first().focus();
    await page.keyboard.press("Shift+ArrowLeft");
    expect(await focusedLabel()).toBe(labels[labels.length - 5]);
  });
});

describe("emoji suggestion strip", () => {
  let browser: Browser | undefined;
  afterEach(async () => {
    expect(browser?.offLoopbackRequests).toEqual([]);
    await browser?.close();
    browser = undefined;
  });

  const strip = (browser: Browser) => browser.page.getByRole("option");
  const state = (browser: Browser) =>
    strip(browser).evaluateAll((entries) => ({
      highlighted: entries.findIndex((entry) => entry.getAttribute("aria-selected") === "true"),
      focused: entries.indexOf(document.activeElement as HTMLElement),
    }));

  it("starts on the map emoji, moves with the keys, and chooses with Enter", async () => {
    browser = await openPickerPage("?seed=11");
    const { page } = browser;
    const entries = await strip(browser).allTextContents();
    expect(entries[0]).toBe("🗺");
    expect(new Set(entries).size).toBe(7);
    expect(await strip(browser).evaluateAll((all) => all.map((entry) => (entry as HTMLElement).tabIndex))).toEqual([0, -1, -1, -1, -1, -1, -1]);
    await strip(browser).first().focus();
    await page.keyboard.press("Enter");
    await page.keyboard.press("ArrowLeft");
    expect(await state(browser)).toEqual({ highlighted: 6, focused: 6 });
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("Shift+ArrowRight"); // from the third: past the end, to the first
    expect(await state(browser)).toEqual({ highlighted: 0, focused: 0 });
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("Shift+ArrowLeft");
    expect(await state(browser)).toEqual({ highlighted: 0, focused: 0 });
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("Enter");
    const reported = (await pickerEvents(page)).filter((event) => !(typeof event === "object" && event !== null && "pageKey" in event));
    expect(reported).toEqual([
      { chosen: entries[0] },
      { setEmoji: entries[6] },
      { setEmoji: entries[0] },
      { setEmoji: entries[1] },
      { setEmoji: entries[2] },
      { setEmoji: entries[0] },
      { setEmoji: entries[1] },
      { setEmoji: entries[0] },
      { setEmoji: entries[1] },
      { chosen: entries[1] },
    ]);
    await page.keyboard.press("Tab");
    expect(await page.evaluate(() => document.activeElement?.id)).toBe("selectMore");
  });

  it("chooses a clicked entry without moving the highlight, and starts a folder strip on the open folder", async () => {
    browser = await openPickerPage("?strip=folder&hint");
    const { page } = browser;
    const entries = await strip(browser).allTextContents();
    expect(entries[0]).toBe("📂");
    await strip(browser).nth(4).click();
    expect(await pickerEvents(page)).toEqual([{ chosen: entries[4] }]);
    expect((await state(browser)).highlighted).toBe(0);
    expect(await page.getByRole("tooltip").innerText()).toBe(
      "Every Map or Folder needs an icon ☼ or emoji 🚌\nfor better recognition. Select to create.\n(Use arrow →, Tab and enter ↩ keys to do it without a mouse.\nIn fact, use those keys to navigate most of our UI)",
    );
  });
});

describe("FolderMapIconRenderer", () => {
  it("draws an emoji as 18 px text, an icon 24 px in its colour, and nothing for a missing one", async () => {
    const browser = await openPickerPage();
    const { page } = browser;
    await page.locator('[data-testid="render-icon"] svg').waitFor();
    const drawn = await page.getByTestId("renderers").evaluate((row) =>
      [...row.children].map((holder) => {
        const child = holder.firstElementChild as HTMLElement | null;
        if (!child) return "nothing";
        const style = getComputedStyle(child);
        const box = child.getBoundingClientRect();
        return child.tagName === "svg" ? `svg ${box.width}x${box.height} ${style.color}` : `${child.textContent} ${style.fontSize}`;
      }),
    );
    expect(drawn).toEqual(["🚌 18px", "svg 24x24 rgb(99, 105, 210)", "nothing", "nothing", "nothing"]);
    expect(browser.offLoopbackRequests).toEqual([]);
    await browser.close();
  });
});
