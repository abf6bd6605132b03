import axios from "axios";
import type { Page, Request } from "playwright-core";
import { afterEach, beforeEach, describe, expect, inject, it } from "vitest";
import { openBrowser, type Browser } from "./harness/browser";
import { registerAccount, storeSessionInBuiltPage, type TestAccount } from "./support/session";

/**
 * The dashboard card menu as a user meets it, in the built app against the local service. Each
 * test has its own account: the root holds the new account's "Daily Notes" and "Tasks" folders,
 * a folder "Projects" and the maps "Alpha", "Beta" and "Gamma" (Gamma with a library icon).
 */
interface Seeded {
  account: TestAccount;
  ids: Record<string, string>;
}

const CALENDAR = { name: "CabanaDateTimeCalendar03Duotone", type: "icon", color: "#98A2B3" };

async function seed(): Promise<Seeded> {
  const serviceUrl = inject("serviceUrl");
  const account = await registerAccount(serviceUrl);
  const http = axios.create({ baseURL: serviceUrl, headers: { Authorization: `Bearer ${account.tokens.access.token}` }, adapter: "http" });
  const ids: Record<string, string> = {};
  ids.projects = (await http.post("/api/folder", { name: "Projects", icon: { name: "📁", type: "emoji", color: "" } })).data.data.folderId;
  for (const [key, name, icon] of [
    ["alpha", "Alpha", { name: "🗺️", type: "emoji", color: "" }],
    ["beta", "Beta", { name: "🧭", type: "emoji", color: "" }],
    ["gamma", "Gamma", CALENDAR],
  ] as const) {
    ids[key] = (await http.post("/api/map", { name, icon })).data.data.mapId;
  }
  ids.tasks = findRecord((await http.get("/api/folder/structure")).data, (record) => record.folderType === "currentTasks")!.folderId as string;
  ids.taskMap = (await http.post(`/api/folder/${ids.tasks}/map`, { name: "Task map", icon: { name: "✅", type: "emoji", color: "" } })).data.data.mapId;
  return { account, ids };
}

let browser: Browser | undefined;
let seeded: Seeded;
beforeEach(async () => {
  seeded = await seed();
});
afterEach(async () => {
  await browser?.close();
  browser = undefined;
});

/** A signed-in dashboard; `plain` is a browser without the host. */
async function dashboard(options: { plain?: boolean; path?: string; beforeLoad?: (page: Page) => Promise<unknown> } = {}): Promise<Page> {
  browser = await openBrowser({ services: { webService: inject("serviceUrl") }, plain: options.plain, timezoneId: "UTC" });
  const { page } = browser;
  await page.setViewportSize({ width: 1366, height: 768 });
  await page.goto(`${inject("appUrl")}/desktop-entry`);
  await page.getByTestId("desktop-entry").waitFor();
  await storeSessionInBuiltPage(page, seeded.account);
  await options.beforeLoad?.(page);
  await page.goto(`${inject("appUrl")}${options.path ?? "/dashboard"}`);
  await card(page, "alpha").waitFor();
  return page;
}

const card = (page: Page, key: string) => page.locator(`[id="large-item-${seeded.ids[key]}"]`);
const menu = (page: Page) => page.locator('[data-context-menu="largeItem"]');
const entry = (page: Page, name: string) => menu(page).getByRole("menuitem", { name, exact: true });
const mapTitles = (page: Page) => page.locator("[data-testid=map-grid] [data-testid=large-item] [data-testid=animate-text]").allTextContents();

/** What the open card menu shows: its title, its date and its entries. */
const menuView = (page: Page) =>
  menu(page).evaluate((root) => ({
    title: root.querySelector('[class*="titleRow"]')?.textContent ?? null,
    created: root.querySelector('[class*="createdAt"]')?.textContent ?? null,
    entries: [...root.querySelectorAll('[role="menuitem"]')].map((row) => row.textContent),
  }));

/** The service writes the page sends, as method, path and body. */
function recordWrites(page: Page): { method: string; path: string; body: unknown }[] {
  const writes: { method: string; path: string; body: unknown }[] = [];
  page.on("request", (request: Request) => {
    const url = new URL(request.url());
    if (request.method() === "GET" || !url.pathname.startsWith("/api/") || url.pathname.startsWith("/api/auth")) return;
    if (!/^\/api\/(folder|map)/.test(url.pathname) || url.pathname.includes("/sync")) return;
    writes.push({ method: request.method(), path: url.pathname, body: request.postDataJSON() });
  });
  return writes;
}

const toasts = (page: Page) => page.locator("[data-sonner-toast]").allTextContents();

describe("the dashboard card menu", () => {
  it("looks as designed, titles one card with its creation date, and a selection by its size", async () => {
    const page = await dashboard({
      beforeLoad: (page) =>
        page.route("**/api/folder/structure", async (route) => {
          const answer = await route.fetch();
          const tree = (await answer.json()) as unknown;
          findRecord(tree, (record) => record.mapId === seeded.ids.alpha)!.createdAt = "2025-03-05T12:00:00.000Z";
          await route.fulfill({ response: answer, json: tree });
        }),
    });
    await card(page, "alpha").click({ button: "right" });
    await menu(page).waitFor();
    expect(await menuView(page)).toEqual({
      title: "🗺️Alpha",
      created: "created at:5.3.2025",
      entries: ["Open In New Window", "Share", "add to QuickAccess", "Rename", "Change Icon", "Delete"],
    });
    const look = await menu(page).evaluate((root) => {
      const style = getComputedStyle(root);
      return [style.transform, style.minWidth, style.backgroundColor, style.backdropFilter, style.borderRadius];
    });
    expect(look).toEqual(["matrix(1.28, 0, 0, 1.28, 0, 0)", "220px", "rgba(53, 49, 50, 0.7)", "blur(8px)", "16px"]);
    // "Share" does nothing and the menu stays.
    await entry(page, "Share").click();
    expect(await menu(page).isVisible()).toBe(true);
    await page.keyboard.press("Escape");
    await page.mouse.click(1300, 700);
    await expect.poll(() => menu(page).count()).toBe(0);

    // Two cards selected, the menu opened on one of them: it speaks of both and renames neither.
    await card(page, "alpha").click({ modifiers: ["Control"] });
    await card(page, "beta").click({ modifiers: ["Control"] });
    await card(page, "alpha").click({ button: "right" });
    expect((await menuView(page)).title).toBe("2 items selected");
    await entry(page, "Rename").click();
    await expect.poll(() => toasts(page)).toContain("Please select only one item");
    expect(await menu(page).count()).toBe(0);
  });

  it("acts on the right-clicked card alone when it is not selected, and deletes in the background", async () => {
    const page = await dashboard();
    const writes = recordWrites(page);
    await card(page, "alpha").click({ modifiers: ["Control"] });
    await card(page, "beta").click({ modifiers: ["Control"] });
    // Gamma is not part of the selection: the menu is Gamma's only.
    await card(page, "gamma").click({ button: "right" });
    expect((await menuView(page)).title).toBe("Gamma");
    // The answer waits, so the card is seen gone before it.
    let release!: () => void;
    const held = new Promise<void>((done) => (release = done));
    await page.route("**/api/folder/deleteMapsAndFolders", async (route) => {
      await held;
      await route.continue();
    });
    await entry(page, "Delete").click();
    await expect.poll(() => mapTitles(page)).toEqual(["Alpha", "Beta"]);
    expect(writes).toEqual([{ method: "DELETE", path: "/api/folder/deleteMapsAndFolders", body: { selectedMapIds: [seeded.ids.gamma], selectedFolderIds: [] } }]);
    release();
    await expect.poll(() => toasts(page)).toContain("saved    👍");
    // The tree read again after the delete still lacks the card.
    await page.reload();
    await card(page, "alpha").waitFor();
    expect(await mapTitles(page)).toEqual(["Alpha", "Beta"]);
  });

  it("puts the cards back when the delete fails", async () => {
    const page = await dashboard();
    await page.route("**/api/folder/deleteMapsAndFolders", (route) => route.fulfill({ status: 500, json: { message: "broken" } }));
    await card(page, "alpha").click({ modifiers: ["Control"] });
    await card(page, "beta").click({ modifiers: ["Control"] });
    await card(page, "beta").click({ button: "right" });
    await entry(page, "Delete").click();
    await expect.poll(() => toasts(page)).toContain("Failed to delete maps and folders");
    await expect.poll(() => mapTitles(page)).toEqual(["Alpha", "Beta", "Gamma"]);
    expect(await toasts(page)).not.toContain("saved    👍");
  });

  it("offline claims no success: a delete puts the cards back, an icon change fails with its own text", async () => {
    const page = await dashboard();
    // The picker's code loads while online (a press outside with no change stores nothing).
    await card(page, "projects").click({ button: "right" });
    await entry(page, "Change Icon").click();
    await page.getByRole("tab", { name: "Icons" }).waitFor();
    await page.mouse.click(20, 740);
    await card(page, "beta").click({ button: "right" });
    await page.context().setOffline(true);
    await entry(page, "Delete").click();
    await expect.poll(() => toasts(page)).toContain("Failed to delete maps and folders");
    await expect.poll(() => mapTitles(page)).toEqual(["Alpha", "Beta", "Gamma"]);
    await card(page, "projects").click({ button: "right" });
    await entry(page, "Change Icon").click();
    await page.getByRole("tab", { name: "Icons" }).click();
    await page.locator('[data-section="cabana"][data-index="0"]').click();
    await expect.poll(() => toasts(page)).toContain("Failed to update folder");
    expect((await toasts(page)).filter((text) => text.startsWith("saved") || text.includes("successfully"))).toEqual([]);
  });

  it("opens no menu on the tasks folder and leaves nothing blocked; a map inside it has one", async () => {
    const page = await dashboard();
    await page.locator(`[id="large-item-${seeded.ids.tasks}"]`).click({ button: "right" });
    await page.waitForTimeout(200);
    expect(await page.locator("[data-context-menu]").count()).toBe(0);
    await card(page, "beta").click({ button: "right" });
    expect((await menuView(page)).title).toBe("🧭Beta");
    await page.mouse.click(1300, 700);
    await page.locator(`[id="large-item-${seeded.ids.tasks}"]`).click();
    await page.locator(`[id="large-item-${seeded.ids.taskMap}"]`).click({ button: "right" });
    expect((await menuView(page)).title).toBe("✅Task map");
  });

  it("toggles quick access and the card shows the flipped flag after the tree is read again", async () => {
    const page = await dashboard();
    const writes = recordWrites(page);
    await card(page, "alpha").click({ button: "right" });
    await entry(page, "add to QuickAccess").click();
    expect(await menu(page).count()).toBe(0);
    await expect.poll(() => writes).toEqual([{ method: "POST", path: "/api/map", body: { isInQuickAccess: true, mapId: seeded.ids.alpha } }]);
    await page.reload();
    await card(page, "alpha").click({ button: "right" });
    await expect.poll(async () => (await menuView(page)).entries[2]).toBe("remove from QuickAccess");
    await entry(page, "remove from QuickAccess").click();
    await expect.poll(() => writes.at(-1)).toEqual({ method: "POST", path: "/api/map", body: { isInQuickAccess: false, mapId: seeded.ids.alpha } });
  });

  it("renames in place from the menu", async () => {
    const page = await dashboard();
    await card(page, "projects").click({ button: "right" });
    await entry(page, "Rename").click();
    const field = card(page, "projects").locator("input");
    await field.waitFor();
    await field.fill("Projects 2027");
    await field.press("Enter");
    await expect.poll(() => card(page, "projects").locator("[data-testid=animate-text]").textContent()).toBe("Projects 2027");
  });

  it("changes an icon's colour twice and stores the last colour once on a press outside", async () => {
    const page = await dashboard();
    const writes = recordWrites(page);
    await card(page, "gamma").click({ button: "right" });
    await entry(page, "Change Icon").click();
    await page.locator('[data-context-menu="customComponent"]').waitFor();
    // 1366 × 768 with the menu high on the page: the picker opens at the menu's place.
    await page.getByRole("tab", { name: "Icons" }).click();
    await page.getByRole("radio", { name: "#DD635A" }).click();
    await page.getByRole("radio", { name: "#6369D2" }).click();
    expect(writes).toEqual([]);
    await page.mouse.click(20, 740);
    await expect.poll(() => page.locator("[data-context-menu]").count()).toBe(0);
    await expect.poll(() => writes).toEqual([{ method: "POST", path: "/api/map", body: { icon: { ...CALENDAR, color: "#6369D2" }, mapId: seeded.ids.gamma } }]);

    // An icon chosen from the picker is stored at once for a folder.
    await card(page, "projects").click({ button: "right" });
    await entry(page, "Change Icon").click();
    await page.getByRole("tab", { name: "Icons" }).click();
    await page.locator('[data-section="cabana"][data-index="0"]').click();
    await expect.poll(() => page.locator("[data-context-menu]").count()).toBe(0);
    await expect.poll(() => writes.at(-1)).toMatchObject({ method: "PUT", path: `/api/folder/${seeded.ids.projects}`, body: { icon: { type: "icon" } } });
  });
});

describe("opening a card in a new window", () => {
  it("inside the host asks for the general map window, and a folder opens its dashboard route", async () => {
    const page = await dashboard();
    await card(page, "alpha").click({ button: "right" });
    await entry(page, "Open In New Window").click();
    expect(await menu(page).count()).toBe(0);
    await expect
      .poll(() => page.evaluate(() => window.__TESSIL_BROWSER_HOST__!.windowOperations.filter((call) => call.cmd === "open_last_map")))
      .toEqual([{ cmd: "open_last_map", args: { mapId: seeded.ids.alpha, windowTitle: "Tessil", forceNewWindow: false } }]);
    const opened = page.context().waitForEvent("page");
    await card(page, "projects").click({ button: "right" });
    await entry(page, "Open In New Window").click();
    expect(new URL((await opened).url()).pathname).toBe(`/dashboard/folder/${seeded.ids.projects}`);
  });

  it("in a browser opens a map in a new tab", async () => {
    const page = await dashboard({ plain: true });
    const opened = page.context().waitForEvent("page");
    await card(page, "beta").click({ button: "right" });
    await entry(page, "Open In New Window").click();
    expect(new URL((await opened).url()).pathname).toBe(`/map/${seeded.ids.beta}`);
  });
});

/** The first record in a JSON value that `test` accepts. */
function findRecord(value: unknown, test: (record: Record<string, unknown>) => boolean): Record<string, unknown> | undefined {
  if (value === null || typeof value !== "object") return undefined;
  if (!Array.isArray(value) && test(value as Record<string, unknown>)) return value as Record<string, unknown>;
  for (const inner of Object.values(value)) {
    const found = findRecord(inner, test);
    if (found) return found;
  }
  return undefined;
}
