import { randomBytes } from "node:crypto";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, afterEach, beforeAll, describe, expect, inject, it } from "vitest";
import type { Page, Request } from "playwright-core";
import { openBrowser, type Browser } from "./harness/browser";
import { startLocalService, type LocalService } from "./harness/servers";
import { registerAccount, SESSION_KEYS, storeSessionInBuiltPage, type TestAccount } from "./support/session";

// A service of our own, whose flags file turns "UISettings" on or off per test.
const folder = mkdtempSync(join(tmpdir(), "tessil-account-e2e-"));
const flagsFile = join(folder, "flags.json");
const flagKey = randomBytes(16).toString("hex");
let service: LocalService;
let browser: Browser | undefined;

beforeAll(async () => {
  writeFileSync(flagsFile, JSON.stringify({ UISettings: false }));
  service = await startLocalService([inject("appUrl"), inject("devUrl")], ["--flags", flagsFile, "--flag-client-key", flagKey]);
});
afterAll(async () => {
  await service?.stop();
  rmSync(folder, { recursive: true, force: true });
});
afterEach(async () => {
  await browser?.close();
  browser = undefined;
});

// The sign-in service is the same stand-in under another name, so the test sees which address is used.
const signInUrl = () => service.url.replace("127.0.0.1", "localhost");

/** The built app's overview with a signed-in account: the dashboard header holds the avatar menu. */
async function openMenuPage(options: { uiSettings?: boolean; refused?: string[] } = {}): Promise<{ page: Page; account: TestAccount }> {
  writeFileSync(flagsFile, JSON.stringify({ UISettings: options.uiSettings ?? false }));
  const account = await registerAccount(service.url);
  browser = await openBrowser({
    services: { webService: service.url, signIn: signInUrl(), flags: service.url, flagsClientKey: flagKey },
    host: { refused: options.refused ?? [] },
  });
  const { page } = browser;
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.goto(`${inject("appUrl")}/desktop-entry`);
  await storeSessionInBuiltPage(page, account);
  await page.goto(`${inject("appUrl")}/dashboard/overview`);
  await page.getByRole("button", { name: "Account menu" }).waitFor();
  return { page, account };
}

async function openDialog(page: Page): Promise<void> {
  await page.getByRole("button", { name: "Account menu" }).click();
  await page.getByRole("menuitem", { name: "Manage Account" }).click();
  await page.getByTestId("account-dialog").waitFor();
}

const navigation = (page: Page) =>
  page.getByTestId("account-management").locator("nav").evaluate((nav) => ({
    entries: [...nav.querySelectorAll("button")].map((button) => `${button.textContent}${button.getAttribute("aria-current") ? " *" : ""}`),
    rule: nav.querySelector("hr") !== null,
  }));

const toasts = (page: Page) =>
  page.locator("[data-sonner-toast]").evaluateAll((nodes) => nodes.map((node) => `${node.getAttribute("data-type")}: ${node.querySelector("[data-title]")?.textContent}`));

/** A small real PNG, drawn by the page. */
const pngBytes = async (page: Page) =>
  Buffer.from(
    await page.evaluate(() => {
      const canvas = document.createElement("canvas");
      canvas.width = canvas.height = 4;
      const context = canvas.getContext("2d")!;
      context.fillStyle = "#3366ff";
      context.fillRect(0, 0, 4, 4);
      return canvas.toDataURL("image/png").split(",")[1]!;
    }),
    "base64",
  );

describe("the avatar menu", () => {
  it("shows who is signed in on a dark drop-down and opens the account dialog on the account section", async () => {
    const { page, account } = await openMenuPage();
    const trigger = page.getByRole("button", { name: "Account menu" });
    expect(await trigger.getByTestId("avatar").evaluate((avatar) => [avatar.getBoundingClientRect().width, avatar.textContent, getComputedStyle(avatar).backgroundColor])).toEqual([
      40,
      "TU",
      "rgb(30, 30, 30)",
    ]);
    await trigger.click();
    const menu = page.getByTestId("avatar-menu");
    expect(
      await menu.evaluate((element: HTMLElement) => {
        const style = getComputedStyle(element);
        return {
          wide: element.getBoundingClientRect().width >= 250,
          looks: [style.backgroundColor, style.color, style.borderStyle === "none" || style.borderWidth === "0px", style.borderRadius, style.padding],
          text: element.innerText.split("\n").filter(Boolean),
        };
      }),
    ).toEqual({ wide: true, looks: ["rgb(31, 31, 31)", "rgb(255, 255, 255)", true, "6px", "8px"], text: ["TU", "Test User", account.email, "Manage Account", "Sign out"] });
    const signOut = page.getByRole("menuitem", { name: "Sign out" });
    await signOut.hover();
    await expect.poll(() => signOut.evaluate((item) => [getComputedStyle(item).backgroundColor, getComputedStyle(item).color])).toEqual(["rgb(185, 185, 186)", "rgb(2, 8, 24)"]);

    await page.getByRole("menuitem", { name: "Manage Account" }).click();
    const dialog = page.getByTestId("account-dialog");
    await dialog.waitFor();
    expect(
      await dialog.evaluate((panel) => {
        const style = getComputedStyle(panel);
        const box = panel.getBoundingClientRect();
        const close = [...panel.querySelectorAll("button")].find((button) => button.textContent === "×")!.getBoundingClientRect();
        const overlay = [...document.querySelectorAll<HTMLElement>("[data-state=open]")].find((element) => getComputedStyle(element).position === "fixed" && element !== panel)!;
        return {
          panel: [box.width, box.height, style.backgroundColor, style.color, style.borderRadius, style.padding],
          centred: Math.abs(box.left + box.width / 2 - innerWidth / 2) < 1 && Math.abs(box.top + box.height / 2 - innerHeight / 2) < 1,
          close: [Math.round(box.right - close.right), Math.round(close.top - box.top)],
          overlay: getComputedStyle(overlay).backgroundColor,
          sections: [...panel.querySelectorAll("section")].map((section) => section.id),
        };
      }),
    ).toEqual({
      panel: [768, 500, "rgb(31, 31, 31)", "rgb(255, 255, 255)", "6px", "24px"],
      centred: true,
      close: [16, 16],
      overlay: "rgba(0, 0, 0, 0.5)",
      sections: ["account", "security", "subscription"],
    });
    expect(await navigation(page)).toEqual({ entries: ["Account *", "Security", "Subscription"], rule: false });
    expect(await dialog.getByText("Tessil is free in it’s current stage of development.", { exact: false }).innerText()).toBe(
      "Tessil is free in it’s current stage of development. We only want to be payed with love. But keep in mind that we plan to introduce a subscription fee once the app is ready for it.",
    );
    expect(await dialog.locator("#account form").evaluate((form) => ({
      values: [...form.querySelectorAll("input")].map((input) => [input.name, input.value, input.readOnly]),
      save: form.querySelector("button")!.disabled,
    }))).toEqual({ values: [["name", "Test User", true], ["email", account.email, true]], save: true });
    expect(await dialog.getByRole("switch", { name: "Toggle two factor authentication" }).evaluate((element) => [element.getAttribute("aria-checked"), (element as HTMLButtonElement).disabled])).toEqual(["false", true]);
  });

  it("highlights the section the main column scrolls to, scrolls to a chosen one and forgets it all when closed", async () => {
    const { page } = await openMenuPage();
    await openDialog(page);
    const main = page.getByTestId("account-main");
    const highlighted = async () => (await navigation(page)).entries.find((entry) => entry.endsWith("*"));
    for (const [offset, entry] of [[600, "Security *"], [1200, "Subscription *"], [0, "Account *"]] as const) {
      await main.evaluate((column, top) => {
        column.scrollTop = top;
      }, offset);
      await expect.poll(highlighted).toBe(entry);
    }

    await page.getByRole("button", { name: "Security", exact: true }).click();
    await expect.poll(() => main.evaluate((column) => Math.round(column.scrollTop))).toBe(600);
    expect((await navigation(page)).entries).toEqual(["Account", "Security *", "Subscription"]);

    await page.getByTestId("account-dialog").getByRole("button", { name: "Close", exact: true }).click();
    await openDialog(page);
    expect({ nav: (await navigation(page)).entries, top: await main.evaluate((column) => column.scrollTop) }).toEqual({ nav: ["Account *", "Security", "Subscription"], top: 0 });
  });

  it("signs out: the other windows are asked to close and the window ends on the entry page with no session", async () => {
    const { page } = await openMenuPage();
    await browser!.context.addInitScript(() => {
      addEventListener("pagehide", () => sessionStorage.setItem("e2e-calls", JSON.stringify(window.__TESSIL_BROWSER_HOST__?.calls ?? [])));
    });
    await page.evaluate(() => addEventListener("pagehide", () => sessionStorage.setItem("e2e-calls", JSON.stringify(window.__TESSIL_BROWSER_HOST__?.calls ?? []))));
    await page.getByRole("button", { name: "Account menu" }).click();
    await page.getByRole("menuitem", { name: "Sign out" }).click();
    await page.waitForURL((url) => url.pathname === "/desktop-entry");
    await page.locator("form").first().waitFor();
    const calls = await page.evaluate(() => JSON.parse(sessionStorage.getItem("e2e-calls") ?? "[]") as { cmd: string }[]);
    expect({
      keys: await page.evaluate((keys) => keys.filter((key) => localStorage.getItem(key) !== null), SESSION_KEYS),
      closes: calls.filter((call) => call.cmd === "close_all_windows_except_current").length,
    }).toEqual({ keys: [], closes: 1 });
  });
});

describe("the profile picture", () => {
  it("shows a chosen picture at once, uploads it as multipart and shows the stored one everywhere; a refused file drops it", async () => {
    const { page } = await openMenuPage();
    const uploads: { type?: string; status?: number }[] = [];
    page.on("requestfinished", async (request: Request) => {
      if (!request.url().endsWith("/api/profile/avatar")) return;
      uploads.push({ type: request.headers()["content-type"], status: (await request.response())?.status() });
    });
    await openDialog(page);
    const dialogAvatar = page.getByTestId("account-dialog").getByTestId("avatar");
    expect(await dialogAvatar.evaluate((avatar) => [avatar.getBoundingClientRect().width, avatar.textContent])).toEqual([120, "TU"]);
    const changer = page.getByRole("button", { name: "Update Profile Picture" });
    const layer = () =>
      changer.evaluate((button) => {
        const cover = button.querySelector<HTMLElement>("span.absolute")!;
        const camera = cover.querySelector("svg")!;
        return [getComputedStyle(cover).backgroundColor, getComputedStyle(camera).opacity, camera.getBoundingClientRect().width];
      });
    expect((await layer())[0]).toBe("rgba(0, 0, 0, 0.5)");
    await changer.hover();
    await expect.poll(layer).toEqual(["rgb(0, 0, 0)", "1", 48]);

    await page.getByTestId("avatar-file").setInputFiles({ name: "me.png", mimeType: "image/png", buffer: await pngBytes(page) });
    await expect.poll(() => page.evaluate(() => (JSON.parse(localStorage.getItem("account") ?? "{}") as { avatar?: string }).avatar ?? null)).toMatch(/\/blobs\/[0-9a-f]{32}\.png$/);
    const stored = await page.evaluate(() => (JSON.parse(localStorage.getItem("account")!) as { avatar: string }).avatar);
    // The dialog keeps the local picture; the header's avatar shows the stored one.
    const header = page.getByTestId("avatar-area").getByTestId("avatar").locator("img");
    await expect.poll(() => header.evaluate((image: HTMLImageElement) => [image.src, image.complete && image.naturalWidth > 0]).catch(() => null)).toEqual([stored, true]);
    expect(await dialogAvatar.locator("img").getAttribute("src")).toMatch(/^blob:/);
    expect(uploads).toEqual([{ type: expect.stringMatching(/^multipart\/form-data; boundary=\S+$/), status: 200 }]);

    await page.getByTestId("avatar-file").setInputFiles({ name: "notes.png", mimeType: "image/png", buffer: Buffer.from("not a picture at all") });
    await expect.poll(() => dialogAvatar.locator("img").getAttribute("src").catch(() => null)).toBe(stored);
    expect({
      statuses: uploads.map((upload) => upload.status),
      account: await page.evaluate(() => (JSON.parse(localStorage.getItem("account")!) as { avatar: string }).avatar),
    }).toEqual({ statuses: [200, 400], account: stored });
  });
});

describe("the password change", () => {
  it("shows each field's message once it is left, sends the two passwords to the sign-in service and then signs in with the new one", async () => {
    const { page, account } = await openMenuPage();
    const posts: { url: string; body: unknown; authorization?: string }[] = [];
    page.on("request", (request: Request) => {
      if (request.method() === "POST" && request.url().includes("change-password")) posts.push({ url: request.url(), body: request.postDataJSON(), authorization: request.headers()["authorization"] });
    });
    await openDialog(page);
    const security = page.locator("#security");
    const field = (label: string) => security.getByLabel(label, { exact: true });
    const messages = () => security.locator(".text-red-500").allInnerTexts();

    await field("New Password").fill("1234567");
    expect(await messages()).toEqual([]);
    await field("New Password").blur();
    expect(await messages()).toEqual(["Password must be at least 8 characters"]);
    await page.getByRole("button", { name: "Update Password" }).click();
    expect(await messages()).toEqual(["Old password is required", "Password must be at least 8 characters", "Please confirm your new password"]);
    expect(await field("Old Password").getAttribute("type")).toBe("password");

    await field("Old Password").fill(account.password);
    await field("New Password").fill("a brand new password");
    await field("Retype Password").fill("a brand new passwore");
    expect(await messages()).toEqual(["Passwords must match"]);
    await field("Retype Password").fill("a brand new password");
    await page.getByRole("button", { name: "Update Password" }).click();
    await expect.poll(() => toasts(page)).toContain("success: Password Change Successful");
    expect(posts).toEqual([
      {
        url: `${signInUrl()}/api/v1/auth/change-password`,
        body: { currentPassword: account.password, newPassword: "a brand new password" },
        authorization: `Bearer ${account.tokens.access.token}`,
      },
    ]);
    expect(await Promise.all(["Old Password", "New Password", "Retype Password"].map((label) => field(label).inputValue()))).toEqual([
      account.password,
      "a brand new password",
      "a brand new password",
    ]);
    const signIn = (password: string) =>
      fetch(`${service.url}/api/login`, { method: "POST", headers: { "content-type": "application/json" }, body: JSON.stringify({ email: account.email, password }) }).then((answer) => answer.status);
    expect([await signIn("a brand new password"), await signIn(account.password)]).toEqual([200, 400]);
  });

  it("keeps the window and the form on a wrong old password, shows the error toast and logs no password", async () => {
    const { page } = await openMenuPage();
    const lines: string[] = [];
    page.on("console", (message) => lines.push(message.text()));
    await openDialog(page);
    const security = page.locator("#security");
    await security.getByLabel("Old Password", { exact: true }).fill("not my password");
    await security.getByLabel("New Password", { exact: true }).fill("a brand new password");
    await security.getByLabel("Retype Password", { exact: true }).fill("a brand new password");
    await page.getByRole("button", { name: "Update Password" }).click();
    await expect.poll(() => toasts(page)).toContain("error: Failed to change password, Please try again");
    expect({ path: new URL(page.url()).pathname, old: await security.getByLabel("Old Password", { exact: true }).inputValue() }).toEqual({
      path: "/dashboard/overview",
      old: "not my password",
    });
    expect(lines.filter((line) => line.includes("not my password") || line.includes("a brand new password"))).toEqual([]);
  });

  it("sends nothing offline: the password change shows its error toast and a chosen picture stays shown", async () => {
    const { page } = await openMenuPage();
    const sent: string[] = [];
    page.on("request", (request: Request) => {
      const path = new URL(request.url()).pathname;
      if (path.endsWith("/change-password") || path.endsWith("/profile/avatar")) sent.push(path);
    });
    await openDialog(page);
    await browser!.context.setOffline(true);
    const security = page.locator("#security");
    await security.getByLabel("Old Password", { exact: true }).fill("whatever it was");
    await security.getByLabel("New Password", { exact: true }).fill("a brand new password");
    await security.getByLabel("Retype Password", { exact: true }).fill("a brand new password");
    await page.getByRole("button", { name: "Update Password" }).click();
    await expect.poll(() => toasts(page)).toContain("error: Failed to change password, Please try again");
    await page.getByTestId("avatar-file").setInputFiles({ name: "me.png", mimeType: "image/png", buffer: await pngBytes(page) });
    const dialogAvatar = page.getByTestId("account-dialog").getByTestId("avatar");
    await expect.poll(() => dialogAvatar.locator("img").getAttribute("src").catch(() => null)).toMatch(/^blob:/);
    await page.waitForTimeout(300);
    expect({ sent, local: await dialogAvatar.locator("img").getAttribute("src") }).toEqual({ sent: [], local: expect.stringMatching(/^blob:/) });
  });
});

describe("the UI settings", () => {
  it("is listed only with its flag on, blocks a bad colour and keeps a good save for the next opening", async () => {
    const { page } = await openMenuPage({ uiSettings: true });
    await openDialog(page);
    await expect.poll(async () => (await navigation(page)).entries).toEqual(["Account *", "Security", "Subscription", "UI Settings"]);
    expect((await navigation(page)).rule).toBe(true);
    await page.getByRole("button", { name: "UI Settings" }).click();
    const view = page.getByTestId("ui-settings");
    const shown = () =>
      view.evaluate((form) => ({
        switches: [...form.querySelectorAll("[role=switch]")].map((element) => `${element.getAttribute("aria-label")}: ${element.getAttribute("aria-checked")}`),
        colours: [...form.querySelectorAll<HTMLInputElement>("input[type=text]")].map((input) => input.value),
        sections: document.querySelectorAll("[data-testid=account-dialog] section").length,
      }));
    expect(await shown()).toEqual({
      switches: ["Show back button at top left: true", "Show icon/emoji at top left: true", "Show action bar: true"],
      colours: ["#f54646", "#12A532"],
      sections: 0,
    });
    const stored = () => page.evaluate(() => JSON.parse(localStorage.getItem("locallyStoredSettings") ?? "{}") as Record<string, unknown>);

    const dashboard = view.getByLabel("Set dashboard color");
    for (const bad of ["#12A53", "12A532", "#12A532FF", "red"]) {
      await dashboard.fill(bad);
      await view.getByRole("button", { name: "Save Settings" }).click();
      expect(await stored()).not.toHaveProperty("dashboardColor");
    }
    await dashboard.fill("#0A0B0C");
    await view.getByRole("button", { name: "Yes, update selection color" }).click();
    await view.getByRole("switch", { name: "Show action bar" }).click();
    await view.getByRole("button", { name: "Save Settings" }).click();
    await expect.poll(stored).toMatchObject({ showBackButton: true, showIconEmoji: true, showActionBar: false, selectionColor: "#0A0B0C", dashboardColor: "#0A0B0C" });

    await page.getByTestId("account-dialog").getByRole("button", { name: "Close", exact: true }).click();
    await openDialog(page);
    await page.getByRole("button", { name: "UI Settings" }).click();
    expect(await shown()).toEqual({
      switches: ["Show back button at top left: true", "Show icon/emoji at top left: true", "Show action bar: false"],
      colours: ["#0A0B0C", "#0A0B0C"],
      sections: 0,
    });

    // The sidebar's settings dialog shows the same content with the same extra views.
    await page.getByTestId("account-dialog").getByRole("button", { name: "Close", exact: true }).click();
    await page.getByRole("button", { name: "Settings", exact: true }).click();
    await page.getByRole("dialog", { name: "Account management settings" }).waitFor();
    expect(await navigation(page)).toEqual({ entries: ["Account *", "Security", "Subscription", "UI Settings"], rule: true });
  });
});
