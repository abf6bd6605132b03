import { afterEach, describe, expect, inject, it } from "vitest";
import { openBrowser, type Browser } from "./harness/browser";
import { withPageModule } from "./harness/modules";

describe("front end start-up in Chromium", () => {
  let browser: Browser | undefined;
  afterEach(async () => browser?.close());

  it("reports the front end's start-up to the host through the bridge", async () => {
    browser = await openBrowser({ services: { webService: inject("serviceUrl") } });
    const { page } = browser;
    await page.goto(inject("appUrl"));
    await page.getByTestId("desktop-entry").waitFor();
    const startCalls = await page.waitForFunction(() =>
      window.__TESSIL_BROWSER_HOST__?.calls.filter((c) => c.cmd === "set_complete"),
    );
    expect(await startCalls.jsonValue()).toEqual([{ cmd: "set_complete", args: { task: "frontend" } }]);
    expect(browser.offLoopbackRequests).toEqual([]);
  });

  it("lets a test import a module into the page from the dev server", async () => {
    browser = await openBrowser({ host: { label: "overview" } });
    const { page } = browser;
    await page.goto(`${inject("devUrl")}/splash.html`);
    const seen = await withPageModule(page, "/src/utils/host/index.ts", (host: typeof import("../src/utils/host")) => ({
      inHost: host.RUNNING_IN_HOST,
      label: host.currentWindowLabel(),
    }));
    expect(seen).toEqual({ inHost: true, label: "overview" });
  });

  it("can reach the local service from the page", async () => {
    browser = await openBrowser();
    const { page } = browser;
    await page.goto(`${inject("appUrl")}/splash.html`);
    const status = await page.evaluate(async (url) => (await fetch(`${url}/health`)).status, inject("serviceUrl"));
    expect(status).toBe(200);
  });
});
