import { inject } from "vitest";
import type { Page } from "playwright-core";
import { openBrowser, type Browser } from "../harness/browser";

export const GALLERY_PATH = "/src/testPages/gallery.html";

/** Opens the built controls gallery; `plain` leaves the host bridge out. */
export async function openGallery(options: { plain?: boolean } = {}): Promise<Browser> {
  const browser = await openBrowser({ plain: options.plain });
  await browser.page.setViewportSize({ width: 1280, height: 900 });
  await browser.page.goto(`${inject("appUrl")}${GALLERY_PATH}`);
  await browser.page.getByTestId("heading").waitFor();
  return browser;
}

/** Computed style properties of the element with a test id (optionally of a pseudo-element). */
export function computed(page: Page, testId: string, properties: string[], pseudo?: string): Promise<Record<string, string>> {
  return page.getByTestId(testId).evaluate(
    (element, { properties, pseudo }) => {
      const style = getComputedStyle(element, pseudo);
      return Object.fromEntries(properties.map((name) => [name, style.getPropertyValue(name)]));
    },
    { properties, pseudo },
  );
}

/** Events the gallery's controls reported. */
export function galleryEvents(page: Page): Promise<unknown[]> {
  return page.evaluate(() => window.__galleryEvents ?? []);
}
