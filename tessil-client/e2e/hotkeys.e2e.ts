import { afterEach, describe, expect, inject, it } from "vitest";
import type { Page } from "playwright-core";
import { openBrowser, type Browser } from "./harness/browser";
import { registerAccount, storeSessionInBuiltPage } from "./support/session";

describe("application shortcuts in Chromium", () => {
  let browser: Browser | undefined;
  afterEach(async () => browser?.close());

  /** The built app's first page (no map open), with a text input and a button added, signed in or not. */
  async function openPage(signedIn: boolean): Promise<Page> {
    browser = await openBrowser({ services: { webService: inject("serviceUrl") } });
    const { page } = browser;
    await page.goto(inject("appUrl"));
    if (signedIn) {
      await storeSessionInBuiltPage(page, await registerAccount(inject("serviceUrl")));
      await page.reload();
    }
    await page.locator("#tessil").waitFor({ state: "attached" });
    await page.evaluate(() => {
      const root = document.getElementById("tessil")!;
      root.insertAdjacentHTML("beforeend", '<input id="field" /><button id="button">b</button>');
    });
    return page;
  }

  const dialogs = (page: Page) => page.getByTestId("overlay-panel").count();

  it("opens and closes the dialogs from the keys, outside text inputs", async () => {
    const page = await openPage(true);
    const seen: [string, number][] = [];
    const step = async (label: string, act: () => Promise<void>) => {
      await act();
      seen.push([label, await dialogs(page)]);
    };
    await step("overview", () => page.keyboard.press("Control+Shift+KeyG"));
    await step("Escape", () => page.keyboard.press("Escape"));
    await step("new map", () => page.keyboard.press("Control+Shift+KeyN"));
    await step("new map again", async () => {
      // The dialog puts the focus into its title field; the shortcut is pressed outside it.
      await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
      await page.keyboard.press("Control+Shift+KeyK");
    });
    await step("undo, select all", async () => {
      await page.keyboard.press("Control+KeyZ");
      await page.keyboard.press("Control+Alt+KeyA");
    });
    await step("in the input", async () => {
      await page.focus("#field");
      await page.keyboard.press("Control+Shift+KeyG");
    });
    await step("on the button", async () => {
      await page.focus("#button");
      await page.keyboard.press("Control+Shift+KeyG");
    });
    expect(seen).toEqual([
      ["overview", 1],
      ["Escape", 0],
      ["new map", 1],
      ["new map again", 0],
      ["undo, select all", 0],
      ["in the input", 0],
      ["on the button", 1],
    ]);
  });

  it("fires nothing while signed out", async () => {
    const page = await openPage(false);
    await page.focus("#button");
    await page.keyboard.press("Control+Shift+KeyG");
    await page.keyboard.press("Control+Shift+KeyN");
    expect(await dialogs(page)).toBe(0);
  });
});
