import { inject } from "vitest";
import type { Page } from "playwright-core";
import { openBrowser, type Browser } from "../harness/browser";

export const PICKER_PATH = "/src/testPages/picker.html";

/** Opens the built picker page; `beforeLoad` runs first (e.g. to install a fake clock). */
export async function openPickerPage(query = "", beforeLoad?: (page: Page) => Promise<void>): Promise<Browser> {
  const browser = await openBrowser();
  await browser.page.setViewportSize({ width: 1280, height: 900 });
  await beforeLoad?.(browser.page);
  await browser.page.goto(`${inject("appUrl")}${PICKER_PATH}${query}`);
  await browser.page.getByTestId("heading").waitFor();
  return browser;
}

export function pickerEvents(page: Page): Promise<unknown[]> {
  return page.evaluate(() => window.__pickerEvents ?? []);
}

/** The focused element, as a short description: its data-node, section and index, or tag. */
export function focused(page: Page): Promise<string> {
  return page.evaluate(() => {
    const element = document.activeElement as HTMLElement | null;
    if (!element) return "none";
    if (element.dataset.section) return `${element.dataset.section}:${element.dataset.index}`;
    return element.dataset.node ?? element.getAttribute("placeholder") ?? element.id ?? element.tagName;
  });
}

/** The highlighted icon cell as "section:index", or "none". */
export function highlighted(page: Page): Promise<string> {
  return page.evaluate(() => {
    const cell = document.querySelector<HTMLElement>("[data-highlighted][data-section]");
    return cell ? `${cell.dataset.section}:${cell.dataset.index}` : "none";
  });
}
