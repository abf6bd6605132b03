import { randomBytes } from "node:crypto";
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, afterEach, beforeAll, describe, expect, inject, it } from "vitest";
import type { Page, Request } from "playwright-core";
import { openBrowser, type Browser, type OpenOptions } from "./harness/browser";
import { startLocalService, type LocalService } from "./harness/servers";
import { registerAccount, SESSION_KEYS, storeSessionInBuiltPage } from "./support/session";

// One service of our own: its outbox folder carries the reset codes, its flags file the flags.
const folder = mkdtempSync(join(tmpdir(), "tessil-entry-e2e-"));
const outbox = join(folder, "outbox");
const flagsFile = join(folder, "flags.json");
const flagKey = randomBytes(16).toString("hex");
let service: LocalService;
let browser: Browser | undefined;

beforeAll(async () => {
  writeFileSync(flagsFile, JSON.stringify({ socialAuth: true, enableMagicLinks: true }));
  service = await startLocalService([inject("appUrl"), inject("devUrl")], ["--outbox", outbox, "--flags", flagsFile, "--flag-client-key", flagKey]);
});
afterAll(async () => {
  await service?.stop();
  rmSync(folder, { recursive: true, force: true });
});
afterEach(async () => {
  await browser?.close();
  browser = undefined;
});

const app = (path: string) => `${inject("appUrl")}${path}`;

async function open(path: string, options: OpenOptions = {}): Promise<Page> {
  browser = await openBrowser({ services: { webService: service.url, flags: service.url, flagsClientKey: flagKey }, ...options });
  await browser.page.goto(app(path));
  await browser.page.locator("form").first().waitFor();
  return browser.page;
}

/** The session values in local storage (the page keeps settings of its own there too). */
const storedKeys = (page: Page) => page.evaluate((keys) => Object.keys(localStorage).filter((key) => keys.includes(key)).sort(), SESSION_KEYS);
const path = (page: Page) => {
  const url = new URL(page.url());
  return `${url.pathname}${url.search}`;
};
/** The toasts on the page, as "type: text". */
const toasts = (page: Page) =>
  page.locator("[data-sonner-toast]").evaluateAll((nodes) => nodes.map((node) => `${node.getAttribute("data-type")}: ${node.querySelector("[data-title]")?.textContent}`));

/** Bodies the page posted to the service, by path. */
function postsOf(page: Page): { path: string; body: unknown; authorization?: string }[] {
  const posts: { path: string; body: unknown; authorization?: string }[] = [];
  page.on("request", (request: Request) => {
    if (request.method() !== "POST" || !request.url().startsWith(service.url)) return;
    posts.push({ path: new URL(request.url()).pathname, body: request.postDataJSON(), authorization: request.headers()["authorization"] });
  });
  return posts;
}

function latestCode(email: string): string {
  const mails = readdirSync(outbox).sort().map((name) => readFileSync(join(outbox, name), "utf8")).filter((mail) => mail.includes(email));
  const code = /\b(\d{6})\b/.exec(mails.at(-1) ?? "")?.[1];
  if (!code) throw new Error(`no code mailed to ${email}`);
  return code;
}

describe("the entry page's layout", () => {
  it("is a dark row with the picture column on wide windows only, the logo and the grain behind the form", async () => {
    const page = await open("/desktop-entry");
    await page.setViewportSize({ width: 1280, height: 800 });
    const layout = () =>
      page.evaluate(() => {
        const named = (name: string) => document.querySelector<HTMLElement>(`[data-plasmic-name=${name}]`)!;
        const root = named("rightSide").parentElement!;
        const style = (element: HTMLElement) => getComputedStyle(element);
        const logo = style(named("logo"));
        const right = style(named("rightSide"));
        const picture = named("appPicture");
        return {
          root: [style(root).display, style(root).flexDirection, style(root).backgroundColor, root.getBoundingClientRect().height === innerHeight],
          leftShown: style(named("leftSide")).display !== "none",
          logo: [logo.width, logo.height, logo.backgroundImage.includes("/images/tessil-logo-text-large.png"), logo.backgroundSize, logo.backgroundRepeat],
          picture: [picture.getBoundingClientRect().width, style(picture).boxShadow !== "none", style(picture).borderRightStyle],
          right: [right.backgroundColor, right.backgroundImage.includes("/images/grain-bg-9x.png"), right.backgroundSize, right.backgroundRepeat, right.backgroundPosition],
          formHolds: named("rightSide").contains(document.querySelector("form")),
          formLogo: document.querySelectorAll("form [aria-label=Tessil]").length,
        };
      });
    expect(await layout()).toEqual({
      root: ["flex", "row", "rgb(19, 19, 19)", true],
      leftShown: true,
      logo: ["184px", "44px", true, "contain", "no-repeat"],
      picture: [500, true, "solid"],
      right: ["rgb(19, 19, 19)", true, "200px auto", "repeat", "50% 50%"],
      formHolds: true,
      formLogo: 0,
    });
    await page.setViewportSize({ width: 768, height: 800 });
    expect((await layout()).leftShown).toBe(false);
    const images = await Promise.all(
      ["/images/tessil-logo-text-large.png", "/images/grain-bg-9x.png"].map(async (image) => (await page.request.get(app(image))).headers()["content-type"]),
    );
    expect(images).toEqual(["image/png", "image/png"]);
  });
});

describe("signing in and up", () => {
  it("signs in with Enter: the six values stored as JSON text, the entry replaced by the overview", async () => {
    const account = await registerAccount(service.url);
    const page = await open(`/desktop-entry?email=${encodeURIComponent(account.email)}`);
    const before = await page.evaluate(() => history.length);
    expect(await page.getByPlaceholder("Email address").inputValue()).toBe(account.email);
    await page.getByPlaceholder("Password").fill(account.password);
    await page.getByPlaceholder("Password").press("Enter");
    await page.getByTestId("dashboard-overview").waitFor();
    expect(await storedKeys(page)).toEqual([...SESSION_KEYS].sort());
    const stored = await page.evaluate((keys) => Object.fromEntries(keys.map((key) => [key, JSON.parse(localStorage.getItem(key)!)])), SESSION_KEYS);
    expect(stored).toMatchObject({ account: { email: account.email }, user: { email: account.email }, accessToken: expect.any(String), refreshTokenExpiry: expect.any(String) });
    expect({ path: path(page), length: await page.evaluate(() => history.length) }).toEqual({ path: "/dashboard/overview", length: before });
  });

  it("shows the service's message for a wrong password, twice, and stores nothing", async () => {
    const account = await registerAccount(service.url);
    const page = await open("/desktop-entry");
    await page.getByPlaceholder("Email address").fill(account.email);
    await page.getByPlaceholder("Password").fill("not the password");
    await page.getByRole("button", { name: "Sign in", exact: true }).click();
    await expect.poll(() => toasts(page)).toEqual(
      expect.arrayContaining(["error: AppError: Invalid email or password", "null: AppError: Invalid email or password"]),
    );
    expect({ keys: await storedKeys(page), path: new URL(page.url()).pathname }).toEqual({ keys: [], path: "/desktop-entry" });
  });

  it("refuses a sign-in answer without an account: a clear error, nothing stored, the page kept", async () => {
    const account = await registerAccount(service.url);
    const page = await open("/desktop-entry");
    const errors: string[] = [];
    page.on("pageerror", (error) => errors.push(error.message));
    await page.route(`${service.url}/api/login*`, async (route) => {
      const answer = await route.fetch();
      const { account: _dropped, ...rest } = (await answer.json()) as Record<string, unknown>;
      await route.fulfill({ response: answer, json: rest });
    });
    await page.getByPlaceholder("Email address").fill(account.email);
    await page.getByPlaceholder("Password").fill(account.password);
    await page.getByRole("button", { name: "Sign in", exact: true }).click();
    await expect.poll(() => toasts(page)).toContain("error: Sign-in failed: the service answered without an account. Please try again.");
    expect({ keys: await storedKeys(page), path: new URL(page.url()).pathname, errors }).toEqual({ keys: [], path: "/desktop-entry", errors: [] });
    await expect.poll(() => page.getByRole("button", { name: "Sign in", exact: true }).isEnabled()).toBe(true);
  });

  it("signs up a new account into the overview; a taken e-mail shows the service's message", async () => {
    const page = await open("/desktop-entry?mode=signUp");
    const email = `new-${Date.now()}@example.test`;
    const signUp = async (address: string) => {
      await page.getByPlaceholder("Name").fill("Ada");
      await page.getByPlaceholder("Email address").fill(address);
      await page.getByPlaceholder("Password", { exact: true }).fill("a long password");
      await page.getByPlaceholder("confirm password").fill("a long password");
      await page.getByPlaceholder("confirm password").press("Enter");
    };
    await signUp(email);
    await page.getByTestId("dashboard-overview").waitFor();
    expect(await storedKeys(page)).toEqual([...SESSION_KEYS].sort());

    await page.evaluate(() => localStorage.clear());
    await page.goto(app("/desktop-entry?mode=signUp"));
    await signUp(email);
    await expect.poll(() => toasts(page)).toContain("error: AppError: An account with this email already exists");
    expect(await storedKeys(page)).toEqual([]);
  });

  it("sends nothing offline and ends on the offline error, mode kept", async () => {
    const account = await registerAccount(service.url);
    const page = await open("/desktop-entry");
    const posts = postsOf(page);
    await browser!.context.setOffline(true);
    await page.getByPlaceholder("Email address").fill(account.email);
    await page.getByPlaceholder("Password").fill(account.password);
    await page.getByPlaceholder("Password").press("Enter");
    await expect.poll(() => toasts(page)).toContain("error: AppError: You are offline: nothing was sent");
    expect({ posts, keys: await storedKeys(page), mode: await page.locator("[data-mode]").getAttribute("data-mode") }).toEqual({ posts: [], keys: [], mode: "signIn" });
  });
});

describe("the controls", () => {
  it("load sign-up and the magic-link page in full, switch to the reset in place and show a spinner while submitting", async () => {
    const page = await open("/desktop-entry");
    const loads: string[] = [];
    page.on("load", () => loads.push(path(page)));
    await page.getByRole("button", { name: "Sign Up" }).click();
    await page.getByPlaceholder("Name").waitFor();
    await page.getByRole("link", { name: "Sign In" }).click();
    await page.getByRole("button", { name: "Sign In via Magic Link 📨" }).click();
    await page.getByText("Login via Magic Link").waitFor();
    expect(loads).toEqual(["/desktop-entry?mode=signUp", "/desktop-entry?mode=signIn", "/desktop-entry/magic-link"]);

    await page.goBack();
    await page.getByRole("button", { name: "reset your password" }).click();
    await page.getByText("We will send you an email to reset your password").waitFor();
    expect(path(page)).toBe("/desktop-entry?mode=forgotPassword");
    expect(loads).toHaveLength(4);

    // The service holds its answer until the test has seen the button.
    await page.route(`${service.url}/api/forgot-password`, async (route) => {
      await page.waitForFunction(() => document.querySelector("button[type=submit]")?.hasAttribute("disabled"));
      await route.continue();
    });
    await page.getByPlaceholder("Email address").fill("someone@example.test");
    await page.getByRole("button", { name: "Sign in", exact: true }).click();
    expect(await page.getByTestId("button-spinner").count()).toBe(1);
    await page.getByPlaceholder("Code").waitFor();
    expect(await page.getByTestId("button-spinner").count()).toBe(0);
  });
});

describe("the flags", () => {
  it.each([
    [true, true, { note: true, magicLink: true, reset: true }],
    [true, false, { note: false, magicLink: false, reset: true }],
    [false, true, { note: true, magicLink: true, reset: false }],
    [false, false, { note: false, magicLink: false, reset: true }],
  ])("socialAuth %s, enableMagicLinks %s", async (socialAuth, enableMagicLinks, expected) => {
    writeFileSync(flagsFile, JSON.stringify({ socialAuth, enableMagicLinks }));
    const page = await open("/desktop-entry");
    const seen = () =>
      page.evaluate(() => {
        const text = document.querySelector("form")!.textContent!;
        return {
          note: text.includes("Don’t like passwords?"),
          magicLink: text.includes("Sign In via Magic Link 📨"),
          reset: text.includes("reset your password"),
        };
      });
    await expect.poll(seen).toEqual(expected);
  });
});

describe("the password reset", () => {
  it("asks for a code, refuses a wrong one, checks the mailed one and sets the new password, which then signs in", async () => {
    const account = await registerAccount(service.url);
    const page = await open("/desktop-entry?mode=forgotPassword");
    const posts = postsOf(page);
    await page.getByPlaceholder("Email address").fill(account.email);
    await page.getByRole("button", { name: "Sign in", exact: true }).click();
    await page.getByPlaceholder("Code").waitFor();
    expect(await toasts(page)).toContain("success: Reset password link or code sent to your email");

    await page.getByPlaceholder("Code").fill("000000");
    await page.getByPlaceholder("Code").press("Enter");
    await expect.poll(() => toasts(page)).toContain("error: AppError: The code is wrong or has expired");
    expect(await page.locator("[data-mode]").getAttribute("data-mode")).toBe("approvalCode");

    const code = latestCode(account.email);
    await page.getByPlaceholder("Code").fill(code);
    await page.getByPlaceholder("Code").press("Enter");
    await page.getByPlaceholder("Confirm Password").waitFor();
    expect(await toasts(page)).toContain("success: Code verification successful");

    await page.getByPlaceholder("Password", { exact: true }).fill("my new password");
    await page.getByPlaceholder("Confirm Password").fill("my new password");
    await page.getByPlaceholder("Confirm Password").press("Enter");
    await page.getByPlaceholder("Email address").waitFor();
    expect(await toasts(page)).toContain("success: Password reset successful");
    await expect.poll(() => new URL(page.url()).searchParams.get("mode")).toBe("signIn");
    expect({
      email: await page.getByPlaceholder("Email address").inputValue(),
      password: await page.getByPlaceholder("Password").inputValue(),
      code: new URL(page.url()).searchParams.has("code"),
    }).toEqual({ email: account.email, password: "my new password", code: false });
    expect(posts.map(({ path, body }) => [path, body])).toEqual([
      ["/api/forgot-password", { email: account.email }],
      ["/api/verify-reset-code", { email: account.email, resetCode: "000000" }],
      ["/api/verify-reset-code", { email: account.email, resetCode: code }],
      ["/api/reset-password", { email: account.email, resetCode: code, newPassword: "my new password" }],
    ]);

    await page.getByRole("button", { name: "Sign in", exact: true }).click();
    await page.getByTestId("dashboard-overview").waitFor();
  });

  it("pre-fills the code from the address and never writes it back", async () => {
    const page = await open("/desktop-entry?mode=approvalCode&email=a%40example.test&code=123456");
    expect(await page.getByPlaceholder("Code").inputValue()).toBe("123456");
    await page.getByPlaceholder("Code").fill("654321");
    await page.waitForTimeout(200);
    expect(new URL(page.url()).searchParams.get("code")).toBe("123456");
  });
});

describe("the magic-link page", () => {
  it("is a black card that posts the e-mail without a session and shows the service's refusal in red", async () => {
    const page = await open("/desktop-entry/magic-link");
    const posts = postsOf(page);
    const card = await page.locator("form").evaluate((form) => {
      const style = getComputedStyle(form);
      const button = getComputedStyle(form.querySelector("button")!);
      return [form.getBoundingClientRect().width, style.backgroundColor, style.borderRadius, style.color, button.width === style.width || form.querySelector("button")!.getBoundingClientRect().width > 300];
    });
    expect(card).toEqual([400, "rgb(0, 0, 0)", "6px", "rgb(255, 255, 255)", true]);
    expect(await page.getByText("Enter your email address and we'll send your magic link.").count()).toBe(1);

    await page.getByPlaceholder("Email").fill("not an address");
    await page.getByRole("button", { name: "Send Link" }).click();
    const alert = page.getByRole("alert");
    await alert.waitFor();
    expect([await alert.innerText(), await alert.evaluate((node) => getComputedStyle(node).color)]).toEqual([
      expect.stringMatching(/^Invalid request: /),
      expect.stringMatching(/^(rgb|oklch|lab)\(/),
    ]);

    await page.getByPlaceholder("Email").fill("ada@example.test");
    await page.getByRole("button", { name: "Send Link" }).click();
    await alert.waitFor({ state: "detached" });
    expect(posts.map(({ path, body, authorization }) => [path, body, authorization])).toEqual([
      ["/api/magiclink", { email: "not an address" }, undefined],
      ["/api/magiclink", { email: "ada@example.test" }, undefined],
    ]);
    expect(path(page)).toBe("/desktop-entry/magic-link");
  });
});

describe("signing out", () => {
  it.each([
    ["the command works", []],
    ["the command fails", ["close_all_windows_except_current"]],
  ])("ends on the entry page with no session value left when %s", async (_case, refused) => {
    const account = await registerAccount(service.url);
    browser = await openBrowser({ services: { webService: service.url }, host: { refused } });
    const { page } = browser;
    // A full load starts a fresh substitute: keep what the signed-in page asked of the host.
    await browser.context.addInitScript(() => {
      addEventListener("pagehide", () => sessionStorage.setItem("e2e-calls", JSON.stringify(window.__TESSIL_BROWSER_HOST__?.calls ?? [])));
    });
    await page.goto(`${inject("devUrl")}/desktop-entry`);
    await storeSessionInBuiltPage(page, account);
    await page.goto(`${inject("devUrl")}/dashboard/overview`);
    await page.getByTestId("dashboard-overview").waitFor();
    await page.evaluate(`(async () => { const { useLogout } = await import("/src/hooks/useLogout.ts"); await useLogout()(); })()`).catch(() => undefined);
    await page.waitForURL((url) => url.pathname === "/desktop-entry");
    await page.locator("form").first().waitFor();
    const calls = await page.evaluate(() => JSON.parse(sessionStorage.getItem("e2e-calls") ?? "[]") as { cmd: string }[]);
    expect({
      keys: await storedKeys(page),
      closes: calls.filter((call) => call.cmd === "close_all_windows_except_current").length,
    }).toEqual({ keys: [], closes: 1 });
  });
});
