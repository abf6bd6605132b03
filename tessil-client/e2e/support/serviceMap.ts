import axios from "axios";
import type { Page } from "playwright-core";
import { openBrowser, type Browser, type OpenOptions } from "../harness/browser";
import { registerAccount, storeSessionInBuiltPage, type TestAccount } from "./session";

export interface ServiceMapOptions {
  /** Where the front end is served: the built app or the dev server. */
  appUrl: string;
  serviceUrl: string;
  /** The map's content, as the service takes a new map. */
  map: object;
  /** A selector of something the open map draws. */
  shown: string;
  viewport?: { width: number; height: number };
  /** Runs on the signed-in page before it opens the map (e.g. to watch its requests). */
  beforeOpen?: (page: Page) => void;
  /** How long opening may take; large maps need more than the default. */
  timeout?: number;
  /** Display options of the browser (pixel ratio, extra flags). */
  browser?: Pick<OpenOptions, "deviceScaleFactor" | "args" | "timezoneId">;
  /** A plain browser: no substitute of the host bridge, as outside the desktop app. */
  plain?: boolean;
}

export interface ServiceMap {
  browser: Browser;
  page: Page;
  account: TestAccount;
  mapId: string;
}

/**
 * A new user's map on the local service, opened signed in as a user opens it: the account
 * signs up, the map is created on the service, the session is stored as sign-in does, and the
 * map's page is open with `shown` drawn and the first synchronisation over.
 */
export async function openServiceMap(options: ServiceMapOptions): Promise<ServiceMap> {
  const { appUrl, serviceUrl, timeout } = options;
  const browser = await openBrowser({ services: { webService: serviceUrl }, plain: options.plain, ...options.browser });
  try {
    const { page } = browser;
    if (options.viewport) await page.setViewportSize(options.viewport);
    const account = await registerAccount(serviceUrl);
    const headers = { Authorization: `Bearer ${account.tokens.access.token}` };
    const created = await axios.post(`${serviceUrl}/api/map`, options.map, { headers, maxBodyLength: Infinity });
    const mapId = created.data.data.mapId as string;
    // The entry page stays where it is while the session is stored (a signed-in route would
    // first send the signed-out window there).
    await page.goto(`${appUrl}/desktop-entry`);
    await page.getByTestId("desktop-entry").waitFor();
    await storeSessionInBuiltPage(page, account);
    options.beforeOpen?.(page);
    await page.goto(`${appUrl}/map/${mapId}`);
    await page.locator(options.shown).waitFor({ timeout });
    await page.waitForFunction(() => !document.querySelector("[data-testid=syncing-modal]"), undefined, { timeout });
    return { browser, page, account, mapId };
  } catch (error) {
    await browser.close();
    throw error;
  }
}
