import axios from "axios";
import type { Page, Request } from "playwright-core";
import { afterEach, describe, expect, inject, it } from "vitest";
import type { Browser } from "./harness/browser";
import { withPageModule } from "./harness/modules";
import type { TestAccount } from "./support/session";
import { openServiceMap } from "./support/serviceMap";
import * as mapFixture from "../src/test/mapFixture";

type MapStore = typeof import("../src/stores/mapStore");
const MAP_STORE = "/src/stores/mapStore.ts";

// Each stack holds one note, so that it has a size on the page.
const stack = (stackId: string, x: number) =>
  mapFixture.asStored(
    mapFixture.stack(stackId, [{ ...mapFixture.note(`${stackId}_note`), content: { slateContent: [{ type: "Paragraph", children: [{ text: stackId }] }], textContent: stackId } }], x, 40),
  );
const area = (areaId: string) => mapFixture.asStored(mapFixture.area(areaId, { y: 300, width: 200, height: 200 }));

const auth = (account: TestAccount) => ({ headers: { Authorization: `Bearer ${account.tokens.access.token}` } });

/** The map each test opens, stamped when it is made. */
const syncTestMap = () => ({ name: "Sync test", stacks: [stack("stack_a", 20), stack("stack_b", 200)], areas: [area("area_a")], previews: [], connections: [] });

const serviceMap = async (account: TestAccount, mapId: string) =>
  (await axios.get(`${inject("serviceUrl")}/api/map/${mapId}?fields=full`, auth(account))).data.data as {
    stacks: { stackId: string; position: { x: number } }[];
    areas: { areaId: string }[];
  };

const isServiceCall = (request: Request) => request.url().startsWith(inject("serviceUrl")) && request.method() !== "OPTIONS";

describe("map synchronisation in Chromium", () => {
  let browser: Browser | undefined;
  afterEach(async () => browser?.close());

  async function openMap(): Promise<{ page: Page; account: TestAccount; mapId: string; calls: string[] }> {
    const calls: string[] = [];
    const opened = await openServiceMap({
      appUrl: inject("devUrl"),
      serviceUrl: inject("serviceUrl"),
      map: syncTestMap(),
      shown: "#stack_b",
      beforeOpen: (page) =>
        page.on("request", (request) => {
          if (isServiceCall(request)) calls.push(`${request.method()} ${new URL(request.url()).pathname}${new URL(request.url()).search}`);
        }),
    });
    browser = opened.browser;
    return { ...opened, calls };
  }

  const moveStack = (page: Page, mapId: string, x: number) =>
    withPageModule(page, MAP_STORE, (store: MapStore, arg: { mapId: string; x: number }) => {
      store.currentMapContentStore[arg.mapId]!.value.stacks[0]!.position = { x: arg.x, y: 40 };
    }, { mapId, x });

  it("opening reads the whole map once, and shows the map", async () => {
    const { page, mapId, calls } = await openMap();
    // No local copy yet: the map is loaded whole; the only stamp read is the comparison the
    // canvas asks for as it opens the loaded map.
    await expect.poll(() => calls.filter((call) => call.includes("lastSyncAndLastInteraction")).length).toBe(1);
    expect(calls.filter((call) => call.endsWith("?fields=full")), calls.join()).toHaveLength(1);
    expect(await page.locator(".MAPNODE").count()).toBe(3);
    expect(await page.evaluate(() => document.querySelector("#stack_a") !== null)).toBe(true);
    expect(mapId).toBeTruthy();
  });

  it("an edit and then hiding the page sends one save holding only that stack", async () => {
    const { page, account, mapId } = await openMap();
    const saves: unknown[] = [];
    page.on("request", (request) => {
      if (isServiceCall(request) && request.method() === "POST" && new URL(request.url()).pathname === "/api/map") saves.push(request.postDataJSON());
    });
    await moveStack(page, mapId, 777);
    await page.evaluate(() => {
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await expect.poll(async () => (await serviceMap(account, mapId)).stacks[0]!.position.x, { timeout: 20_000 }).toBe(777);
    expect(saves).toHaveLength(1);
    expect(Object.keys((saves[0] as { stacks: object }).stacks)).toEqual(["stack_a"]);
  });

  it("closing the page delivers the pending changes and a deletion in one leave-map save", async () => {
    const { page, account, mapId } = await openMap();
    await withPageModule(page, "/src/utils/mapStoreFN/trackingChanges.ts", (tracking: typeof import("../src/utils/mapStoreFN/trackingChanges"), id: string) =>
      tracking.trackDeletedData("areas", "area_a", id), mapId);
    await moveStack(page, mapId, 555);
    await page.close({ runBeforeUnload: true });
    await expect
      .poll(async () => {
        const map = await serviceMap(account, mapId);
        return [map.stacks[0]!.position.x, map.areas.length];
      }, { timeout: 20_000 })
      .toEqual([555, 0]);
  });

  it("opened offline, the map shows from its local copy with no request", async () => {
    const { page, mapId } = await openMap();
    await withPageModule(page, MAP_STORE, (store: MapStore) => store.flushMapStores());
    await browser!.context.setOffline(true);
    const calls: string[] = [];
    page.on("request", (request) => {
      if (isServiceCall(request)) calls.push(request.url());
    });
    // Leaves the map and comes back inside the page (a reload would need the network).
    await page.evaluate((id) => {
      for (const path of ["/dashboard", `/map/${id}`]) {
        history.pushState({}, "", path);
        dispatchEvent(new PopStateEvent("popstate"));
      }
    }, mapId);
    await page.locator("#stack_b").waitFor();
    await page.waitForTimeout(500);
    expect(calls).toEqual([]);
    expect(mapId).toBeTruthy();
  });

  it("a local map the service does not know shows with a notice", async () => {
    const { page } = await openMap();
    await withPageModule(page, MAP_STORE, async (store: MapStore) => {
      store.updateCmcsAndCmssWithLoadedMapData("map_unknown", {
        mapId: "map_unknown",
        name: "Local only",
        lastSync: "2026-01-01T00:00:00.000Z",
        lastInteraction: "2026-01-01T00:00:00.000Z",
        stacks: [],
        areas: [],
        previews: [],
        connections: [],
      });
      await store.flushMapStores();
    });
    await page.goto(`${inject("devUrl")}/map/map_unknown`);
    // The stamp read fails three times (each with the cache's own retries) before the machine gives up.
    await page.getByText("Could not synchronise this map").waitFor({ timeout: 80_000 });
    await page.getByTestId("map-view").waitFor();
  }, 120_000);

  it("a service-side change and a local edit: the edit goes out first and the loaded map holds both", async () => {
    const { page, account, mapId } = await openMap();
    // Another window's save.
    await axios.post(
      `${inject("serviceUrl")}/api/map`,
      { mapId, stacks: { stack_b: [{ changeId: "stack_b", data: stack("stack_b", 999), changeType: "set" }] }, deletedItems: { stacks: [], areas: [], previews: [], connections: [] } },
      auth(account),
    );
    const order: string[] = [];
    page.on("request", (request) => {
      if (isServiceCall(request) && new URL(request.url()).pathname.startsWith("/api/map")) order.push(`${request.method()} ${new URL(request.url()).search}`);
    });
    await moveStack(page, mapId, 333);
    await page.evaluate(() => {
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    const positions = () =>
      withPageModule(page, MAP_STORE, (store: MapStore, id: string) => store.currentMapContentStore[id]!.value.stacks.map((s) => s.position.x), mapId);
    await expect.poll(positions, { timeout: 20_000 }).toEqual([333, 999]);
    const post = order.indexOf("POST ");
    expect(post).toBeGreaterThanOrEqual(0);
    expect(order.slice(post + 1)).toContain("GET ?fields=full");
  });

  it("an edit made offline survives leaving the page and is sent by the next pass online", async () => {
    const { page, account, mapId } = await openMap();
    await browser!.context.setOffline(true);
    await page.evaluate(() => dispatchEvent(new Event("offline")));
    await moveStack(page, mapId, 444);
    await withPageModule(page, "/src/utils/mapStoreFN/trackingChanges.ts", (tracking: typeof import("../src/utils/mapStoreFN/trackingChanges")) =>
      tracking.flushPendingChanges());
    await withPageModule(page, MAP_STORE, (store: MapStore) => store.flushMapStores());
    await page.goto("about:blank");
    expect((await serviceMap(account, mapId)).stacks[0]!.position.x).toBe(20);
    await browser!.context.setOffline(false);
    await page.goto(`${inject("devUrl")}/map/${mapId}`);
    await expect.poll(async () => (await serviceMap(account, mapId)).stacks[0]!.position.x, { timeout: 20_000 }).toBe(444);
  });
});
