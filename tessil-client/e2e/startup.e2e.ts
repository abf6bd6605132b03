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

  it("leaves the host bridge out of a page opened plain, as in a plain browser", async () => {
    browser = await openBrowser({ plain: true });
    const { page } = browser;
    const logs: string[] = [];
    page.on("console", (message) => logs.push(message.text()));
    await page.goto(`${inject("appUrl")}/desktop-entry`);
    await page.getByTestId("desktop-entry").waitFor();
    const bridge = await page.evaluate(() => "__TESSIL_INTERNALS__" in window || "__TESSIL_BROWSER_HOST__" in window);
    expect(bridge).toBe(false);
    // Outside the host the start-up report has no one to reach.
    await expect.poll(() => logs.some((line) => line.startsWith("Failed to notify frontend completion:"))).toBe(true);
  });

  it("gives the host bridge to the top frame only, not to a page embedded in it", async () => {
    browser = await openBrowser({ host: { label: "overview" } });
    const { page } = browser;
    const entry = `${inject("appUrl")}/desktop-entry`;
    await page.goto(entry);
    await page.getByTestId("desktop-entry").waitFor();
    await page.evaluate((url) => {
      const frame = document.createElement("iframe");
      frame.src = url;
      document.body.append(frame);
    }, entry);
    await page.frameLocator("iframe").getByTestId("desktop-entry").waitFor({ state: "attached" });
    const bridge = (frame: { evaluate: typeof page.evaluate }) => frame.evaluate(() => "__TESSIL_INTERNALS__" in window);
    expect([await bridge(page), await bridge(page.frames()[1]!)]).toEqual([true, false]);
  });
});
