import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium, type BrowserContext, type Page } from "playwright-core";
import type { BrowserHostOptions } from "../../src/utils/host/substitute/browserHost";
import type { ServiceUrls } from "../../src/constants/serviceUrls";

export const CHROMIUM = "/usr/bin/chromium";
export const CHROMIUM_FLAGS = [
  "--headless",
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

export interface Browser {
  context: BrowserContext;
  page: Page;
  /** Requests that tried to leave loopback; they are aborted. */
  offLoopbackRequests: string[];
  close(): Promise<void>;
}

export interface OpenOptions {
  /** Configures the browser substitute of the host bridge before the page loads. */
  host?: BrowserHostOptions;
  /** Points the front end at services on free ports. */
  services?: Partial<ServiceUrls>;
  /** A plain browser: the page gets no substitute of the host bridge, as outside the host. */
  plain?: boolean;
  /** Device pixels per CSS pixel (default 1). */
  deviceScaleFactor?: number;
  /** Chromium flags added to the usual ones (e.g. an autoplay policy). */
  args?: readonly string[];
}

function isLoopback(url: string): boolean {
  const { protocol, hostname } = new URL(url);
  if (protocol === "data:" || protocol === "blob:" || protocol === "about:") return true;
  return hostname === "127.0.0.1" || hostname === "localhost" || hostname === "[::1]";
}

/** Debian's Chromium, headless, with a fresh profile; only loopback traffic goes out. */
export async function openBrowser(options: OpenOptions = {}): Promise<Browser> {
  const profile = mkdtempSync(join(tmpdir(), "tessil-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: [...CHROMIUM_FLAGS, ...(options.args ?? [])],
    ...(options.deviceScaleFactor ? { deviceScaleFactor: options.deviceScaleFactor } : {}),
  });
  const offLoopbackRequests: string[] = [];
  await context.route("**/*", (route) => {
    const url = route.request().url();
    if (isLoopback(url)) return route.continue();
    offLoopbackRequests.push(url);
    return route.abort();
  });
  await context.addInitScript(
    ({ host, services, plain }) => {
      if (host) window.__TESSIL_BROWSER_HOST_OPTIONS__ = host;
      if (services) window.__TESSIL_SERVICE_URLS__ = services;
      if (plain) window.__TESSIL_PLAIN_BROWSER__ = true;
    },
    { host: options.host, services: options.services, plain: options.plain ?? false },
  );
  const page = context.pages()[0] ?? (await context.newPage());
  return {
    context,
    page,
    offLoopbackRequests,
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}
