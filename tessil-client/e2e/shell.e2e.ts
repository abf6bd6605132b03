import axios from "axios";
import { afterEach, describe, expect, inject, it } from "vitest";
import type { Page } from "playwright-core";
import { openBrowser, type Browser } from "./harness/browser";
import { registerAccount, storeSessionInBuiltPage, type TestAccount } from "./support/session";

interface HostCall {
  cmd: string;
  args: Record<string, unknown>;
}
interface PageLoad {
  path: string;
  calls: HostCall[];
}

declare global {
  interface Window {
    __e2eLoads?: () => PageLoad[];
  }
}

let browser: Browser | undefined;
afterEach(async () => {
  await browser?.close();
  browser = undefined;
});

/**
 * A browser whose pages keep the substitute's recorded host calls of every earlier page load
 * of the tab (a full load starts a fresh substitute), so a test sees what each load asked.
 */
async function open(): Promise<Page> {
  browser = await openBrowser({ services: { webService: inject("serviceUrl") } });
  await browser.context.addInitScript(() => {
    const KEY = "e2e-host-calls";
    const earlier = (): PageLoad[] => JSON.parse(sessionStorage.getItem(KEY) ?? "[]");
    const current = (): PageLoad => ({ path: location.pathname, calls: window.__TESSIL_BROWSER_HOST__?.calls ?? [] });
    window.__e2eLoads = () => [...earlier(), current()];
    addEventListener("pagehide", () => sessionStorage.setItem(KEY, JSON.stringify([...earlier(), current()])));
  });
  return browser.page;
}

const loads = (page: Page) => page.evaluate(() => window.__e2eLoads!());
const commands = (load: PageLoad, cmd: string) => load.calls.filter((call) => call.cmd === cmd);
const app = (path: string) => `${inject("appUrl")}${path}`;

async function signIn(page: Page): Promise<TestAccount> {
  const account = await registerAccount(inject("serviceUrl"));
  await page.goto(app("/desktop-entry"));
  await storeSessionInBuiltPage(page, account);
  return account;
}

describe("the page and its start-up", () => {
  it("serves the page document with its error and load logging and the dark background", async () => {
    const page = await open();
    const logs: string[] = [];
    page.on("console", (message) => logs.push(message.text()));
    await page.emulateMedia({ colorScheme: "dark" });
    await page.goto(app("/desktop-entry"));
    await page.getByTestId("desktop-entry").waitFor();
    await page.evaluate(() => setTimeout(() => { throw new Error("boom"); }));
    await expect.poll(() => logs.some((line) => line.startsWith("Window Error:") && line.includes("boom"))).toBe(true);
    const shown = await page.evaluate(() => ({
      lang: document.documentElement.lang,
      id: document.documentElement.id,
      roots: document.querySelectorAll("#root").length,
      title: document.title,
      background: getComputedStyle(document.body).backgroundColor,
      loadingLayers: document.querySelectorAll("[data-testid=loading-overlay]").length,
    }));
    expect(shown).toEqual({ lang: "en", id: "app", roots: 1, title: "Tessil", background: "rgb(26, 26, 26)", loadingLayers: 0 });
    expect(logs.some((line) => line.startsWith("Root element:"))).toBe(true);
  });

  it("signed out, '/' goes to the dashboard, the guard signs out and the window ends on the entry page; each load reports once", async () => {
    const page = await open();
    await page.goto(app("/"));
    await page.getByTestId("desktop-entry").waitFor();
    await expect.poll(async () => (await loads(page)).map((load) => load.path)).toEqual(["/dashboard", "/desktop-entry"]);
    const [dashboard, entry] = await loads(page);
    expect(commands(dashboard!, "close_all_windows_except_current")).toHaveLength(1);
    expect(commands(dashboard!, "set_complete")).toEqual([{ cmd: "set_complete", args: { task: "frontend" } }]);
    expect(commands(entry!, "set_complete")).toEqual([{ cmd: "set_complete", args: { task: "frontend" } }]);
  });

  it("signed out, the main window's page '/index.html' starts like '/' and ends on the entry page", async () => {
    const page = await open();
    await page.goto(app("/index.html"));
    await page.getByTestId("desktop-entry").waitFor();
    expect((await loads(page)).map((load) => load.path)).toEqual(["/dashboard", "/desktop-entry"]);
  });

  it("signed in, '/' with a query redirects to the dashboard; '/dashboard/' stays", async () => {
    const page = await open();
    await signIn(page);
    await page.goto(app("/?from=test"));
    await page.getByTestId("folders-view").waitFor();
    expect(new URL(page.url()).pathname).toBe("/dashboard");
    await page.goto(app("/dashboard/"));
    await page.getByTestId("folders-view").waitFor();
    expect(new URL(page.url()).pathname).toBe("/dashboard/");
    const last = (await loads(page)).at(-1)!;
    expect(commands(last, "set_complete")).toHaveLength(1);
    expect(commands(last, "close_all_windows_except_current")).toHaveLength(0);
  });

  it.each([
    ["an unknown address", "/nowhere/at/all", /404|Not Found/],
    ["the splash window's page", "/splash.html", /Take Notes Like a Human/],
  ])("%s mounts no provider and reports nothing", async (_what, path, shown) => {
    const page = await open();
    await page.goto(app(path));
    await expect.poll(() => page.locator("#root").innerText()).toMatch(shown);
    await page.waitForTimeout(300);
    const [load] = await loads(page);
    expect(load!.calls).toEqual([]);
  });
});

describe("old addresses", () => {
  const SIGNED_OUT: [string, string][] = [
    ["/signup/verify", "/desktop-entry"],
    ["/signup/user", "/desktop-entry"],
    ["/signin/otp", "/desktop-entry"],
    ["/signin/social", "/desktop-entry"],
    ["/magic", "/desktop-entry"],
    ["/signin/impersonate", "/desktop-entry"],
    ["/forgotpassword", "/desktop-entry?mode=forgotPassword"],
    ["/forgot-password", "/desktop-entry?mode=forgotPassword"],
    ["/resetpassword", "/desktop-entry?mode=forgotPassword"],
    ["/desktop-entry/reset-password", "/desktop-entry?mode=forgotPassword"],
  ];

  it("each lead where the screen that does the job now is", async () => {
    const page = await open();
    const landed = async (path: string) => {
      await page.goto(app(path));
      await page.locator("[data-testid=desktop-entry], [data-testid=folders-view]").first().waitFor();
      const url = new URL(page.url());
      return url.pathname + url.search;
    };
    for (const [path, target] of SIGNED_OUT) expect([path, await landed(path)]).toEqual([path, target]);
    await signIn(page);
    for (const path of ["/welcome", "/help"]) expect([path, await landed(path)]).toEqual([path, "/dashboard"]);
  });
});

describe("route loaders in the app", () => {
  it("dashboard → map → back: the short splash shows while the map loads, the title follows the chain, the cached tree serves the loader on the way back", async () => {
    const page = await open();
    const account = await signIn(page);
    const headers = { Authorization: `Bearer ${account.tokens.access.token}` };
    await axios.post(`${inject("serviceUrl")}/api/map`, { name: "Trip", stacks: [], areas: [], previews: [], connections: [] }, { headers });
    const treeReads: string[] = [];
    page.on("request", (request) => {
      if (request.url().endsWith("/api/folder/structure")) treeReads.push(request.url());
    });
    await page.goto(app("/dashboard"));
    await page.getByTestId("folders-view").waitFor();
    expect(await page.getByTestId("route-loader").count()).toBe(0);
    // The loader's read, then the folder page's own read as it mounts.
    await expect.poll(() => treeReads.length).toBe(2);

    // The map route's user read waits until the test lets it go, so the loading state is seen.
    let release!: () => void;
    const held = new Promise<void>((resolve) => (release = resolve));
    await page.route("**/api/user", async (route) => {
      await held;
      await route.continue();
    });
    await page.getByTestId("large-item").filter({ hasText: "Trip" }).click();
    await page.getByTestId("startup-splash-mini").waitFor();
    release();
    await page.getByTestId("map-loading").or(page.locator("#canvas-wrapper")).first().waitFor();
    expect(await page.getByTestId("route-loader").count()).toBe(0);
    const titles = (await loads(page)).at(-1)!.calls.filter((call) => call.cmd === "plugin:window|set_title");
    expect(titles.at(-1)).toEqual({ cmd: "plugin:window|set_title", args: { value: "Trip" } });

    await page.goBack();
    await page.getByTestId("folders-view").waitFor();
    // Back on the dashboard only the page reads the tree again; the loader took the cached one.
    await expect.poll(() => treeReads.length).toBe(3);
  });
});

describe("empty-map hints", () => {
  it("show on an empty map; 'also:' opens and closes; the check box sends false then true and the hints stay", async () => {
    const page = await open();
    const account = await signIn(page);
    const headers = { Authorization: `Bearer ${account.tokens.access.token}` };
    const mapId = (await axios.post(`${inject("serviceUrl")}/api/map`, { name: "Empty", stacks: [], areas: [], previews: [], connections: [] }, { headers })).data.data
      .mapId as string;
    const writes: unknown[] = [];
    page.on("request", (request) => {
      if (request.method() === "PUT" && request.url().endsWith("/api/user/")) writes.push(request.postDataJSON());
    });
    await page.goto(app(`/map/${mapId}`));
    const hints = page.getByTestId("empty-map-overlay");
    await hints.waitFor();
    expect(await hints.innerText()).toContain("double click anywhere to create a note item and start writing");
    const also = page.getByRole("button", { name: /also:/ });
    await also.click();
    await page.getByTestId("empty-map-also").waitFor();
    expect(await page.getByTestId("empty-map-also").innerText()).toContain("hold cmd or ctrl to activate insert mode 📥");
    await also.click();
    await page.getByTestId("empty-map-also").waitFor({ state: "detached" });

    const box = page.getByRole("checkbox", { name: "never show this beginners cheatsheet again" });
    await box.click();
    await expect.poll(() => writes).toEqual([{ showEmptyMapOverlay: false }]);
    await box.click();
    await expect.poll(() => writes).toEqual([{ showEmptyMapOverlay: false }, { showEmptyMapOverlay: true }]);
    expect(await hints.isVisible()).toBe(true);
    const placement = await hints.evaluate((element) => {
      const style = getComputedStyle(element);
      return { position: style.position, left: style.left, zIndex: style.zIndex, animation: getComputedStyle(element.firstElementChild!).animationName };
    });
    expect(placement).toEqual({ position: "fixed", left: "-18px", zIndex: "50", animation: "emptyMapSlideIn" });
  });
});

describe("start-up feedback", () => {
  const sizes = (page: Page) =>
    page.evaluate(() => {
      const px = (selector: string) => getComputedStyle(document.querySelector(selector)!).fontSize;
      const spans = [...document.querySelectorAll("[data-testid=splash-wordmark] span")].map((span) => [span.textContent, getComputedStyle(span).color]);
      return { heading: px("[data-testid=startup-splash] h1"), wordMark: px("[data-testid=splash-wordmark]"), spans };
    });

  it.each([
    [700, { heading: "36px", wordMark: "24px" }],
    [1100, { heading: "72px", wordMark: "30px" }],
  ])("the full splash at %i px wide sizes its heading and word-mark", async (width, expected) => {
    const page = await open();
    await page.setViewportSize({ width, height: 800 });
    await page.goto(app("/splash.html"));
    await page.getByText("Take Notes Like a Human").waitFor();
    expect(await sizes(page)).toEqual({ ...expected, spans: [["Tes", "rgb(74, 222, 128)"], ["sil", "rgb(255, 255, 255)"]] });
    const lines = await page.getByTestId("splash-subtitle").locator("p").allTextContents();
    expect(lines).toEqual(["By utilising your spatial memory", "instead of your working memory"]);
  });

  it("the full splash brings its parts in turn: word-mark from 0.2 s, the dots only from 3 s", async () => {
    const page = await open();
    await page.clock.install();
    await page.goto(app("/splash.html"));
    await page.getByTestId("splash-wordmark").waitFor({ state: "attached" });
    const opacity = (testId: string) => page.getByTestId(testId).evaluate((element) => Number(getComputedStyle(element).opacity));
    expect(await opacity("splash-dots")).toBe(0);
    await page.clock.runFor(1_500);
    // Eased to its end on the page's own clock (the last frame lands just short of it).
    await expect.poll(() => opacity("splash-wordmark")).toBeGreaterThan(0.95);
    expect(await opacity("splash-dots")).toBe(0);
    await page.clock.runFor(3_000);
    // An opacity-only fade runs on the compositor's timeline, which the page clock does not
    // drive: it is given the rest of its 3.8 s in real time.
    await expect.poll(() => opacity("splash-dots"), { timeout: 6_000 }).toBeGreaterThan(0.95);
  });

  it("the loading layer covers only the first frame, and one 'pulse' keyframes rule exists", async () => {
    const page = await open();
    await page.goto(app("/desktop-entry"));
    await page.getByTestId("desktop-entry").waitFor();
    const state = await page.evaluate(() => {
      const pulses: CSSKeyframesRule[] = [];
      const walk = (rules: CSSRuleList) => {
        for (const rule of rules) {
          if (rule instanceof CSSKeyframesRule && rule.name === "pulse") pulses.push(rule);
          else if ("cssRules" in rule) walk((rule as CSSGroupingRule).cssRules);
        }
      };
      for (const sheet of document.styleSheets) walk(sheet.cssRules);
      return {
        firstInRoot: document.getElementById("root")!.firstElementChild?.getAttribute("data-testid"),
        layers: document.querySelectorAll("[data-testid=loading-overlay]").length,
        pulses: pulses.map((rule) => [...rule.cssRules].map((frame) => `${(frame as CSSKeyframeRule).keyText} ${(frame as CSSKeyframeRule).style.opacity}`)),
      };
    });
    expect(state).toEqual({ firstInRoot: "loading-container", layers: 0, pulses: [["0% 0.005", "50% 0.01", "100% 0.001"]] });
  });
});

describe("update check inside the host", () => {
  it("asks the updater five seconds after start and shows the card with what it found", async () => {
    browser = await openBrowser({
      services: { webService: inject("serviceUrl") },
      host: { updater: { update: { rid: 7, version: "1.2.0", date: null, body: "Faster maps" } } },
    });
    const { page } = browser;
    await page.clock.install();
    // Paused: the check's 5 s count from the page's start on its own clock alone.
    await page.clock.pauseAt(Date.now() + 1000);
    await page.goto(app("/desktop-entry"));
    await page.getByTestId("desktop-entry").waitFor();
    const checks = () => page.evaluate(() => window.__TESSIL_BROWSER_HOST__!.calls.filter((call) => call.cmd === "plugin:updater|check").length);
    await page.clock.runFor(4_000);
    expect(await checks()).toBe(0);
    expect(await page.getByTestId("update-notification").count()).toBe(0);
    await page.clock.runFor(1_500);
    await page.getByTestId("update-notification").waitFor();
    expect(await page.getByTestId("update-notification").innerText()).toContain("Tessil v1.2.0 is ready to install");
    expect(await checks()).toBe(1);
    await page.getByRole("button", { name: "Later" }).click();
    await page.getByTestId("update-notification").waitFor({ state: "detached" });
  });
});
