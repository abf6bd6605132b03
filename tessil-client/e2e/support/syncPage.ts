import axios from "axios";
import type { BrowserContext, Page } from "playwright-core";
import { withPageModule } from "../harness/modules";
import type { TestAccount } from "./session";

type MapStore = typeof import("../../src/stores/mapStore");
type Tracking = typeof import("../../src/utils/mapStoreFN/trackingChanges");
const MAP_STORE = "/src/stores/mapStore.ts";
const TRACKING = "/src/utils/mapStoreFN/trackingChanges.ts";

/** A stack with one note, so that it has a size on the page. */
export const stack = (stackId: string, x: number) => ({
  stackId,
  name: "STACK",
  position: { x, y: 40 },
  items: [
    {
      itemId: `${stackId}_note`,
      type: "Note",
      role: "Default",
      position: { x: 0, y: 0 },
      connections: [],
      style: { customWidth: 120 },
      lastInteraction: new Date().toISOString(),
      delete: false,
      newNote: false,
      content: { slateContent: [{ type: "Paragraph", children: [{ text: stackId }] }], textContent: stackId },
    },
  ],
  isContainedInArea: "none",
  isTitleNote: false,
  lastInteraction: new Date().toISOString(),
});

const auth = (account: TestAccount) => ({ headers: { Authorization: `Bearer ${account.tokens.access.token}` } });

/** A new map as the service takes it, holding stacks `stack_a` at 20 and `stack_b` at 200. */
export const serviceMapBody = () => ({ name: "Durability", stacks: [stack("stack_a", 20), stack("stack_b", 200)], areas: [], previews: [], connections: [] });

/** Another such map of the account. */
export async function createServiceMap(serviceUrl: string, account: TestAccount): Promise<string> {
  const answer = await axios.post(`${serviceUrl}/api/map`, serviceMapBody(), auth(account));
  return answer.data.data.mapId as string;
}

export interface ServiceMapView {
  stacks: { stackId: string; position: { x: number } }[];
}

export const serviceMap = async (serviceUrl: string, account: TestAccount, mapId: string): Promise<ServiceMapView> =>
  (await axios.get(`${serviceUrl}/api/map/${mapId}?fields=full`, auth(account))).data.data as ServiceMapView;

/** Stack positions by identifier, as the service holds them. */
export async function servicePositions(serviceUrl: string, account: TestAccount, mapId: string): Promise<Record<string, number>> {
  const map = await serviceMap(serviceUrl, account, mapId);
  return Object.fromEntries(map.stacks.map((s) => [s.stackId, s.position.x]));
}

/** Opens the map page and waits until the map shows and the opening pass has ended. */
export async function openMapPage(page: Page, devUrl: string, mapId: string): Promise<void> {
  await page.goto(`${devUrl}/map/${mapId}`);
  await waitForMapShown(page);
}

export async function waitForMapShown(page: Page): Promise<void> {
  await page.getByTestId("map-view").waitFor({ timeout: 20_000 });
  await page.waitForFunction(() => !document.querySelector("[data-testid=syncing-modal]"));
}

/** Stack positions by identifier, as the page holds them. */
export const pagePositions = (page: Page, mapId: string): Promise<Record<string, number>> =>
  withPageModule(page, MAP_STORE, (store: MapStore, id: string) =>
    Object.fromEntries((store.getMapContent(id)?.stacks ?? []).map((s) => [s.stackId, s.position.x])), mapId);

/** Moves a stack as an edit operation does: its position is replaced. */
export const moveStack = (page: Page, mapId: string, stackId: string, x: number): Promise<void> =>
  withPageModule(page, MAP_STORE, (store: MapStore, arg: { mapId: string; stackId: string; x: number }) => {
    const target = store.getMapContent(arg.mapId)!.stacks.find((s) => s.stackId === arg.stackId)!;
    target.position = { x: arg.x, y: 40 };
  }, { mapId, stackId, x });

/** Deletes a stack as the delete operation does: out of the list and into the deleted data. */
export async function deleteStack(page: Page, mapId: string, stackId: string): Promise<void> {
  await withPageModule(page, MAP_STORE, (store: MapStore, arg: { mapId: string; stackId: string }) => {
    const stacks = store.getMapContent(arg.mapId)!.stacks;
    stacks.splice(stacks.findIndex((s) => s.stackId === arg.stackId), 1);
  }, { mapId, stackId });
  await withPageModule(page, TRACKING, (tracking: Tracking, arg: { mapId: string; stackId: string }) =>
    tracking.trackDeletedData("stacks", arg.stackId, arg.mapId), { mapId, stackId });
}

/** Appends a new stack as an edit operation does. */
export const addStack = (page: Page, mapId: string, stackId: string, x: number): Promise<void> =>
  withPageModule(page, MAP_STORE, (store: MapStore, arg: { mapId: string; stackId: string; x: number }) => {
    store.getMapContent(arg.mapId)!.stacks.push({
      stackId: arg.stackId,
      name: "STACK",
      position: { x: arg.x, y: 40 },
      items: [],
      isContainedInArea: "none",
      isTitleNote: false,
      lastInteraction: new Date().toISOString(),
    } as never);
  }, { mapId, stackId, x });

/** The page's pending stack changes and deleted stacks. */
export const pendingStacks = (page: Page, mapId: string): Promise<{ set: string[]; deleted: string[] }> =>
  withPageModule(page, TRACKING, (tracking: Tracking, id: string) => ({
    set: Object.keys(tracking.getPendingChanges(id).stacks).sort(),
    deleted: [...tracking.getDeletedItems(id).stacks].sort(),
  }), mapId);

/** Starts a synchronisation pass with the network trigger (the network "comes back"). */
export async function startPass(page: Page): Promise<void> {
  await page.evaluate(() => dispatchEvent(new Event("offline")));
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
  await page.evaluate(() => dispatchEvent(new Event("online")));
}

/**
 * Starts a pass with the page turning hidden, which leaves the page's cached reads as they
 * are (coming back online refetches them); the page stays hidden until `shown` is called.
 */
export async function startPassByHiding(page: Page): Promise<{ shown(): Promise<void> }> {
  const setVisibility = (state: "hidden" | "visible") =>
    page.evaluate((value) => {
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => value });
      document.dispatchEvent(new Event("visibilitychange"));
    }, state);
  await setVisibility("hidden");
  return { shown: () => setVisibility("visible") };
}

/** Whether the page's sync machine rests and nothing is pending for the map. */
export const settled = (page: Page, mapId: string): Promise<boolean> =>
  withPageModule(page, TRACKING, (tracking: Tracking, id: string) =>
    tracking.isPendingChangesEmpty(tracking.getPendingChanges(id)) && Object.values(tracking.getDeletedItems(id)).every((ids) => ids.length === 0), mapId);

/** A second page of the same browser profile (shared storage), like a second window. */
export const secondWindow = (context: BrowserContext): Promise<Page> => context.newPage();

/** Waits until the page's sync machine is in `state` (the map page shows it as an attribute). */
export const waitForSyncState = (page: Page, state: string): Promise<unknown> =>
  page.locator(`[data-testid=map-view][data-sync-state=${state}]`).waitFor({ timeout: 30_000 });

/** Writes the page's pending changes to storage now, as the throttle would a second later. */
export const storePending = (page: Page): Promise<void> =>
  withPageModule(page, TRACKING, (tracking: Tracking) => tracking.flushPendingChanges());
