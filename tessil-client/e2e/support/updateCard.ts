import type { Page } from "playwright-core";
import { openBrowser, type Browser } from "../harness/browser";
import type { BrowserHostOptions } from "../../src/utils/host/substitute/browserHost";

export const UPDATE = { rid: 42, version: "1.0.10", date: "2026-12-17T12:00:00Z", body: "Faster maps and a steadier sync." };

const START = Date.parse("2026-12-17T12:00:00Z");

/** The built app on a page under the root layout, its clock installed, 5 s not yet run. */
export async function openAppForUpdate(appUrl: string, host: BrowserHostOptions, viewport = { width: 1280, height: 800 }): Promise<Browser> {
  const browser = await openBrowser({ host: { ...host, updater: { update: UPDATE, ...host.updater } } });
  await browser.page.setViewportSize(viewport);
  // Paused before the page starts: only runFor moves its timers and animation frames.
  await browser.page.clock.install({ time: START });
  await browser.page.clock.pauseAt(START + 1000);
  await browser.page.goto(`${appUrl}/desktop-entry`);
  await browser.page.getByTestId("desktop-entry").waitFor();
  return browser;
}

/**
 * Scripts the updater with named hold points: the check waits at "check"; the download sends
 * `Started` and `events`, waits at "download", sends `Finished`, waits at "install", then
 * rejects with `installError` or resolves.
 */
export async function holdUpdater(page: Page, script: { contentLength: number | null; events: unknown[]; installError?: string }) {
  await page.evaluate((script) => {
    const gates = new Map<string, () => void>();
    const opened = new Set<string>();
    const gate = (name: string) =>
      opened.has(name) ? Promise.resolve() : new Promise<void>((resolve) => gates.set(name, resolve));
    (window as unknown as { __release: (name: string) => void }).__release = (name) => {
      opened.add(name);
      gates.get(name)?.();
    };
    const host = window.__TESSIL_BROWSER_HOST__!;
    const update = host.updater.update;
    host.override("plugin:updater|check", async () => {
      await gate("check");
      return update;
    });
    host.override("plugin:updater|download_and_install", async ({ channel }) => {
      const send = (message: unknown) => host.dispatchChannel(Number(channel), message);
      send({ event: "Started", data: { contentLength: script.contentLength } });
      for (const event of script.events) send(event);
      await gate("download");
      send({ event: "Finished" });
      await gate("install");
      if (script.installError) throw script.installError;
      return null;
    });
  }, script);
}

export const release = (page: Page, name: "check" | "download" | "install") =>
  page.evaluate((name) => (window as unknown as { __release: (name: string) => void }).__release(name), name);

/** What the user sees of the card, in one compact record. */
export function readCard(page: Page) {
  return page.evaluate(() => {
    const card = document.querySelector<HTMLElement>("[data-testid=update-notification]");
    if (!card) return null;
    const text = (id: string) => card.querySelector(`[data-testid=${id}]`)?.textContent ?? null;
    const buttons = [...card.querySelectorAll("button")].map((b) => `${b.getAttribute("aria-label") ?? b.textContent}${b.disabled ? " (disabled)" : ""}`);
    const dot = card.querySelector<HTMLElement>("[data-testid=update-status-dot]")!;
    return {
      phase: text("update-phase-text"),
      buttons,
      percentage: text("update-percentage"),
      sizes: text("update-sizes"),
      error: text("update-error"),
      footnote: text("update-footnote") !== null,
      shimmer: text("update-shimmer") !== null,
      alert: card.querySelector("[data-testid=update-phase-alert]") !== null,
      dotTurns: getComputedStyle(dot).animationName === "update-card-turn",
    };
  });
}
