import axios from "axios";
import { afterEach, beforeAll, describe, expect, inject, it } from "vitest";
import type { Page } from "playwright-core";
import { openBrowser, type Browser } from "./harness/browser";
import { withPageModule } from "./harness/modules";
import { registerAccount, storeSessionInBuiltPage, type TestAccount } from "./support/session";

/**
 * The dashboard as a signed-in user sees it, in the built app against the local service. The
 * account holds the two typed folders every new account has ("Daily Notes", and "Tasks" of
 * type "currentTasks") and a small tree:
 *   Projects / Alpha / Beta  / Gamma   (four levels, for the breadcrumbs)
 *   Projects / Tasks          (named "Tasks" but not typed: its maps newest first)
 *   Projects / Empty
 *   maps at the top: "Plan  for   2027" (a preview), "No preview", "Broken preview" (an address that fails)
 */

interface Seeded {
  account: TestAccount;
  ids: Record<string, string>;
}

type StoreModule = typeof import("../src/stores/dashboardStore");

async function seed(serviceUrl: string, appUrl: string): Promise<Seeded> {
  const account = await registerAccount(serviceUrl);
  const http = axios.create({ baseURL: serviceUrl, headers: { Authorization: `Bearer ${account.tokens.access.token}` }, adapter: "http" });
  const ids: Record<string, string> = {};
  const folder = async (key: string, name: string, parent?: string) => {
    const answer = await http.post(parent ? `/api/folder/${parent}/subfolder` : "/api/folder", { name, icon: { name: "📁", type: "emoji", color: "" } });
    ids[key] = answer.data.data.folderId;
  };
  const map = async (key: string, name: string, folderId?: string, extra: object = {}) => {
    const answer = await http.post(folderId ? `/api/folder/${folderId}/map` : "/api/map", { name, icon: { name: "🗺️", type: "emoji", color: "" }, ...extra });
    ids[key] = answer.data.data.mapId;
  };
  await folder("projects", "Projects");
  await folder("alpha", "Alpha", ids.projects);
  await folder("beta", "Beta", ids.alpha);
  await folder("gamma", "Gamma", ids.beta);
  await folder("tasks", "Tasks", ids.projects);
  await folder("empty", "Empty", ids.projects);
  for (const name of ["oldest", "middle", "newest"]) {
    await map(name, `Task ${name}`, ids.tasks);
    // Distinct creation times, so the newest-first order is the only one that fits.
    await new Promise((settled) => setTimeout(settled, 5));
  }
  const preview = (url: string) => ({ mapPreview: { url, lastUpdated: new Date().toISOString() } });
  await map("plan", "Plan  for   2027", undefined, preview(`${appUrl}/images/placeholderImg.jpg`));
  await map("plain", "No preview");
  await map("broken", "Broken preview", undefined, preview(`${appUrl}/images/missing-preview.png`));
  return { account, ids };
}

let browser: Browser | undefined;
afterEach(async () => {
  await browser?.close();
  browser = undefined;
});

let seeded: Seeded;
beforeAll(async () => {
  seeded = await seed(inject("serviceUrl"), inject("appUrl"));
});

async function signedIn(baseUrl = inject("appUrl"), viewport = { width: 1280, height: 800 }): Promise<Page> {
  browser = await openBrowser({ services: { webService: inject("serviceUrl") } });
  const { page } = browser;
  await page.setViewportSize(viewport);
  await page.goto(`${baseUrl}/desktop-entry`);
  await page.getByTestId("desktop-entry").waitFor();
  await storeSessionInBuiltPage(page, seeded.account);
  return page;
}

/** What the folder page shows: the crumbs, the folder cards and the map cards, by their titles. */
const folderPage = (page: Page) =>
  page.evaluate(() => {
    const titles = (grid: string) =>
      [...document.querySelectorAll(`[data-testid=${grid}] [data-testid=large-item]`)].map((card) => card.querySelector("[data-testid=animate-text]")!.textContent);
    const crumbs = [...document.querySelectorAll("[data-testid=breadcrumbs] li")].map((li) => {
      const link = li.querySelector("a, button") as HTMLElement;
      return getComputedStyle(link).pointerEvents === "none" ? `${link.innerText.trim()} (disabled)` : link.innerText.trim();
    });
    const empty = [...document.querySelectorAll("p")].find((p) => p.textContent === "No maps or Folders, use the buttons above");
    return { crumbs, folders: titles("folder-grid"), maps: titles("map-grid"), emptyText: Boolean(empty && empty.offsetParent) };
  });

const cardOf = (page: Page, id: string) => page.locator(`[id="large-item-${id}"]`);

describe("the dashboard", () => {
  it("shows the root's folders and maps in the frame, opens a folder down to depth four with its breadcrumbs", async () => {
    const page = await signedIn();
    await page.goto(`${inject("appUrl")}/dashboard`);
    await page.getByTestId("dashboard-content").waitFor();
    await expect.poll(async () => (await folderPage(page)).maps.length).toBe(3);
    const frame = await page.evaluate(() => {
      const style = (testId: string) => getComputedStyle(document.querySelector(`[data-testid=${testId}]`)!);
      const layout = style("dashboard-layout");
      const grain = style("grain-overlay");
      const preview = document.querySelector<HTMLImageElement>(`[data-testid=large-item] img`)!;
      const brokenCard = [...document.querySelectorAll<HTMLElement>("[data-testid=large-item]")].find((card) => card.innerText.includes("Broken"))!;
      return {
        background: layout.backgroundColor,
        userSelect: layout.userSelect,
        grain: [grain.backgroundImage.includes("/images/grain-bg-9x.png"), grain.opacity, grain.pointerEvents, grain.backgroundSize],
        header: document.querySelector("[data-testid=dashboard-header]")!.textContent,
        sidebar: document.querySelector<HTMLElement>("[data-testid=dashboard-sidebar]")!.getBoundingClientRect().width,
        preview: [preview.width, preview.height, preview.loading, preview.draggable],
        brokenCardHeight: brokenCard.getBoundingClientRect().height,
        cardHeight: document.querySelector("[data-testid=large-item]")!.getBoundingClientRect().height,
      };
    });
    expect(frame).toEqual({
      background: "rgb(19, 19, 19)",
      userSelect: "none",
      grain: [true, "0.6", "none", "300px auto"],
      header: expect.stringMatching(/search text v0\.9\.12 across all maps\s*cmd \+ shift \+ F/),
      sidebar: 262,
      preview: [154, 100, "eager", false],
      brokenCardHeight: frame.cardHeight,
      cardHeight: frame.cardHeight,
    });
    expect(await folderPage(page)).toEqual({
      crumbs: ["Root"],
      folders: ["Daily Notes", "Tasks", "Projects"],
      maps: ["Plan  for   2027", "No preview", "Broken preview"],
      emptyText: false,
    });

    await cardOf(page, seeded.ids.projects!).click();
    await page.waitForURL(/\/dashboard\/folder\//);
    expect(new URL(page.url()).pathname + new URL(page.url()).search).toBe(`/dashboard/folder/${seeded.ids.projects}?name=Projects?icon=%F0%9F%93%81?iconType=emoji`);
    await expect.poll(() => folderPage(page)).toMatchObject({ crumbs: ["Root", "Projects (disabled)"] });

    for (const id of [seeded.ids.alpha, seeded.ids.beta, seeded.ids.gamma]) {
      await cardOf(page, id!).click();
      await page.waitForURL(new RegExp(id!));
    }
    await expect.poll(() => folderPage(page)).toEqual({ crumbs: ["Root", "…", "Beta", "Gamma (disabled)"], folders: [], maps: [], emptyText: true });
    // One trail on one line.
    const tops = await page.locator("[data-testid=breadcrumbs] li").evaluateAll((items) => new Set(items.map((li) => Math.round(li.getBoundingClientRect().top))).size);
    expect(tops).toBe(1);
    await page.getByTestId("crumb-ellipsis").click();
    const menu = page.getByRole("menu");
    await menu.waitFor();
    expect(await menu.getByRole("menuitem").allInnerTexts()).toEqual(["Projects", "Alpha"]);
    await menu.getByRole("menuitem", { name: "Alpha" }).click();
    await page.waitForURL(new RegExp(`${seeded.ids.alpha}\\?name=Alpha$`));
    await expect.poll(() => folderPage(page)).toMatchObject({ crumbs: ["Root", "Projects", "Alpha (disabled)"] });
  });

  it("lists the folder named Tasks newest first, and shows nothing for an unknown folder", async () => {
    const page = await signedIn();
    await page.goto(`${inject("appUrl")}/dashboard/folder/${seeded.ids.tasks}`);
    await expect.poll(async () => (await folderPage(page)).maps).toEqual(["Task newest", "Task middle", "Task oldest"]);
    await page.goto(`${inject("appUrl")}/dashboard/folder/no-such-folder`);
    await page.getByTestId("dashboard-content").waitFor();
    expect(await folderPage(page)).toEqual({ crumbs: ["Root"], folders: [], maps: [], emptyText: false });
  });

  it("selects with Ctrl and Shift, clears on empty space, and the overview lists recent maps then the root folder first", async () => {
    const page = await signedIn();
    await page.goto(`${inject("appUrl")}/dashboard/folder/${seeded.ids.projects}`);
    await cardOf(page, seeded.ids.alpha!).waitFor();
    const selected = () => page.evaluate(() => [...document.querySelectorAll("[data-testid=large-item][data-selected]")].map((card) => (card as HTMLElement).innerText.trim()));
    await cardOf(page, seeded.ids.alpha!).click({ modifiers: ["Control"] });
    await cardOf(page, seeded.ids.empty!).click({ modifiers: ["Shift"] });
    expect(await selected()).toEqual(["Alpha", "Tasks", "Empty"].map((name) => expect.stringContaining(name)));
    await cardOf(page, seeded.ids.tasks!).click({ modifiers: ["Control"] });
    expect(await selected()).toEqual(["Alpha", "Empty"].map((name) => expect.stringContaining(name)));
    await page.mouse.click(900, 700);
    expect(await selected()).toEqual([]);

    await page.getByRole("button", { name: "Overview" }).click();
    await page.getByTestId("dashboard-overview").waitFor();
    const overview = await page.evaluate(() => ({
      heading: document.querySelector("[data-testid=dashboard-overview] h2")!.textContent,
      maps: document.querySelectorAll("[data-testid=recent-maps] [data-testid=large-item]").length,
      firstFolder: document.querySelector<HTMLElement>("[data-testid=recent-folders] [data-testid=large-item]")!.innerText.trim(),
    }));
    expect(overview).toEqual({ heading: "Recently accessed", maps: 6, firstFolder: expect.stringContaining("Root Folder") });
    // The root pseudo-folder cannot be selected and leads to the folder page of the root.
    await page.locator('[id="large-item-Root-folder"]').click({ modifiers: ["Control"] });
    expect(await selected()).toEqual([]);
    await page.locator('[id="large-item-Root-folder"]').click();
    await page.waitForURL(/\/dashboard$/);
  });

  it("the sidebar resizes within its bounds and is left out of a low window until it grows", async () => {
    const page = await signedIn();
    await page.goto(`${inject("appUrl")}/dashboard`);
    const sidebar = page.getByTestId("dashboard-sidebar");
    await sidebar.waitFor();
    const box = (await sidebar.boundingBox())!;
    const drag = async (to: number) => {
      const now = (await sidebar.boundingBox())!;
      await page.mouse.move(now.x + now.width - 5, now.y + 100);
      await page.mouse.down();
      await page.mouse.move(to, now.y + 100, { steps: 5 });
      await page.mouse.up();
      return Math.round((await sidebar.boundingBox())!.width);
    };
    const widths = [await drag(box.x + 1000), await drag(box.x + 10), await drag(box.x + 300)];
    expect(widths).toEqual([380, 220, 305]);

    await page.setViewportSize({ width: 1280, height: 480 });
    await sidebar.waitFor({ state: "detached" });
    await page.getByTestId("dashboard-content").waitFor();
    await page.setViewportSize({ width: 1280, height: 481 });
    await sidebar.waitFor();
  });

  it("the header's search bar, the folder search and Settings open what they name", async () => {
    const page = await signedIn(inject("devUrl"));
    await page.goto(`${inject("devUrl")}/dashboard`);
    await page.getByTestId("dashboard-sidebar").waitFor();
    const dialogs = () =>
      withPageModule(page, "/src/stores/dashboardStore.ts", ({ dashboardStore }: StoreModule) => ({
        textSearchModal: dashboardStore.textSearchModal,
        searchModal: dashboardStore.searchModal,
      }));
    await page.getByTestId("full-text-search-bar").click();
    await page.getByRole("button", { name: /search Folders/ }).click();
    expect(await dialogs()).toEqual({ textSearchModal: true, searchModal: true });

    await page.getByRole("button", { name: "Settings" }).click();
    const settings = page.getByRole("dialog", { name: "Account management settings" });
    await settings.waitFor();
    const look = await settings.evaluate((dialog) => {
      const style = getComputedStyle(dialog);
      return { background: style.backgroundColor, color: style.color, padding: style.padding, maxWidth: style.maxWidth, border: style.borderStyle };
    });
    expect(look).toEqual({ background: "rgb(31, 31, 31)", color: "rgb(255, 255, 255)", padding: "20px", maxWidth: "750px", border: "none" });
    await page.keyboard.press("Escape");
    await settings.waitFor({ state: "detached" });
  });

  it("a rename sticks after a reload; a blank one saves nothing; offline it is held with the offline toast", async () => {
    // The dev server runs the same app and lets the test name the item to rename, as the card menu does.
    const page = await signedIn(inject("devUrl"));
    await page.goto(`${inject("devUrl")}/dashboard/folder/${seeded.ids.projects}`);
    await cardOf(page, seeded.ids.empty!).waitFor();
    const rename = (id: string) =>
      withPageModule(page, "/src/stores/dashboardStore.ts", (store: StoreModule, folderId: string) => {
        store.dashboardStore.largeItems.itemToRename = { folderId, name: "" };
      }, id);
    const field = page.getByPlaceholder("Enter title");
    const sent: unknown[] = [];
    page.on("request", (request) => {
      if (request.method() === "PUT" && request.url().endsWith(`/api/folder/${seeded.ids.empty}`)) sent.push(request.postDataJSON());
    });

    await rename(seeded.ids.empty!);
    await field.fill("   ");
    await field.press("Enter");
    await field.waitFor({ state: "detached" });

    const saved = page.waitForResponse((answer) => answer.request().method() === "PUT" && answer.url().endsWith(`/api/folder/${seeded.ids.empty}`));
    await rename(seeded.ids.empty!);
    await field.fill("  Renamed  twice ");
    await field.press("Enter");
    expect((await saved).request().postDataJSON()).toEqual({ name: "  Renamed  twice " });

    await browser!.context.setOffline(true);
    await rename(seeded.ids.alpha!);
    await field.fill("Offline name");
    await field.press("Enter");
    await page.getByText("Changes saved offline and will sync when back online").waitFor();
    await expect.poll(() => cardOf(page, seeded.ids.alpha!).innerText()).toContain("Offline name");
    await browser!.context.setOffline(false);

    await page.reload();
    await cardOf(page, seeded.ids.empty!).waitFor();
    await expect.poll(async () => (await folderPage(page)).folders).toEqual(["Offline name", "Tasks", "  Renamed  twice "]);
    // The blank rename sent nothing; the other went once, exactly as typed.
    expect(sent).toEqual([{ name: "  Renamed  twice " }]);
  });
});
