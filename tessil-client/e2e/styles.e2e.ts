import axios from "axios";
import type { Page } from "playwright-core";
import { afterEach, describe, expect, inject, it } from "vitest";
import type { Browser } from "./harness/browser";
import { withPageModule } from "./harness/modules";
import { placeholderNote, placeholderStack } from "./support/canvasPage";
import { openServiceMap } from "./support/serviceMap";
import type { TestAccount } from "./support/session";

type MapStore = typeof import("../src/stores/mapStore");
type ThemeStore = typeof import("../src/stores/themeStore");
type QueryClientModule = typeof import("../src/api/queryClient");
type Router = typeof import("../src/app/router");

const MAP = {
  name: "Styles",
  stacks: [placeholderStack("stack_a", 60, 60, [placeholderNote("item_a1"), placeholderNote("item_a2")]), placeholderStack("stack_b", 500, 60, [placeholderNote("item_b1")])],
  areas: [],
  previews: [],
  connections: [],
};

let browser: Browser | undefined;
afterEach(async () => {
  await browser?.close();
  browser = undefined;
});

const authorised = (account: TestAccount) => ({ headers: { Authorization: `Bearer ${account.tokens.access.token}` } });

/** A user's map opened signed in; `prepare` runs on the service first with the new account. */
async function openMap(prepare?: (account: TestAccount) => Promise<void>, beforeOpen?: (page: Page) => void) {
  const opened = await openServiceMap({
    appUrl: inject("devUrl"),
    serviceUrl: inject("serviceUrl"),
    map: MAP,
    shown: "#item_b1",
    viewport: { width: 1200, height: 800 },
    beforeOpen,
  });
  browser = opened.browser;
  if (prepare) {
    await prepare(opened.account);
    // The list is read once per page: read the new one by reloading.
    await opened.page.reload();
    await opened.page.locator("#item_b1").waitFor();
    await opened.page.waitForFunction(() => !document.querySelector("[data-testid=syncing-modal]"));
  }
  return opened;
}

/** The styles of the map's notes by identifier, as the store holds them. */
const noteStyles = (page: Page, mapId: string) =>
  withPageModule(
    page,
    "/src/stores/mapStore.ts",
    (store: MapStore, id: string) =>
      Object.fromEntries(store.currentMapContentStore[id]!.value.stacks.flatMap((stack) => stack.items.map((item) => [item.itemId, JSON.parse(JSON.stringify(item.style ?? {}))]))),
    mapId,
  ) as Promise<Record<string, Record<string, unknown>>>;

async function click(page: Page, id: string, modifiers: ("Shift" | "Control")[] = []) {
  const box = (await page.locator(`#${id}`).boundingBox())!;
  for (const key of modifiers) await page.keyboard.down(key);
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  for (const key of modifiers) await page.keyboard.up(key);
}

describe("style keys on a map page", () => {
  it("a user style shortcut on mod+alt+KeyA styles the selected stack's notes instead of Task, and is silent in a text input", async () => {
    const { page, mapId } = await openMap(async (account) => {
      const preset = { name: "Red fill", shortcut: "mod+alt+KeyA", alternativeShortcut: "", styleObject: '{"fillColor":"#ff0000","override":false}', isActive: true };
      await axios.put(`${inject("serviceUrl")}/api/user/globalStyle/shortcuts`, { shortcuts: [preset] }, authorised(account));
    });
    await click(page, "item_a1");
    await click(page, "item_a2", ["Shift"]);
    await page.keyboard.press("Control+Alt+KeyA");
    const styled = await noteStyles(page, mapId);

    await page.evaluate(() => document.getElementById("tessil")!.insertAdjacentHTML("beforeend", '<input id="field" />'));
    await click(page, "item_b1");
    await page.focus("#field");
    await page.keyboard.press("Control+Alt+KeyA");
    await page.keyboard.press("Tab");
    const afterInput = await noteStyles(page, mapId);

    const picked = (styles: Record<string, Record<string, unknown>>) =>
      Object.fromEntries(Object.entries(styles).map(([id, style]) => [id, [style.fillColor ?? null, style.isTask ?? null, style.indentation ?? null]]));
    expect([picked(styled), picked(afterInput)]).toEqual([
      { item_a1: ["#ff0000", null, null], item_a2: ["#ff0000", null, null], item_b1: [null, null, null] },
      { item_a1: ["#ff0000", null, null], item_a2: ["#ff0000", null, null], item_b1: [null, null, null] },
    ]);
  });

  it("Tab indents the selected notes without moving the focus; undo takes it back and clears the selection", async () => {
    const { page, mapId } = await openMap();
    await click(page, "item_a1");
    await click(page, "item_a2", ["Shift"]);
    const focused = () => page.evaluate(() => document.activeElement?.tagName ?? null);
    const before = await focused();
    await page.keyboard.press("Tab");
    await page.keyboard.press("Tab");
    const indented = await noteStyles(page, mapId);
    const focusAfter = await focused();
    await page.keyboard.press("Control+KeyZ");
    const undone = await noteStyles(page, mapId);
    const selected = await withPageModule(page, "/src/stores/selectionStore.ts", (s: typeof import("../src/stores/selectionStore")) => s.selectedContentsStore.getLength());
    expect([indented.item_a1!.indentation, indented.item_a2!.indentation, indented.item_b1!.indentation, focusAfter, undone.item_a1!.indentation, selected]).toEqual([
      "_2",
      "_2",
      undefined,
      before,
      "_1",
      0,
    ]);
  });
});

describe("the map theme", () => {
  it("a theme change reaches the canvas once the map's copy is read again", async () => {
    const { page, mapId, account } = await openMap();
    const background = () => page.evaluate(() => getComputedStyle(document.getElementById("canvas-wrapper")!).backgroundColor);
    const initial = await background();
    const service = inject("serviceUrl");
    const [theme] = (await axios.get(`${service}/api/user/globalStyle`, authorised(account))).data.data.theme;
    await axios.put(`${service}/api/user/theme/${theme.id}`, { theme: { canvasBackground: "#224466", fontSize: "20px" } }, authorised(account));
    const unchanged = await background();
    await withPageModule(page, "/src/api/queryClient.ts", (m: QueryClientModule, id: string) => m.QUERYCLIENT.invalidateQueries({ queryKey: ["MapFromBackend", id] }), mapId);
    await page.waitForFunction(() => getComputedStyle(document.getElementById("canvas-wrapper")!).backgroundColor === "rgb(34, 68, 102)");
    const fontSize = await withPageModule(page, "/src/stores/themeStore.ts", (m: ThemeStore) => m.themeStore.fontSize);
    expect([initial, unchanged, fontSize]).toEqual(["rgb(30, 29, 29)", "rgb(30, 29, 29)", "20"]);
  });

  it("opening a map page and moving to another reads the user's styles once", async () => {
    const reads: string[] = [];
    const { page, account } = await openMap(undefined, (p) =>
      p.on("request", (request) => {
        if (request.url().includes("/api/user/globalStyle")) reads.push(request.url());
      }),
    );
    const created = await axios.post(`${inject("serviceUrl")}/api/map`, { ...MAP, name: "Second" }, authorised(account));
    await withPageModule(page, "/src/app/router.ts", (m: Router, id: string) => m.ROUTES.navigate(`/map/${id}`), created.data.data.mapId as string);
    await page.waitForURL(`**/map/${created.data.data.mapId}`);
    await page.locator("#item_b1").waitFor();
    await page.waitForFunction(() => !document.querySelector("[data-testid=syncing-modal]"));
    expect(reads).toHaveLength(1);
  });
});
