import axios from "axios";
import type { Page, Route } from "playwright-core";
import { afterEach, describe, expect, inject, it } from "vitest";
import { openBrowser, type Browser } from "./harness/browser";
import { mountHarness, registerAccount, storeSessionInPage, type TestAccount } from "./support/session";

interface TreeView {
  maps: string[];
  folders: { id: string; name: string; icon?: string; maps: string[]; subfolders: TreeView["folders"] }[];
}

// A 1×1 transparent PNG.
const PNG = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==";

describe("folder-tree edits in Chromium", () => {
  let browser: Browser | undefined;
  afterEach(async () => browser?.close());

  /** An account with a map at the top level, "Projects" holding "Inner", and the two starting folders. */
  async function setUp() {
    const serviceUrl = inject("serviceUrl");
    const account: TestAccount = await registerAccount(serviceUrl);
    const service = axios.create({ baseURL: serviceUrl, headers: { Authorization: `Bearer ${account.tokens.access.token}` } });
    const projects = (await service.post("/api/folder", { name: "Projects" })).data.data.folderId as string;
    const inner = (await service.post(`/api/folder/${projects}/subfolder`, { name: "Inner" })).data.data.folderId as string;
    const map = (await service.post("/api/map", { name: "Loose map", stacks: [], areas: [], previews: [], connections: [] })).data.data.mapId as string;

    browser = await openBrowser({ services: { webService: serviceUrl } });
    const page = browser.page;
    await page.goto(`${inject("devUrl")}/desktop-entry`);
    await page.getByTestId("desktop-entry").waitFor();
    await storeSessionInPage(page, account);
    await mountHarness(page, { moveTargets: [projects, inner] });
    await page.getByTestId("tree").waitFor();
    return { page, projects, inner, map, serviceUrl };
  }

  const readTree = async (page: Page): Promise<TreeView> => JSON.parse((await page.getByTestId("tree").textContent())!);
  const waitForTree = (page: Page, check: (tree: TreeView) => boolean) =>
    page.waitForFunction((source) => {
      const text = document.querySelector('[data-testid="tree"]')?.textContent;
      return text ? new Function("tree", `return (${source})(tree)`)(JSON.parse(text)) : false;
    }, check.toString());

  /** Holds the service's answers to `pattern` until `release` is called. */
  async function holdAnswers(page: Page, pattern: string) {
    const held: Route[] = [];
    await page.route(pattern, (route) => void held.push(route));
    return { held, release: async () => Promise.all(held.map((route) => route.continue())) };
  }

  it("shows a new top-level folder at once, then with the service's identifier", async () => {
    const { page } = await setUp();
    const gate = await holdAnswers(page, "**/api/folder");
    const done = page.evaluate(() => window.__harness!.createFolderAsDashboard({ name: "Fresh", icon: { name: "⭐", type: "emoji", color: "" } }));
    await waitForTree(page, (tree) => tree.folders.at(-1)?.name === "Fresh");
    const optimistic = (await readTree(page)).folders.at(-1)!;
    expect(optimistic.icon).toBe("⭐");
    await page.waitForFunction(() => document.body.textContent?.includes("Creating folder"));
    await gate.release();
    await done;
    const served = await page.waitForFunction(
      (temporary) => {
        const tree = JSON.parse(document.querySelector('[data-testid="tree"]')!.textContent!);
        const fresh = tree.folders.filter((f: { name: string }) => f.name === "Fresh");
        return fresh.length === 1 && fresh[0].id !== temporary ? fresh[0].id : null;
      },
      optimistic.id,
    );
    expect(await served.jsonValue()).toMatch(/\S/);
    expect(await page.getByText("Folder created successfully").count()).toBe(1);
  });

  it("removes a deleted map and folder from the view before the service answers", async () => {
    const { page, projects, map } = await setUp();
    const gate = await holdAnswers(page, "**/api/folder/deleteMapsAndFolders");
    const done = page.evaluate((items) => window.__harness!.deleteAsDashboard(items), { maps: [map], folders: [projects] });
    await waitForTree(page, (tree) => tree.maps.length === 0 && !tree.folders.some((f) => f.name === "Projects"));
    expect(gate.held).toHaveLength(1);
    await gate.release();
    await done;
    await page.waitForFunction(() => document.body.textContent?.includes("saved    👍"));
  });

  it("puts a moved map at the end of the target's list", async () => {
    const { page, projects, map } = await setUp();
    const gate = await holdAnswers(page, "**/move");
    const done = page.evaluate(([mapId, target]) => window.__harness!.moveMapAsDashboard(mapId!, target!), [map, projects]);
    await waitForTree(page, (tree) => tree.maps.length === 0);
    // The edit shows while the write waits for the service.
    expect(gate.held).toHaveLength(1);
    expect((await readTree(page)).folders.find((f) => f.id === projects)!.maps.at(-1)).toBe(map);
    await gate.release();
    await done;
    await page.waitForFunction(() => document.body.textContent?.includes("Drop successful"));
  });

  it("puts the tree back when the service refuses a folder moved into its own sub-folder", async () => {
    const { page, projects, inner } = await setUp();
    const before = await readTree(page);
    const outcome = await page.evaluate(
      ([folderId, target]) => window.__harness!.moveFolderAsDashboard(folderId!, target!).then(() => "moved", (error: unknown) => String(error)),
      [projects, inner],
    );
    expect(outcome).toMatch(/^AppError: /);
    await page.waitForFunction(() => document.body.textContent?.includes("Failed to move map or folder"));
    expect(await readTree(page)).toEqual(before);
  });

  it("takes back a folder created offline and sends nothing", async () => {
    const { page, serviceUrl } = await setUp();
    const before = await readTree(page);
    const sent: string[] = [];
    page.on("request", (request) => {
      if (request.url().startsWith(serviceUrl)) sent.push(request.url());
    });
    await browser!.context.setOffline(true);
    const outcome = await page.evaluate(() => window.__harness!.createFolderAsDashboard({ name: "Offline" }).then(() => "sent", (error: unknown) => String(error)));
    expect(outcome).toBe("AppError: You are offline: nothing was sent");
    await page.waitForFunction(() => document.body.textContent?.includes("Failed to create folder"));
    expect(await readTree(page)).toEqual(before);
    expect(sent).toEqual([]);
  });

  it("uploads an image whose address loads", async () => {
    const { page } = await setUp();
    const address = await page.evaluate((png) => window.__harness!.upload({ ImageBase64: png }), PNG);
    expect(address).toMatch(/^http:\/\/127\.0\.0\.1:\d+\//);
    const size = await page.evaluate(
      (src) =>
        new Promise<number[]>((done, fail) => {
          const image = new Image();
          image.onload = () => done([image.naturalWidth, image.naturalHeight]);
          image.onerror = () => fail(new Error("the image did not load"));
          image.src = src!;
        }),
      address,
    );
    expect(size).toEqual([1, 1]);
  });
});
