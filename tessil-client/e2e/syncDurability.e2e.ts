import type { Page } from "playwright-core";
import { afterEach, beforeEach, describe, expect, inject, it } from "vitest";
import type { Browser } from "./harness/browser";
import { withPageModule } from "./harness/modules";
import { FaultProxy, isSave } from "./support/faultProxy";
import type { TestAccount } from "./support/session";
import { openServiceMap } from "./support/serviceMap";
import {
  addStack,
  createServiceMap,
  serviceMapBody,
  deleteStack,
  moveStack,
  openMapPage,
  pagePositions,
  servicePositions,
  settled,
  startPass,
  startPassByHiding,
  storePending,
  waitForMapShown,
  waitForSyncState,
} from "./support/syncPage";

// Edits survive reloads, closes, a second window and lost answers. The page talks to the
// local service through a proxy that injects faults; reloads and closes are timed on the
// requests the proxy sees, never on sleeps.
describe("no edit is lost", () => {
  let browser: Browser;
  let proxy: FaultProxy;
  let account: TestAccount;
  let mapId: string;
  let page: Page;
  const service = () => inject("serviceUrl");
  const onService = () => servicePositions(service(), account, mapId);

  beforeEach(async () => {
    proxy = await new FaultProxy(service()).start();
    // Every request of the page, the sign-up and the map's creation included, goes through the proxy.
    ({ browser, page, account, mapId } = await openServiceMap({ appUrl: inject("devUrl"), serviceUrl: proxy.url, map: serviceMapBody(), shown: "#stack_b" }));
  });
  afterEach(async () => {
    await browser.close();
    await proxy.stop();
  });

  const reloadAndShow = async (target: Page = page) => {
    await target.reload();
    await waitForMapShown(target);
  };

  describe("taken for a save before it was stored", () => {
    it("a move, then a reload whose leave-map save is refused: the next pass sends it", async () => {
      await moveStack(page, mapId, "stack_a", 8000);
      proxy.inject("503", isSave, 1);
      const refused = proxy.next("request", (r) => isSave(r) && r.fault === "503");
      await reloadAndShow();
      await refused;
      await expect.poll(onService, { timeout: 20_000 }).toMatchObject({ stack_a: 8000 });
      expect(await pagePositions(page, mapId)).toMatchObject({ stack_a: 8000 });
    });

    it("a move, then a close whose leave-map save is refused: reopening sends it", async () => {
      await moveStack(page, mapId, "stack_a", 8000);
      proxy.inject("503", isSave, 1);
      const refused = proxy.next("request", (r) => isSave(r) && r.fault === "503");
      const closed = new Promise((resolve) => page.once("close", resolve));
      await page.close({ runBeforeUnload: true });
      await Promise.all([refused, closed]);
      page = await browser.context.newPage();
      await openMapPage(page, inject("devUrl"), mapId);
      await expect.poll(onService, { timeout: 20_000 }).toMatchObject({ stack_a: 8000 });
    });

    it.each([
      ["a move", (p: Page) => moveStack(p, mapId, "stack_a", 8000), { stack_a: 8000, stack_b: 200 }],
      ["a deletion", (p: Page) => deleteStack(p, mapId, "stack_b"), { stack_a: 20 }],
    ])("%s, then a reload while the pass's save is in flight: the next pass sends it", async (_, edit, expected) => {
      await edit(page);
      proxy.inject("hold", isSave, 1);
      const held = proxy.nextHeld(isSave);
      await startPass(page);
      const save = await held;
      await reloadAndShow();
      await save.release("dropBefore");
      await expect.poll(onService, { timeout: 20_000 }).toEqual(expected);
      await expect.poll(() => pagePositions(page, mapId)).toEqual(expected);
    });
  });

  describe("a save held in the network past a reload", () => {
    it.each([
      ["moved again", (p: Page) => moveStack(p, mapId, "stack_a", 9000), { stack_a: 9000, stack_b: 200 }],
      ["deleted", (p: Page) => deleteStack(p, mapId, "stack_a"), { stack_b: 200 }],
    ])("arrives after the reloaded window saved the stack %s: the newer change stays", async (_, edit, expected) => {
      await moveStack(page, mapId, "stack_a", 8000);
      proxy.inject("hold", isSave, 1);
      const held = proxy.nextHeld(isSave);
      await startPass(page);
      const save = await held;
      await reloadAndShow();
      await waitForSyncState(page, "idle");
      await expect.poll(() => settled(page, mapId), { timeout: 20_000 }).toBe(true);
      await edit(page);
      await runPass(page);
      expect(await onService()).toEqual(expected);
      // The held save reaches the service only now, with the older position.
      await save.release("pass");
      expect(await onService()).toEqual(expected);
      await runPass(page);
      expect(await pagePositions(page, mapId)).toEqual(expected);
    });
  });

  describe("stored content keeps up with its stamps", () => {
    it("a confirmed save and a reload at once: the page shows the saved edit", async () => {
      await moveStack(page, mapId, "stack_a", 8000);
      const answered = proxy.next("answered", isSave);
      await startPass(page);
      await answered;
      await expect.poll(() => settled(page, mapId)).toBe(true);
      await reloadAndShow();
      expect(await pagePositions(page, mapId)).toEqual({ stack_a: 8000, stack_b: 200 });
      // The next edit of another field sends the stack whole: the saved position stays.
      await withMove(page, 40);
      await expect.poll(onService, { timeout: 20_000 }).toEqual({ stack_a: 8000, stack_b: 200 });
    });

    it("a map opened for the first time and reloaded at once shows its content", async () => {
      const second = await createServiceMap(service(), account);
      await openMapPage(page, inject("devUrl"), second);
      await reloadAndShow();
      expect(await pagePositions(page, second)).toEqual({ stack_a: 20, stack_b: 200 });
    });
  });

  /** Runs one pass in `target` and waits until it has ended (it reads the stamps first). */
  async function runPass(target: Page) {
    const seq = proxy.seen.at(-1)?.seq ?? 0;
    const stamps = proxy.next("request", (r) => r.path.endsWith("/lastSyncAndLastInteraction"), seq);
    await startPass(target);
    await stamps;
    await waitForSyncState(target, "idle");
  }

  describe("two windows of one profile", () => {
    /** Opens the map in a second window whose opening save (if it makes one) is refused. */
    async function openSecondWindowRefusingItsSaves(): Promise<Page> {
      proxy.inject("503", isSave);
      const second = await browser.context.newPage();
      await openMapPage(second, inject("devUrl"), mapId);
      await waitForSyncState(second, "idle");
      proxy.clear();
      return second;
    }

    it("a window closed at once after an edit, its leave-map save refused, then the other reloads at once: the edit is sent", async () => {
      const second = await openSecondWindowRefusingItsSaves();
      await moveStack(second, mapId, "stack_b", 7000);
      proxy.inject("503", isSave, 1);
      const refused = proxy.next("request", (r) => isSave(r) && r.fault === "503");
      const closed = new Promise((resolve) => second.once("close", resolve));
      await second.close({ runBeforeUnload: true });
      await Promise.all([refused, closed]);
      // The first window's own edit and reload must keep the closed window's stored entry.
      await moveStack(page, mapId, "stack_a", 8000);
      await reloadAndShow();
      await runPass(page);
      await expect.poll(onService, { timeout: 20_000 }).toEqual({ stack_a: 8000, stack_b: 7000 });
    });

    it("a window never sends another live window's stored entry", async () => {
      await moveStack(page, mapId, "stack_a", 8000);
      await storePending(page);
      const second = await openSecondWindowRefusingItsSaves();
      await moveStack(page, mapId, "stack_a", 9000);
      await runPass(page);
      expect(await onService()).toEqual({ stack_a: 9000, stack_b: 200 });
      await runPass(second);
      expect(await onService()).toEqual({ stack_a: 9000, stack_b: 200 });
      expect(await pagePositions(second, mapId)).toEqual({ stack_a: 9000, stack_b: 200 });
    });

    it("a stack another window created and deleted does not come back", async () => {
      await addStack(page, mapId, "stack_new", 500);
      await storePending(page);
      const second = await openSecondWindowRefusingItsSaves();
      await deleteStack(page, mapId, "stack_new");
      await runPass(page);
      await runPass(second);
      expect(await onService()).toEqual({ stack_a: 20, stack_b: 200 });
    });

    it("a save applied but never answered is not sent again over another window's newer value", async () => {
      await moveStack(page, mapId, "stack_a", 8000);
      proxy.inject("dropAfter", isSave);
      await startPass(page);
      await waitForSyncState(page, "saveMap");
      await waitForSyncState(page, "idle");
      proxy.clear();
      expect(await onService()).toEqual({ stack_a: 8000, stack_b: 200 });

      const second = await browser.context.newPage();
      await openMapPage(second, inject("devUrl"), mapId);
      await waitForSyncState(second, "idle");
      expect(await pagePositions(second, mapId)).toEqual({ stack_a: 8000, stack_b: 200 });
      await moveStack(second, mapId, "stack_a", 9500);
      await runPass(second);
      expect(await onService()).toEqual({ stack_a: 9500, stack_b: 200 });

      await runPass(page);
      expect(await onService()).toEqual({ stack_a: 9500, stack_b: 200 });
      expect(await pagePositions(page, mapId)).toEqual({ stack_a: 9500, stack_b: 200 });
    });

    it("a deletion does not send the older copy of the stacks behind it", async () => {
      const second = await browser.context.newPage();
      await openMapPage(second, inject("devUrl"), mapId);
      await moveStack(second, mapId, "stack_b", 9500);
      await runPass(second);
      // This window still holds stack_b at 200; removing stack_a moves it up the list.
      await deleteStack(page, mapId, "stack_a");
      await runPass(page);
      expect(await onService()).toEqual({ stack_b: 9500 });
    });

    it("a merge, reached as the pages' clock runs ahead of the service's, keeps another window's later move and deletion", async () => {
      await browser.context.addInitScript(() => {
        const ahead = 10 * 60_000;
        const ServiceDate = Date;
        globalThis.Date = class extends ServiceDate {
          constructor(...args: []) {
            if (args.length) super(...args);
            else super(ServiceDate.now() + ahead);
          }
          static now = () => ServiceDate.now() + ahead;
        } as DateConstructor;
      });
      await reloadAndShow();
      await waitForSyncState(page, "idle");
      await addStack(page, mapId, "stack_c", 500);
      await runPass(page);
      const second = await browser.context.newPage();
      await openMapPage(second, inject("devUrl"), mapId);
      await waitForSyncState(second, "idle");
      await moveStack(second, mapId, "stack_b", 7000);
      await deleteStack(second, mapId, "stack_c");
      await runPass(second);
      expect(await onService()).toEqual({ stack_a: 20, stack_b: 7000 });

      await moveStack(page, mapId, "stack_a", 8500);
      const seq = proxy.seen.at(-1)!.seq;
      await runPass(page);
      // This window posted its whole map: the service reconciles the two copies.
      expect(proxy.seen.filter((r) => r.seq > seq && isSave(r)).map((r) => Array.isArray((r.body as { stacks: unknown }).stacks))).toEqual([true]);
      expect(await onService()).toEqual({ stack_a: 8500, stack_b: 7000 });
    });

    it("a later load does not take the page's opening read once another window saved", async () => {
      // Reopened with a local copy: the opening pass compares and loads nothing.
      await reloadAndShow();
      await waitForSyncState(page, "idle");
      const second = await browser.context.newPage();
      await openMapPage(second, inject("devUrl"), mapId);
      await moveStack(second, mapId, "stack_a", 9500);
      await runPass(second);
      expect(await onService()).toEqual({ stack_a: 9500, stack_b: 200 });
      // A pass the page starts as it turns hidden: its cached opening read is still there.
      const seq = proxy.seen.at(-1)!.seq;
      const stamps = proxy.next("request", (r) => r.path.endsWith("/lastSyncAndLastInteraction"), seq);
      const hidden = await startPassByHiding(page);
      await stamps;
      await waitForSyncState(page, "idle");
      expect(await pagePositions(page, mapId)).toEqual({ stack_a: 9500, stack_b: 200 });
      await hidden.shown();
    });
  });

  /** Changes stack_a's height field and runs a pass until it is saved. */
  async function withMove(target: Page, y: number) {
    await withPageModule(target, "/src/stores/mapStore.ts", (store: typeof import("../src/stores/mapStore"), arg: { mapId: string; y: number }) => {
      const s = store.getMapContent(arg.mapId)!.stacks.find((entry) => entry.stackId === "stack_a")!;
      s.position = { x: s.position.x, y: arg.y };
    }, { mapId, y });
    const answered = proxy.next("answered", isSave);
    await startPass(target);
    await answered;
  }

});
