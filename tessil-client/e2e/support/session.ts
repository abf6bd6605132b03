import type { Page } from "playwright-core";
import type { LoginResponse } from "quillo-common-components";
import { withPageModule } from "../harness/modules";

export { registerAccount, type TestAccount } from "../harness/servers";

/** Stores a session in the page as sign-in does; `expired` backdates the access token's expiry. */
export async function storeSessionInPage(page: Page, account: LoginResponse, options: { expired?: boolean } = {}): Promise<void> {
  await withPageModule(
    page,
    "/packages/quillo-common-components/src/index.ts",
    (pkg: typeof import("quillo-common-components"), arg: { account: LoginResponse; expired: boolean }) => {
      pkg.storeSession(arg.account);
      if (arg.expired) pkg.setStorage("accessTokenExpiry", "2000-01-01T00:00:00.000Z");
    },
    { account, expired: options.expired ?? false },
  );
}

/** Stores a session as sign-in does, in a page of the built app (which cannot import modules). */
export async function storeSessionInBuiltPage(page: Page, account: LoginResponse): Promise<void> {
  await page.evaluate((answer) => {
    const session = {
      account: answer.account,
      user: answer.user,
      accessToken: answer.tokens.access.token,
      accessTokenExpiry: answer.tokens.access.expires,
      refreshToken: answer.tokens.refresh.token,
      refreshTokenExpiry: answer.tokens.refresh.expires,
    };
    for (const [key, value] of Object.entries(session)) localStorage.setItem(key, JSON.stringify(value));
  }, account);
}

export const SESSION_KEYS = ["user", "account", "accessToken", "accessTokenExpiry", "refreshToken", "refreshTokenExpiry"];

/** Mounts the providers and the writes under test into the page. */
export async function mountHarness(page: Page, options: import("./apiHarness").HarnessOptions = {}): Promise<void> {
  await withPageModule(page, "/e2e/support/apiHarness.tsx", (harness: typeof import("./apiHarness"), arg) => harness.mount(arg), options);
  await page.waitForFunction(() => Boolean(window.__harness));
}
