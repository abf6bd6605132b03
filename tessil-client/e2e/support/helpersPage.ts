import { inject } from "vitest";
import type { Page } from "playwright-core";
import { openBrowser, type Browser } from "../harness/browser";

export const HELPERS_PATH = "/src/testPages/helpers.html";

/** Opens the built helpers page; `beforeLoad` runs first (e.g. to install a fake clock). */
export async function openHelpers(query = "", beforeLoad?: (page: Page) => Promise<void>): Promise<Browser> {
  const browser = await openBrowser();
  await browser.page.setViewportSize({ width: 1280, height: 900 });
  await beforeLoad?.(browser.page);
  await browser.page.goto(`${inject("appUrl")}${HELPERS_PATH}${query}`);
  await browser.page.getByTestId("heading").waitFor();
  return browser;
}

export function helperEvents(page: Page): Promise<unknown[]> {
  return page.evaluate(() => window.__helperEvents ?? []);
}
