import { afterEach, describe, expect, inject, it } from "vitest";
import { openBrowser, type Browser } from "./harness/browser";
import { holdUpdater, openAppForUpdate, readCard, release, UPDATE } from "./support/updateCard";

const MB = 1024 * 1024;
let browser: Browser | undefined;
afterEach(async () => {
  await browser?.close();
  browser = undefined;
});

const calls = (cmd: string) => browser!.page.evaluate((cmd) => window.__TESSIL_BROWSER_HOST__!.calls.filter((c) => c.cmd === cmd).length, cmd);

describe("the update card in Chromium", () => {
  it("appears 5 s after start, springing in from 80 % scale, 20 px lower", async () => {
    browser = await openAppForUpdate(inject("appUrl"), {});
    const { page } = browser;
    await page.clock.runFor(4900);
    expect([await calls("plugin:updater|check"), await readCard(page)]).toEqual([0, null]);
    await page.clock.runFor(100);
    const card = page.getByTestId("update-notification");
    await card.waitFor();
    expect(await calls("plugin:updater|check")).toBe(1);
    expect(await card.evaluate((el) => el.style.transform)).toMatch(/translateY\(20px\) scale\(0\.8\)/);
    await page.clock.runFor(1500);
    await expect.poll(() => card.evaluate((el) => getComputedStyle(el).transform)).toBe("none");
    expect(await readCard(page)).toMatchObject({ phase: "Ready to update", buttons: ["Close", "Update Now", "Later"], footnote: false });
  });

  it("looks as designed, and leaves on Later", async () => {
    // Real time here: the native opacity animation runs on the document's own timeline.
    browser = await openBrowser({ host: {} });
    const { page } = browser;
    await page.goto(`${inject("appUrl")}/desktop-entry`);
    await page.getByTestId("desktop-entry").waitFor();
    await page.evaluate((update) => {
      const detail = { available: true, version: update.version, notes: update.body, date: update.date, update: update.rid };
      window.dispatchEvent(new CustomEvent("update-available", { detail }));
    }, UPDATE);
    const card = page.getByTestId("update-notification");
    await expect.poll(() => card.evaluate((el) => [getComputedStyle(el).opacity, getComputedStyle(el).transform])).toEqual(["1", "none"]);
    const looks = await card.evaluate((el) => {
      const box = el.getBoundingClientRect();
      const body = getComputedStyle(el.querySelector("[data-testid=update-card-body]")!);
      const glow = getComputedStyle(el.querySelector(".update-card-glow")!);
      const notes = getComputedStyle(el.querySelector("[data-testid=update-notes]")!);
      return {
        fromRight: innerWidth - box.right,
        fromBottom: innerHeight - box.bottom,
        width: box.width,
        position: getComputedStyle(el).position,
        zIndex: getComputedStyle(el).zIndex,
        body: [body.backgroundColor, body.backdropFilter, body.borderColor, body.borderRadius, body.padding],
        glowBlurred: glow.filter,
        notesLines: notes.webkitLineClamp,
        sparkles: getComputedStyle(el.querySelector("[data-testid=update-sparkles]")!).color,
      };
    });
    expect(looks).toEqual({
      fromRight: 24,
      fromBottom: 24,
      width: 384,
      position: "fixed",
      zIndex: "2147483000",
      body: ["rgba(0, 0, 0, 0.4)", "blur(16px)", "rgba(255, 255, 255, 0.1)", "12px", "24px"],
      glowBlurred: "blur(24px)",
      notesLines: "3",
      sparkles: expect.stringMatching(/^oklch\(0\.85/),
    });
    expect(await card.evaluate((el) => el.textContent)).toContain(`Tessil v${UPDATE.version} is ready to install${UPDATE.body}`);
    await page.getByRole("button", { name: "Later" }).click();
    await card.waitFor({ state: "detached" });
  });

  it("is at most the window width less 48 px wide", async () => {
    browser = await openAppForUpdate(inject("appUrl"), {}, { width: 320, height: 600 });
    await browser.page.clock.runFor(5000);
    const card = browser.page.getByTestId("update-notification");
    await card.waitFor();
    await browser.page.clock.runFor(1500);
    await expect.poll(() => card.evaluate((el) => el.getBoundingClientRect().width)).toBe(272);
  });

  it("shows each phase of Update Now with its texts, progress and disabled buttons", async () => {
    browser = await openAppForUpdate(inject("appUrl"), {});
    const { page } = browser;
    await page.clock.runFor(5000);
    await page.getByTestId("update-notification").waitFor();
    await holdUpdater(page, { contentLength: 3 * MB, events: [{ event: "Progress", data: { chunkLength: MB } }], installError: undefined });
    const busy = ["Close (disabled)", "Later (disabled)"];
    const seen = [];
    await page.getByRole("button", { name: "Update Now" }).click();
    seen.push(await readCard(page));
    await release(page, "check");
    await page.getByText("Downloading update...").first().waitFor();
    await page.clock.runFor(20); // progress shows at the next frame
    seen.push(await readCard(page));
    await release(page, "download");
    await page.getByText("Installing update...").first().waitFor();
    seen.push(await readCard(page));
    await release(page, "install");
    await page.getByText("Update complete! Restarting...").first().waitFor();
    seen.push(await readCard(page));
    const row = (phase: string, percentage: string | null, sizes: string | null, shimmer: boolean, dotTurns = false) => ({
      phase,
      buttons: [busy[0], `${phase} (disabled)`, busy[1]],
      percentage,
      sizes,
      error: null,
      footnote: true,
      shimmer,
      alert: false,
      dotTurns,
    });
    expect(seen).toEqual([
      row("Checking for updates...", "0%", null, false, true),
      row("Downloading update...", "33%", "1.0 MB3.0 MB", true),
      row("Installing update...", "100%", "1.0 MB3.0 MB", false),
      row("Update complete! Restarting...", "100%", "1.0 MB3.0 MB", false),
    ]);
    expect(await page.evaluate(() => window.__TESSIL_BROWSER_HOST__!.restarts)).toBe(0);
    await page.clock.runFor(1000);
    await expect.poll(() => page.evaluate(() => window.__TESSIL_BROWSER_HOST__!.restarts)).toBe(1);
  });

  it("ends a refused package in the error phase, usable again", async () => {
    browser = await openAppForUpdate(inject("appUrl"), { updater: { installError: "Signature verification failed" } });
    const { page } = browser;
    await page.clock.runFor(5000);
    await page.getByRole("button", { name: "Update Now" }).click();
    await page.getByTestId("update-error").waitFor();
    expect(await readCard(page)).toEqual({
      phase: "Update failed",
      buttons: ["Close", "Update failed", "Later"],
      percentage: null,
      sizes: null,
      error: "Update failed",
      footnote: false,
      shimmer: false,
      alert: true,
      dotTurns: false,
    });
    expect(await calls("plugin:process|restart")).toBe(0);
  });

  it.each([
    {
      case: "both methods keep failing",
      host: { restartError: "spawn failed" },
      texts: ["Restart attempt 1 failed. Retrying...", "Restart attempt 2 failed. Retrying...", "Unable to restart automatically. Please restart the application manually to complete the update."],
      relaunches: 3,
    },
    { case: "the relaunch is refused", host: { refused: ["plugin:process|restart", "restart_application"] }, texts: ["Restart permission denied. Please restart the application manually."], relaunches: 1 },
  ])("asks for a manual restart when $case", async ({ host, texts, relaunches }) => {
    browser = await openAppForUpdate(inject("appUrl"), host);
    const { page } = browser;
    await page.clock.runFor(5000);
    await page.getByRole("button", { name: "Update Now" }).click();
    await page.getByText("Update complete! Restarting...").first().waitFor();
    const seen: string[] = [];
    await page.clock.runFor(1000);
    for (const text of texts) {
      await page.getByTestId("update-error").getByText(text).waitFor();
      seen.push(text);
      await page.clock.runFor(2000);
    }
    await page.clock.runFor(4000);
    expect([seen, await calls("plugin:process|restart")]).toEqual([texts, relaunches]);
    await page.getByRole("button", { name: "Close & Restart Manually" }).click();
    await page.clock.runFor(1500);
    await page.getByTestId("update-notification").waitFor({ state: "detached" });
  });

  it("gives every window the developer self-test, which restarts nothing", async () => {
    browser = await openAppForUpdate(inject("appUrl"), {});
    const result = await browser.page.evaluate(() => window.testUpdateSystem!.runSilent());
    expect([result.success, result.errors, await browser.page.evaluate(() => window.__TESSIL_BROWSER_HOST__!.restarts)]).toEqual([true, [], 0]);
  });
});
