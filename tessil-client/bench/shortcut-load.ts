/**
 * Measures `loadShortcutConfig` in headless Chromium with the host substitute and the local
 * service (not a test): no local record and a service copy present, so each run reads the
 * record once, writes the defaults, asks the service once and writes its copy. Timed in the
 * page from the call to its end.
 * Run: `npx vite-node bench/shortcut-load.ts`.
 */
import axios from "axios";
import { openBrowser } from "../e2e/harness/browser";
import { openModulePage, withPageModule } from "../e2e/harness/modules";
import { registerAccount, startDevServer, startLocalService } from "../e2e/harness/servers";
import { storeSessionInPage } from "../e2e/support/session";
import { buildDefaultShortcutConfiguration } from "../src/constants/hotKeys";

type Store = typeof import("../src/stores/shortcutConfigStore");
const STORE = "/src/stores/shortcutConfigStore.ts";
const RUNS = 30;
const TARGET_MS = 100;

async function main() {
  const dev = await startDevServer();
  const service = await startLocalService([dev.url]);
  const browser = await openBrowser({ services: { webService: service.url }, host: { label: "main" } });
  try {
    const account = await registerAccount(service.url);
    const { isLoading: _l, hasUnsavedChanges: _u, ...configuration } = buildDefaultShortcutConfiguration(true);
    configuration.map["Wrap Text"]!.shortcut = "mod+alt+KeyW";
    await axios.put(`${service.url}/api/shortcuts/config`, { configuration }, { adapter: "http", headers: { Authorization: `Bearer ${account.tokens.access.token}` } });

    const { page } = browser;
    await openModulePage(page, dev.url, STORE);
    await withPageModule(page, "/src/api/serverUrl.ts", () => null);
    await storeSessionInPage(page, account);
    const median = await withPageModule(
      page,
      STORE,
      async (store: Store, runs: number) => {
        const host = window.__TESSIL_BROWSER_HOST__!;
        const times: number[] = [];
        for (let i = 0; i < runs + 5; i++) {
          host.storage.delete("shortcuts/shortcut_configuration");
          const start = performance.now();
          await store.loadShortcutConfig();
          if (i >= 5) times.push(performance.now() - start);
        }
        if (store.shortcutConfigStore.map["Wrap Text"]!.shortcut !== "mod+alt+KeyW") throw new Error("the service's copy was not taken");
        return times.sort((a, b) => a - b)[Math.floor(times.length / 2)]!;
      },
      RUNS,
    );
    console.log(
      `loadShortcutConfig, no local record, service copy present (median of ${RUNS}): ${median.toFixed(2)} ms ` +
        `(target < ${TARGET_MS} ms) ${median < TARGET_MS ? "ok" : "OVER TARGET"}`,
    );
  } finally {
    await browser.close();
    await service.stop();
    await dev.server.close();
  }
}

void main().catch((error: unknown) => {
  console.error(error);
  process.exitCode = 1;
});
