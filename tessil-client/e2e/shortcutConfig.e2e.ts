import { afterEach, describe, expect, inject, it } from "vitest";
import { openBrowser, type Browser } from "./harness/browser";
import { openModulePage, withPageModule } from "./harness/modules";
import { registerAccount, storeSessionInPage } from "./support/session";

type Store = typeof import("../src/stores/shortcutConfigStore");
const STORE = "/src/stores/shortcutConfigStore.ts";

describe("shortcut configuration in Chromium", () => {
  let browser: Browser | undefined;
  afterEach(async () => browser?.close());

  /** A signed-in dev-server page; `loadShortcutConfig` runs in it and the stand-in answers. */
  async function loadIn(options: { label?: string; plain?: boolean }) {
    browser = await openBrowser({
      services: { webService: inject("serviceUrl") },
      ...(options.plain ? { plain: true } : { host: { label: options.label } }),
    });
    const { page } = browser;
    await openModulePage(page, inject("devUrl"), STORE);
    await withPageModule(page, "/src/api/serverUrl.ts", () => null);
    await storeSessionInPage(page, await registerAccount(inject("serviceUrl")));
    const served: number[] = [];
    page.on("response", (answer) => {
      if (answer.url().endsWith("/api/shortcuts/config") && answer.request().method() === "GET") served.push(answer.status());
    });
    await withPageModule(page, STORE, (store: Store) => store.loadShortcutConfig());
    // The service was asked once, and had no copy of this fresh account.
    expect(served).toEqual([200]);
    return page;
  }

  it.each([
    ["main", 1],
    ["daily-notes", 0],
  ])("a first load in the window %j writes the record once and re-registers %i times", async (label, reregistrations) => {
    const page = await loadIn({ label });
    const seen = await page.evaluate(() => {
      const host = window.__TESSIL_BROWSER_HOST__!;
      const record = host.storage.get("shortcuts/shortcut_configuration") as { version: string; config: Record<string, object> } | undefined;
      return {
        writes: host.calls.filter((call) => call.cmd === "storage_set").length,
        reregistrations: host.calls.filter((call) => call.cmd === "update_global_shortcuts").length,
        version: record?.version,
        categories: Object.values(record?.config ?? {}).map((entries) => Object.keys(entries).length),
      };
    });
    expect(seen).toEqual({ writes: 1, reregistrations, version: "1.0.0", categories: [4, 6, 22, 17] });
  });

  it("a plain browser page writes the record to local storage and has no bridge", async () => {
    const page = await loadIn({ plain: true });
    const seen = await page.evaluate(() => {
      const record = JSON.parse(localStorage.getItem("shortcut_configuration") ?? "null") as { config: Record<string, object> } | null;
      return {
        bridge: "__TESSIL_INTERNALS__" in window,
        actions: Object.values(record?.config ?? {}).reduce((sum, entries) => sum + Object.keys(entries).length, 0),
      };
    });
    expect(seen).toEqual({ bridge: false, actions: 48 });
  });
});
