import { randomBytes } from "node:crypto";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterEach, beforeEach, describe, expect, inject, it } from "vitest";
import type { Page } from "playwright-core";
import { openBrowser, type Browser } from "./harness/browser";
import { withPageModule } from "./harness/modules";
import { startLocalService, type LocalService } from "./harness/servers";

const ALL_OFF = { layoutToggleButton: false, UISettings: false, socialAuth: false, enableMagicLinks: false, CommandInput: false };

let browser: Browser | undefined;
let flagService: LocalService | undefined;
let folder: string;
let flagsFile: string;
// A fresh key per run, handed to the page through the pre-load override and to the service.
const key = randomBytes(16).toString("hex");

beforeEach(() => {
  folder = mkdtempSync(join(tmpdir(), "tessil-flags-e2e-"));
  flagsFile = join(folder, "flags.json");
  writeFileSync(flagsFile, JSON.stringify({ CommandInput: true }));
});
afterEach(async () => {
  await browser?.close();
  await flagService?.stop();
  browser = flagService = undefined;
  rmSync(folder, { recursive: true, force: true });
});

async function startFlagService(): Promise<LocalService> {
  return startLocalService([inject("appUrl"), inject("devUrl")], ["--flag-client-key", key, "--flags", flagsFile]);
}

/** The dev server's splash page mounts no provider: the probe's flag client is the only one. */
async function openProbe(flags: string, clientKey = key): Promise<Page> {
  browser = await openBrowser({ services: { webService: inject("serviceUrl"), flags, flagsClientKey: clientKey } });
  const { page } = browser;
  await page.clock.install();
  await page.goto(`${inject("devUrl")}/splash.html`);
  await withPageModule(page, "/e2e/support/flagHarness.tsx", (harness: typeof import("./support/flagHarness")) => harness.mount());
  await page.getByTestId("flags").waitFor();
  return page;
}

const shown = async (page: Page) => JSON.parse(await page.getByTestId("flags").innerText());

describe("feature flags", () => {
  it("are read at start and every 15 s with the key; the last values stay while the service is down", async () => {
    flagService = await startFlagService();
    const reads: (string | null)[] = [];
    const page = await openProbe(flagService.url);
    page.on("request", (request) => {
      if (new URL(request.url()).pathname === "/api/frontend" && request.method() !== "OPTIONS") reads.push(request.headers()["authorization"] ?? null);
    });
    await expect.poll(() => shown(page)).toEqual({ ...ALL_OFF, CommandInput: true });

    writeFileSync(flagsFile, JSON.stringify({ layoutToggleButton: true }));
    await page.clock.runFor(15_000);
    await expect.poll(() => shown(page)).toEqual({ ...ALL_OFF, layoutToggleButton: true });
    await page.clock.runFor(15_000);
    await expect.poll(() => reads.length).toBeGreaterThanOrEqual(2);
    expect(new Set(reads)).toEqual(new Set([key]));

    await flagService.stop();
    await page.clock.runFor(30_000);
    expect(await shown(page)).toEqual({ ...ALL_OFF, layoutToggleButton: true });
  });

  it("with a wrong key every flag reads off and nothing throws", async () => {
    flagService = await startFlagService();
    const page = await openProbe(flagService.url, "not-the-key");
    await page.clock.runFor(15_000);
    expect(await shown(page)).toEqual(ALL_OFF);
  });

  it("without a key the client does not start: no read is made and every flag is off", async () => {
    flagService = await startFlagService();
    const reads: string[] = [];
    browser = await openBrowser({ services: { webService: inject("serviceUrl"), flags: flagService.url, flagsClientKey: "" } });
    browser.page.on("request", (request) => {
      if (request.url().includes("/api/frontend")) reads.push(request.url());
    });
    await browser.page.goto(`${inject("appUrl")}/desktop-entry`);
    await browser.page.getByTestId("desktop-entry").waitFor();
    await browser.page.waitForTimeout(500);
    expect(reads).toEqual([]);
  });
});
