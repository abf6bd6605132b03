import axios from "axios";
import type { Page, Request } from "playwright-core";
import { afterEach, describe, expect, inject, it } from "vitest";
import { openBrowser, type Browser } from "./harness/browser";
import { withPageModule } from "./harness/modules";
import { registerAccount, storeSessionInPage } from "./support/session";

describe("offline renames in Chromium", () => {
  let browser: Browser | undefined;
  afterEach(async () => browser?.close());

  it("are held while offline and sent in one request when the network returns", async () => {
    const serviceUrl = inject("serviceUrl");
    const account = await registerAccount(serviceUrl);
    const service = axios.create({ baseURL: serviceUrl, headers: { Authorization: `Bearer ${account.tokens.access.token}` } });
    const folderId = (await service.post("/api/folder", { name: "Projects" })).data.data.folderId as string;

    browser = await openBrowser({ services: { webService: serviceUrl } });
    const page: Page = browser.page;
    // A signed-out page that stays put and shows the app's toasts; its routes run no synchroniser.
    await page.goto(`${inject("devUrl")}/desktop-entry`);
    await page.getByTestId("desktop-entry").waitFor();
    await storeSessionInPage(page, account);
    await withPageModule(page, "/e2e/support/offlineEditsHarness.tsx", (harness: typeof import("./support/offlineEditsHarness")) => harness.mount());
    await page.waitForFunction(() => Boolean(window.__offlineEdits));
    const syncs: Request[] = [];
    page.on("request", (request) => {
      if (request.url().endsWith("/api/folder/syncFoldersAndMaps")) syncs.push(request);
    });

    await browser.context.setOffline(true);
    await page.evaluate((id) => window.__offlineEdits!.rename("folder", id, "Renamed offline"), folderId);
    await page.getByText("Changes saved offline and will sync when back online").waitFor();
    expect(await page.evaluate(() => window.__offlineEdits!.pending())).toMatchObject({ folder: { [folderId]: { name: "Renamed offline", networkStatus: "offline" } }, map: {} });

    await browser.context.setOffline(false);
    await page.getByText("Folders and Maps Synced successfully").waitFor();
    expect(syncs.map((request) => request.postDataJSON())).toEqual([{ folders: [{ folderId, name: "Renamed offline" }], maps: [] }]);
    await page.waitForFunction(() => Object.keys((window.__offlineEdits!.pending() as { folder: object }).folder).length === 0);
    const tree = (await service.get("/api/folder/structure")).data.data as { root: { folders: { folderId: string; name: string }[] } };
    expect(tree.root.folders.find((folder) => folder.folderId === folderId)?.name).toBe("Renamed offline");
  });
});
