import axios from "axios";
import { afterEach, describe, expect, inject, it } from "vitest";
import type { Page, Request } from "playwright-core";
import { openBrowser, type Browser } from "./harness/browser";
import { registerAccount, storeSessionInBuiltPage } from "./support/session";

/**
 * Creating, moving and opening from the dashboard as a user does, in the built app against the
 * local service. Each test has its own account with:
 *   folders "Work" (holding the map "Inner") and "Tasks"; maps "Plan" and "Notes" at the top.
 */

let browser: Browser | undefined;
afterEach(async () => {
  await browser?.close();
  browser = undefined;
});

async function seed() {
  const serviceUrl = inject("serviceUrl");
  const account = await registerAccount(serviceUrl);
  const http = axios.create({ baseURL: serviceUrl, headers: { Authorization: `Bearer ${account.tokens.access.token}` }, adapter: "http" });
  const ids: Record<string, string> = {};
  const icon = { name: "📁", type: "emoji", color: "" };
  ids.work = (await http.post("/api/folder", { name: "Work", icon })).data.data.folderId;
  ids.tasks = (await http.post("/api/folder", { name: "Tasks", icon })).data.data.folderId;
  ids.inner = (await http.post(`/api/folder/${ids.work}/map`, { name: "Inner", icon })).data.data.mapId;
  ids.plan = (await http.post("/api/map", { name: "Plan", icon })).data.data.mapId;
  ids.notes = (await http.post("/api/map", { name: "Notes", icon })).data.data.mapId;
  return { account, ids, http };
}

interface Sent {
  method: string;
  path: string;
  body: unknown;
}

async function signedIn(path: string) {
  const seeded = await seed();
  const { http } = seeded;
  browser = await openBrowser({ services: { webService: inject("serviceUrl") } });
  const { page } = browser;
  await page.setViewportSize({ width: 1280, height: 800 });
  const sent: Sent[] = [];
  page.on("request", (request: Request) => {
    const url = new URL(request.url());
    if (request.method() !== "POST" || !url.pathname.startsWith("/api/") || url.pathname.includes("/auth/")) return;
    sent.push({ method: request.method(), path: url.pathname, body: request.postDataJSON() as unknown });
  });
  await page.goto(`${inject("appUrl")}/desktop-entry`);
  await page.getByTestId("desktop-entry").waitFor();
  await storeSessionInBuiltPage(page, seeded.account);
  await page.goto(`${inject("appUrl")}${path.replace(/:(\w+)/g, (_, key: string) => seeded.ids[key]!)}`);
  await page.getByTestId("dashboard-content").waitFor();
  await expect.poll(() => page.locator("[data-testid=large-item]").count()).toBeGreaterThan(0);
  return { page, sent, ids: seeded.ids, http };
}

const titles = (page: Page, grid: "folder-grid" | "map-grid") =>
  page.evaluate(
    (testId) => [...document.querySelectorAll(`[data-testid=${testId}] [data-testid=large-item]`)].map((card) => card.querySelector("[data-testid=animate-text]")!.textContent),
    grid,
  );

const flows = (page: Page) =>
  page.evaluate(() => Object.fromEntries([...document.querySelectorAll<HTMLElement>("[data-flow]")].map((control) => [control.dataset.testid, control.dataset.flow])));

/** Drags with the mouse as a user does: the touch back end starts only after moves that follow the press. */
async function drag(page: Page, from: string, to: string, meanwhile?: () => Promise<unknown>) {
  // Both cards may still be on their way into the grid.
  await page.locator(from).waitFor();
  await page.locator(to).waitFor();
  const a = (await page.locator(from).boundingBox())!;
  const b = (await page.locator(to).boundingBox())!;
  await page.mouse.move(a.x + a.width / 2, a.y + a.height / 2);
  await page.mouse.down();
  for (let step = 1; step <= 10; step++) {
    if (step === 2) await meanwhile?.();
    await page.mouse.move(a.x + a.width / 2 + ((b.x - a.x) * step) / 10, a.y + a.height / 2 + ((b.y - a.y) * step) / 10);
  }
  await page.mouse.up();
}

describe("inline creation", () => {
  it("creates a folder inside the folder shown: button, title, emoji strip, at once in the grid", async () => {
    const { page, sent, ids } = await signedIn("/dashboard/folder/:work");
    await page.getByText("+ Folder").click();
    const titleStep = await flows(page);
    await page.locator("#folderInput").waitFor();
    await page.locator("#folderInput").fill("Trip 'to' ? 🏝");
    await page.locator("#folderInput").press("Enter");
    const iconStep = await flows(page);
    const create = await page.getByTestId("folder-creation-confirm").evaluate((button) => [button.textContent, getComputedStyle(button).backgroundColor]);
    const suggestions = await page.locator("[role=listbox] button").count();
    await page.locator("[role=listbox] button").first().click();
    await expect.poll(() => titles(page, "folder-grid")).toContain("Trip 'to' ? 🏝");
    await expect.poll(() => sent.length).toBe(1);
    expect({ titleStep, iconStep, create, suggestions, after: await flows(page), sent }).toEqual({
      titleStep: { "folder-creation": "titleInput", "map-creation": "createMapButton" },
      iconStep: { "folder-creation": "iconOrEmojiSelection", "map-creation": "createMapButton" },
      create: ["Create", "rgb(34, 160, 90)"],
      suggestions: 7,
      after: { "folder-creation": "createFolderButton", "map-creation": "createMapButton" },
      sent: [
        {
          method: "POST",
          path: `/api/folder/${ids.work}/subfolder`,
          body: { name: "Trip 'to' ? 🏝", description: "", icon: { name: "📂", color: "", type: "emoji" }, parentFolderId: ids.work },
        },
      ],
    });
  });

  it("creates a map at the top level and opens it under the service's identifier", async () => {
    const { page, sent } = await signedIn("/dashboard");
    await page.getByText("+ Map").click();
    await page.locator("#mapInput").fill("Roadmap");
    await page.getByText("Continue").click();
    await page.getByText("Create", { exact: true }).click();
    await page.waitForURL(/\/map\//);
    const [request] = sent;
    const mapId = new URL(page.url()).pathname.split("/")[2];
    expect({ path: request?.path, name: (request?.body as { name: string }).name, icon: (request?.body as { icon: unknown }).icon, opened: mapId?.length }).toEqual({
      path: "/api/map",
      name: "Roadmap",
      icon: { name: "🗺️", color: "", type: "emoji" },
      opened: expect.any(Number),
    });
  });

  it("offline, a new folder sends nothing: it leaves the grid again and the failure shows", async () => {
    const { page, sent } = await signedIn("/dashboard/folder/:work");
    await browser!.context.setOffline(true);
    await page.getByText("+ Folder").click();
    await page.locator("#folderInput").fill("Offline folder");
    await page.locator("#folderInput").press("Enter");
    await page.locator("[role=listbox] button").first().click();
    await page.getByText("Failed to create folder").waitFor();
    await expect.poll(() => titles(page, "folder-grid")).not.toContain("Offline folder");
    expect(sent).toEqual([]);
  });

  it("Escape outside the fields returns both controls to their buttons and clears the title", async () => {
    const { page } = await signedIn("/dashboard");
    await page.getByText("+ Map").click();
    await page.locator("#mapInput").fill("Half typed");
    await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
    await page.keyboard.press("Escape");
    await page.getByText("+ Map").click();
    expect({ flows: await flows(page), title: await page.locator("#mapInput").inputValue() }).toEqual({
      flows: { "folder-creation": "createFolderButton", "map-creation": "titleInput" },
      title: "",
    });
  });
});

describe("dragging cards", () => {
  it("moves a map into a folder, and refuses the Tasks folder with a toast", async () => {
    const { page, sent, ids } = await signedIn("/dashboard");
    await drag(page, `[id="large-item-${ids.notes}"]`, `[id="large-item-${ids.tasks}"]`);
    await page.getByText("Dropping folder into Tasks is not allowed").waitFor();
    await drag(page, `[id="large-item-${ids.plan}"]`, `[id="large-item-${ids.work}"]`);
    await expect.poll(() => titles(page, "map-grid")).toEqual(["Notes"]);
    await expect.poll(() => sent.length).toBe(1);
    expect(sent).toEqual([{ method: "POST", path: `/api/folder/${ids.work}/move`, body: { mapIds: [ids.plan] } }]);
  });
});

describe("a refused move", () => {
  it("puts the card back and says so when the target folder was deleted meanwhile", async () => {
    const { page, ids, http } = await signedIn("/dashboard");
    // Deleted once the drag is under way, so that no read of the tree can take the card away first.
    await drag(page, `[id="large-item-${ids.plan}"]`, `[id="large-item-${ids.work}"]`, () =>
      http.delete("/api/folder/deleteMapsAndFolders", { data: { selectedMapIds: [], selectedFolderIds: [ids.work] } }),
    );
    await page.getByText("Failed to move map or folder").waitFor();
    await expect.poll(async () => (await titles(page, "map-grid")).sort()).toEqual(["Notes", "Plan"]);
  });
});

describe("the back button", () => {
  it("goes back to the page the map was opened from, and to the dashboard when the map was opened directly", async () => {
    const { page, ids } = await signedIn("/dashboard/folder/:work");
    await page.locator(`[id="large-item-${ids.inner}"]`).click();
    await page.getByTestId("back-button").click();
    await page.waitForURL(/\/dashboard\/folder\//);
    const fromFolder = new URL(page.url()).pathname;
    await page.goto(`${inject("appUrl")}/map/${ids.plan}`);
    const place = await page.getByTestId("back-button").evaluate((button) => {
      const style = getComputedStyle(button);
      return [style.position, style.top, style.left];
    });
    await page.getByTestId("back-button").click();
    await page.waitForURL(/\/dashboard$/);
    expect({ fromFolder, place }).toEqual({ fromFolder: `/dashboard/folder/${ids.work}`, place: ["fixed", "20px", "32px"] });
  });
});

describe("the new-map dialog", () => {
  it("lists the recent maps and creates a map in the folder shown", async () => {
    const { page, sent, ids } = await signedIn("/dashboard/folder/:work");
    await page.keyboard.press("Control+Shift+KeyN");
    const dialog = page.getByTestId("new-map-dialog");
    await dialog.waitFor();
    await expect.poll(() => dialog.locator("[id^=recentMap-]").count()).toBe(3);
    const shown = await dialog.evaluate((root) => ({
      text: [...root.querySelectorAll("h2")].map((heading) => (heading as HTMLElement).innerText),
      focused: document.activeElement?.getAttribute("placeholder"),
    }));
    await page.keyboard.type("From dialog");
    await page.keyboard.press("Enter");
    // The first suggestion takes the focus shortly after the icon step begins.
    await expect.poll(() => page.evaluate(() => document.activeElement?.closest("[role=listbox]") !== null)).toBe(true);
    await page.keyboard.press("Enter");
    await dialog.waitFor({ state: "detached" });
    await expect.poll(() => sent.length).toBe(1);
    expect({ shown, path: sent[0]!.path, name: (sent[0]!.body as { name: string }).name }).toEqual({
      shown: { text: ["Create a new Map", "Open an existing Map or Folder\nin a new window", "Recent Maps"], focused: "Enter Map Title" },
      path: `/api/folder/${ids.work}/map`,
      name: "From dialog",
    });
  });

  it("moves between its parts with the arrow keys and closes on Escape", async () => {
    const { page } = await signedIn("/dashboard");
    await page.keyboard.press("Control+Shift+KeyN");
    const dialog = page.getByTestId("new-map-dialog");
    await expect.poll(() => dialog.locator("[id^=recentMap-]").count()).toBe(3);
    const focusPath: string[] = [];
    const where = () => page.evaluate(() => document.activeElement?.id || document.activeElement?.getAttribute("data-testid") || "");
    for (const key of ["ArrowDown", "ArrowDown", "ArrowDown", "ArrowDown", "ArrowDown", "ArrowDown", "ArrowUp"]) {
      await page.keyboard.press(key);
      focusPath.push(await where());
    }
    await page.keyboard.press("Escape");
    await dialog.waitFor({ state: "detached" });
    expect(focusPath).toEqual(["fancyButton", "recentMap-0", "recentMap-1", "recentMap-2", "new-map-control", "fancyButton", "folderInput"]);
  });
});
