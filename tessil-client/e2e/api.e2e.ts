import axios from "axios";
import type { ConsoleMessage } from "playwright-core";
import { afterEach, describe, expect, inject, it } from "vitest";
import { openBrowser, type Browser } from "./harness/browser";
import { withPageModule } from "./harness/modules";
import { mountHarness, registerAccount, SESSION_KEYS, storeSessionInPage } from "./support/session";

type Pkg = typeof import("quillo-common-components");
const PKG = "/packages/quillo-common-components/src/index.ts";

describe("web-service client in Chromium", () => {
  let browser: Browser | undefined;
  afterEach(async () => browser?.close());

  async function open(path = "/desktop-entry") {
    browser = await openBrowser({ services: { webService: inject("serviceUrl") } });
    await browser.page.goto(`${inject("devUrl")}${path}`);
    // Signed-out pages that stay where they are: the entry page, or the splash page, which mounts nothing.
    await browser.page.locator("[data-testid=desktop-entry], [data-testid=startup-splash]").first().waitFor();
    // Loads the client module, which points the clients at the service.
    await withPageModule(browser.page, "/src/api/index.ts", () => null);
    return browser.page;
  }

  it("lands on the desktop entry page after a 401", async () => {
    const page = await open();
    const account = await registerAccount(inject("serviceUrl"));
    await storeSessionInPage(page, { ...account, tokens: { ...account.tokens, access: { ...account.tokens.access, token: "revoked" } } });
    await Promise.all([
      page.waitForURL("**/desktop-entry"),
      // The page load that follows the 401 ends this evaluation.
      withPageModule(page, PKG, (pkg: Pkg) => pkg.apiClient.get("/api/user").catch(() => null)).catch(() => null),
    ]);
  });

  it.each([
    ["the host closes the other windows", false],
    ["the host command fails", true],
  ])("signs out to the desktop entry page with no session left when %s", async (_name, fails) => {
    const page = await open("/splash.html");
    const account = await registerAccount(inject("serviceUrl"));
    await storeSessionInPage(page, account);
    if (fails) {
      await page.evaluate(() =>
        window.__TESSIL_BROWSER_HOST__!.override("close_all_windows_except_current", () => {
          throw "refused by the test";
        }),
      );
    }
    await Promise.all([page.waitForURL("**/desktop-entry"), withPageModule(page, PKG, (pkg: Pkg) => pkg.logout()).catch(() => null)]);
    const left = await page.evaluate((keys) => keys.filter((key) => localStorage.getItem(key) !== null), SESSION_KEYS);
    expect(left).toEqual([]);
    // The session ended on the service as well: its refresh token no longer refreshes.
    const refresh = await axios.post(`${inject("serviceUrl")}/api/refreshToken`, undefined, {
      headers: { "Content-Type": "application/json", "x-refresh-token": account.tokens.refresh.token },
      validateStatus: () => true,
    });
    expect(refresh.status).toBe(401);
  });

  it("refreshes an expired access token once and the requests succeed", async () => {
    const page = await open();
    await storeSessionInPage(page, await registerAccount(inject("serviceUrl")), { expired: true });
    const refreshes: string[] = [];
    page.on("request", (request) => {
      if (request.url().includes("/api/refreshToken") && request.method() === "POST") refreshes.push(request.url());
    });
    const statuses = await withPageModule(page, PKG, async (pkg: Pkg) =>
      Promise.all([1, 2, 3, 4, 5].map(async () => (await pkg.apiClient.get("/api/user")).status)),
    );
    expect(statuses).toEqual([200, 200, 200, 200, 200]);
    expect(refreshes).toHaveLength(1);
    expect(refreshes[0]).toMatch(/\/api\/refreshToken\?returnTokens=true$/);
  });

  it("shows the folder writes' toasts verbatim, and an offline write sends nothing", async () => {
    const serviceUrl = inject("serviceUrl");
    const account = await registerAccount(serviceUrl);
    const tree = await axios.get(`${serviceUrl}/api/folder/structure`, { headers: { Authorization: `Bearer ${account.tokens.access.token}` } });
    const [daily, tasks] = tree.data.data.root.folders as { folderId: string }[];
    const page = await open();
    await storeSessionInPage(page, account);
    await mountHarness(page, { moveTargets: [tasks!.folderId] });
    const toastTexts = () => page.locator("[data-sonner-toast]").allTextContents();

    await page.evaluate(() => window.__harness!.createFolder({ name: "Work", description: "" }));
    await page.waitForFunction(() => document.body.textContent?.includes("Folder created successfully"));

    await page.evaluate((id) => window.__harness!.move(id, { folderIds: [id] }).catch(() => null), tasks!.folderId);
    await page.waitForFunction(() => document.body.textContent?.includes("Failed to move map or folder"));

    await page.evaluate((id) => window.__harness!.deleteItems({ selectedMapIds: [], selectedFolderIds: [id] }), daily!.folderId);
    await page.waitForFunction(() => document.body.textContent?.includes("saved    👍"));
    expect(await toastTexts()).toEqual(expect.arrayContaining(["saved    👍", "Failed to move map or folder", "Folder created successfully"]));

    const sent: string[] = [];
    page.on("request", (request) => {
      if (request.url().startsWith(serviceUrl)) sent.push(request.url());
    });
    await browser!.context.setOffline(true);
    const failure = await page.evaluate(() => window.__harness!.createFolder({ name: "Offline" }).then(() => "sent", (error: unknown) => String(error)));
    expect(failure).toBe("AppError: You are offline: nothing was sent");
    await page.waitForFunction(() => document.body.textContent?.includes("Failed to create folder"));
    expect(sent).toEqual([]);
    expect(await toastTexts()).not.toContain("Creating folder");
  });

  it("keeps tokens and passwords out of the console through sign-in, refresh and failures", async () => {
    const serviceUrl = inject("serviceUrl");
    const account = await registerAccount(serviceUrl);
    const page = await open("/desktop-entry");
    const lines: string[] = [];
    const capture = async (message: ConsoleMessage) => {
      lines.push(message.text());
      for (const arg of message.args()) lines.push(JSON.stringify(await arg.jsonValue().catch(() => null)));
    };
    page.on("console", (message) => void capture(message));
    await mountHarness(page);

    await page.evaluate((credentials) => window.__harness!.login(credentials).catch(() => null), { email: account.email, password: `${account.password}-wrong` });
    await page.waitForFunction(() => document.body.textContent?.includes("AppError: Invalid email or password"));
    await Promise.all([
      page.waitForURL("**/dashboard/overview"),
      page.evaluate((credentials) => window.__harness!.login(credentials), { email: account.email, password: account.password }),
    ]);
    const stored = await page.evaluate(() => ({ access: localStorage.getItem("accessToken"), refresh: localStorage.getItem("refreshToken") }));
    expect(stored.access).toBeTruthy();

    await withPageModule(page, PKG, async (pkg: Pkg) => {
      pkg.setStorage("accessTokenExpiry", "2000-01-01T00:00:00.000Z");
      await pkg.apiClient.get("/api/user");
      await pkg.apiClient.get("/api/map/no-such-map").catch(() => null);
      await pkg.apiClient.post("/api/reset-password", { email: "x@example.test", resetCode: "123456", newPassword: "new-secret-pw" }).catch(() => null);
    });
    const after = await page.evaluate(() => ({ access: localStorage.getItem("accessToken"), refresh: localStorage.getItem("refreshToken") }));
    await page.waitForTimeout(200);

    const secrets = [account.password, account.tokens.access.token, account.tokens.refresh.token, "new-secret-pw", "123456"];
    for (const value of [stored.access, stored.refresh, after.access, after.refresh]) secrets.push(JSON.parse(value!));
    const text = lines.join("\n");
    expect(lines.length).toBeGreaterThan(0);
    expect(text).toContain("After refresh token");
    for (const secret of secrets) expect(text).not.toContain(secret);
  });
});
