import type { Page, Request } from "playwright-core";
import { afterEach, describe, expect, inject, it } from "vitest";
import type { Browser } from "./harness/browser";
import { placeholderNote, placeholderStack } from "./support/canvasPage";
import { openServiceMap } from "./support/serviceMap";

const MAP = {
  name: "Shortcuts",
  stacks: [placeholderStack("stack_a", 40, 40, [placeholderNote("item_a1"), placeholderNote("item_a2")])],
  areas: [],
  previews: [],
  connections: [],
};

/** The theme's red (red-500). */
const RED = "oklch(0.637 0.237 25.331)";

let browser: Browser | undefined;
afterEach(async () => browser?.close());

/** A new user's map in the built app, its page clock paused; the requests to the shortcut copy are recorded. */
async function openMap(): Promise<{ page: Page; writes: Request[] }> {
  const opened = await openServiceMap({ appUrl: inject("appUrl"), serviceUrl: inject("serviceUrl"), map: MAP, shown: "#item_a2", viewport: { width: 1400, height: 900 } });
  browser = opened.browser;
  const { page } = opened;
  const writes: Request[] = [];
  page.on("request", (request) => {
    if (request.url().includes("/api/shortcuts/config") && request.method() !== "GET") writes.push(request);
  });
  await page.clock.install();
  await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 1000);
  return { page, writes };
}

const overview = (page: Page) => page.getByTestId("shortcut-overview");
const toasts = (page: Page) => page.locator("[data-sonner-toast]").allTextContents();
const rowOf = (page: Page, name: string) => overview(page).getByTestId("shortcut-row").filter({ has: page.getByTestId("shortcut-name").getByText(name, { exact: true }) });
const changes = async (page: Page) => {
  const badge = overview(page).getByTestId("shortcut-changes");
  return (await badge.count()) ? Number(await badge.textContent()) : 0;
};
const storedConfig = (page: Page) =>
  page.evaluate(() => (window.__TESSIL_BROWSER_HOST__!.storage.get("shortcuts/shortcut_configuration") as { config: Record<string, Record<string, { shortcut: string; alternativeShortcut: string | null }>> }).config);
const stores = (page: Page) => page.evaluate(() => window.__TESSIL_BROWSER_HOST__!.calls.filter((call) => call.cmd === "storage_set").length);

async function openOverview(page: Page) {
  await page.keyboard.press("Control+Shift+KeyG");
  await overview(page).waitFor();
}

async function openSection(page: Page, title: string) {
  await overview(page).getByText(title, { exact: true }).click();
}

/** Presses keys in the open recorder of `name`'s cell (0 main, 1 alternative) and lets the recorder report. */
async function record(page: Page, name: string, keys: string[], cell = 0) {
  await rowOf(page, name).getByRole("button", { name: "Record shortcut" }).nth(cell).click();
  for (const key of keys) await page.keyboard.down(key);
  for (const key of [...keys].reverse()) await page.keyboard.up(key);
  await page.clock.runFor(500);
}

const caps = (page: Page, name: string) =>
  rowOf(page, name).getByTestId("key-caps").evaluateAll((cells) => cells.map((cell) => [...cell.querySelectorAll("kbd")].map((cap) => cap.textContent).join(" ")));

describe("the shortcut overview in Chromium", () => {
  it("shows the configuration by section, searches it, and keeps typed keys from the page", async () => {
    const { page } = await openMap();
    await page.locator("#item_a1").click();
    await openOverview(page);
    const frame = await page.evaluate(() => ({
      darkening: document.querySelector<HTMLElement>("[data-testid=overlay-backdrop]")!.style.backgroundColor,
      width: document.querySelector<HTMLElement>("[data-testid=overlay-panel]")!.style.width,
      focus: (document.activeElement as HTMLInputElement).placeholder,
    }));
    expect(frame).toEqual({ darkening: "rgba(0, 0, 0, 0.95)", width: "65%", focus: "Search shortcuts..." });

    await page.keyboard.type("x");
    await page.keyboard.press("Backspace");
    await page.keyboard.press("Backspace");
    expect(await page.locator("[aria-selected=true]").evaluateAll((notes) => notes.map((note) => note.id))).toEqual(["item_a1"]);

    const view = await overview(page).evaluate((root) => ({
      conflicts: [root.querySelector("[data-testid=shortcut-conflicts]")?.textContent, getComputedStyle(root.querySelector("[data-testid=shortcut-conflicts]")!).color],
      buttons: [...root.querySelectorAll("button")].map((button) => button.textContent),
      headers: [...root.querySelectorAll("th")].map((header) => header.textContent),
      sections: [...root.querySelectorAll("[data-testid=shortcut-section]")].map((section) => section.textContent),
      rows: root.querySelectorAll("[data-testid=shortcut-row]").length,
    }));
    expect(view).toEqual({
      conflicts: ["⚠️ 1 conflict(s)", RED],
      buttons: ["Reset to Defaults"],
      headers: ["Function", "Shortcut", "Alternative Shortcut"],
      sections: [
        "Global ShortcutsThese are shortcuts that can be used from outside the app",
        "General ShortcutsThese are shortcuts that can be used both on the dashboard layout and the map view",
        "Map ShortcutsThese are shortcuts are specific to just the map view for an open map",
        "Style ShortcutsThese are shortcuts are specific to styling items on a map",
      ],
      rows: 0,
    });
    expect(await overview(page).getByRole("button", { name: "Reset to Defaults" }).getAttribute("class")).toContain("destructive");

    // Searching opens the sections that hold a match; clearing closes them all.
    await overview(page).getByPlaceholder("Search shortcuts...").fill("NOTE");
    const found = await overview(page).evaluate((root) => [...root.querySelectorAll("[data-testid=shortcut-section], [data-testid=shortcut-row]")].map((row) => row.getAttribute("data-testid") === "shortcut-section" ? row.firstElementChild!.firstElementChild!.textContent : "row"));
    expect(found).toEqual(["Global Shortcuts", "row", "Map Shortcuts", "row", "row", "row", "row", "row"]);
    await overview(page).getByPlaceholder("Search shortcuts...").fill("");
    expect(await overview(page).getByTestId("shortcut-section").count()).toBe(4);
    expect(await overview(page).getByTestId("shortcut-row").count()).toBe(0);

    // Rows: conflicts marked, explanations, key caps, and no recorder where keys may not change.
    await openSection(page, "Global Shortcuts");
    await openSection(page, "General Shortcuts");
    await openSection(page, "Map Shortcuts");
    await openSection(page, "Style Shortcuts");
    await openSection(page, "Style Shortcuts");
    const marked = await overview(page).locator("[data-conflict] [data-testid=shortcut-name]").allTextContents();
    expect(marked).toEqual(["Focus Last Map", "Open ActionBar Sequence Picker"]);
    await rowOf(page, "Cut").getByRole("button", { name: "Explanation" }).click();
    expect(await overview(page).getByTestId("shortcut-explanation").textContent()).toBe("Cut a selected item and save to the clipboard for pasting elsewhere.");
    expect(await caps(page, "Focus Last Map")).toEqual(["Ctrlmod alt shift S", "Blank"]);
    expect(await caps(page, "New Map Modal")).toEqual(["Ctrlmod shift N", "Ctrlmod shift K"]);
    const recorders = async (name: string) => rowOf(page, name).getByRole("button", { name: "Record shortcut" }).count();
    expect([await recorders("Cut"), await recorders("New Map Modal"), await recorders("Wrap Text")]).toEqual([0, 0, 2]);
    expect(await overview(page).getByTestId("shortcut-section").count()).toBe(4);
  });

  it("a recorded combination is checked, counted, saved and takes effect", async () => {
    const { page, writes } = await openMap();
    await openOverview(page);
    await openSection(page, "General Shortcuts");
    await openSection(page, "Map Shortcuts");

    // Refused: the key before its modifier, a taken combination; unchanged: the current keys.
    await record(page, "Shortcut overview modal", ["KeyQ", "Control"]);
    await record(page, "Shortcut overview modal", ["Control", "KeyX"]);
    await record(page, "Shortcut overview modal", ["Control", "Shift", "KeyG"]);
    expect((await toasts(page)).sort()).toEqual(["Invalid shortcut format: KeyQ+mod", "Shortcut combination already taken!"]);
    expect([await caps(page, "Shortcut overview modal"), await changes(page)]).toEqual([["Ctrlmod shift G", "Blank"], 0]);

    // The recorder reports half a second after the last key.
    await rowOf(page, "Shortcut overview modal").getByRole("button", { name: "Record shortcut" }).first().click();
    const recorder = overview(page).getByPlaceholder("press shortcut...");
    expect(await recorder.evaluate((field) => field.getBoundingClientRect().width)).toBe(170);
    await page.keyboard.down("Control");
    await page.keyboard.down("Alt");
    await page.keyboard.press("KeyJ");
    await page.keyboard.up("Alt");
    await page.keyboard.up("Control");
    await page.clock.runFor(499);
    expect(await recorder.inputValue()).toBe("mod+alt+KeyJ");
    await page.clock.runFor(1);
    await recorder.waitFor({ state: "detached" });
    expect([await caps(page, "Shortcut overview modal"), await changes(page)]).toEqual([["Ctrlmod alt J", "Blank"], 1]);

    // Kept locally 2000 ms after the change.
    const storesBefore = await stores(page);
    await page.clock.runFor(1999);
    expect(await stores(page)).toBe(storesBefore);
    await page.clock.runFor(1);
    await expect.poll(() => stores(page)).toBe(storesBefore + 1);
    expect((await storedConfig(page)).general!["Shortcut overview modal"]!.shortcut).toBe("mod+alt+KeyJ");

    // With a conflict nothing is sent.
    await overview(page).getByRole("button", { name: /Save Changes/ }).click();
    // The toast area shows a new toast on its next timer turn.
    await page.clock.runFor(1);
    await expect.poll(() => toasts(page)).toContain("Please resolve conflicts before saving.");
    expect(writes).toEqual([]);

    await record(page, "Open ActionBar Sequence Picker", ["Control", "Alt", "KeyL"]);
    expect([await overview(page).getByTestId("shortcut-conflicts").count(), await changes(page)]).toEqual([0, 2]);
    await page.clock.resume();
    const sent = page.waitForResponse((answer) => answer.url().endsWith("/api/shortcuts/config") && answer.request().method() === "PUT");
    await overview(page).getByRole("button", { name: /Save Changes/ }).click();
    const body = (await sent).request().postDataJSON() as { configuration: Record<string, Record<string, { shortcut: string }>> };
    expect(Object.keys(body)).toEqual(["configuration"]);
    expect(Object.keys(body.configuration)).toEqual(["global", "general", "map", "style"]);
    expect(body.configuration.map!["Open ActionBar Sequence Picker"]!.shortcut).toBe("mod+alt+KeyL");
    await expect.poll(() => toasts(page)).toContain("Shortcuts updated successfully");
    await expect.poll(() => changes(page)).toBe(0);

    // Closing asks nothing now; the new keys open the overview and the old ones do not.
    await page.keyboard.press("Escape");
    await overview(page).waitFor({ state: "detached" });
    await page.locator("#item_a1").click();
    await page.keyboard.press("Control+Shift+KeyG");
    expect(await overview(page).count()).toBe(0);
    await page.keyboard.press("Control+Alt+KeyJ");
    await overview(page).waitFor();
  });

  it("closing with changes asks, and confirming puts the starting keys back", async () => {
    const { page } = await openMap();
    await openOverview(page);
    await openSection(page, "Global Shortcuts");
    await record(page, "Focus Last Map", ["Control", "Alt", "KeyY"], 1);
    await record(page, "Open Current Tasks", ["Control", "Alt", "KeyU"]);
    expect(await changes(page)).toBe(2);

    await page.keyboard.press("Escape");
    const dialog = page.getByTestId("action-confirmation");
    const asked = await dialog.evaluate((root) => [...root.querySelectorAll("h2, p, button")].map((element) => element.textContent));
    expect(asked).toEqual(["Unsaved Changes", "You have unsaved changes. Are you sure you want to close?", "Close Modal", "Cancel"]);
    expect(await dialog.getByRole("button", { name: "Close Modal" }).getAttribute("class")).toContain("destructive");
    await dialog.getByRole("button", { name: "Cancel" }).click();
    expect([await overview(page).count(), await changes(page)]).toEqual([1, 2]);

    await page.keyboard.press("Escape");
    await dialog.getByRole("button", { name: "Close Modal" }).click();
    await overview(page).waitFor({ state: "detached" });
    await page.clock.runFor(2000);
    await expect.poll(async () => {
      const global = (await storedConfig(page)).global!;
      return [global["Focus Last Map"]!.alternativeShortcut, global["Open Current Tasks"]!.shortcut];
    }).toEqual([null, "mod+alt+shift+KeyT"]);
  });

  it("a failed save puts the keys back; offline the save stays local and the count stays", async () => {
    const { page, writes } = await openMap();
    await openOverview(page);
    await openSection(page, "Map Shortcuts");
    await record(page, "Open ActionBar Sequence Picker", ["Control", "Alt", "KeyL"]);
    await page.clock.resume();
    const save = () => overview(page).getByRole("button", { name: /Save Changes/ }).click();
    const picker = () => caps(page, "Open ActionBar Sequence Picker");

    await browser!.context.setOffline(true);
    await save();
    await expect.poll(async () => (await storedConfig(page)).map!["Open ActionBar Sequence Picker"]!.shortcut).toBe("mod+alt+KeyL");
    expect([writes.length, await changes(page)]).toEqual([0, 1]);
    await browser!.context.setOffline(false);

    // The session check says stop: nothing is sent, and the save fails instead of passing for done.
    const expiry = await page.evaluate(() => localStorage.getItem("accessTokenExpiry"));
    await page.evaluate(() => localStorage.setItem("accessTokenExpiry", JSON.stringify("2000-01-01T00:00:00.000Z")));
    await page.route("**/api/refreshToken*", (route) => route.fulfill({ status: 200, contentType: "application/json", body: '""' }));
    await save();
    await expect.poll(() => toasts(page)).toContain("Failed to update shortcuts");
    expect([writes.length, await changes(page), await picker()]).toEqual([0, 0, ["Ctrlmod alt shift S", "Blank"]]);
    await page.unroute("**/api/refreshToken*");
    await page.evaluate((stored) => localStorage.setItem("accessTokenExpiry", stored!), expiry);

    // An answer of the wrong shape is a failure too.
    await record(page, "Open ActionBar Sequence Picker", ["Control", "Alt", "KeyL"]);
    await page.route("**/api/shortcuts/config", (route) => route.fulfill({ status: 200, contentType: "application/json", body: '{"unexpected":true}' }));
    await save();
    await expect.poll(() => changes(page)).toBe(0);
    expect([writes.length, await picker()]).toEqual([1, ["Ctrlmod alt shift S", "Blank"]]);
  });

  it("reset asks, sends an empty body and brings the defaults back; a failed reset changes nothing", async () => {
    const { page, writes } = await openMap();
    await openOverview(page);
    await openSection(page, "Style Shortcuts");
    await record(page, "Task", ["Control", "Alt", "KeyL"]);
    await page.clock.resume();

    const reset = async () => {
      await overview(page).getByRole("button", { name: "Reset to Defaults" }).click();
      await page.getByTestId("action-confirmation").getByRole("button", { name: "Reset Shortcuts" }).click();
      await page.getByTestId("action-confirmation").waitFor({ state: "detached" });
    };

    await page.route("**/api/shortcuts/config/reset", (route) => route.fulfill({ status: 500, body: "{}" }));
    await reset();
    await expect.poll(() => toasts(page)).toContain("Failed to reset shortcuts");
    expect([await caps(page, "Task"), await changes(page)]).toEqual([["Ctrlmod alt L", "Blank"], 1]);
    await page.unroute("**/api/shortcuts/config/reset");

    const dialogTexts = async () => {
      await overview(page).getByRole("button", { name: "Reset to Defaults" }).click();
      const dialog = page.getByTestId("action-confirmation");
      const texts = await dialog.evaluate((root) => [...root.querySelectorAll("h2, p")].map((element) => element.textContent));
      const confirmClass = await dialog.getByRole("button", { name: "Reset Shortcuts" }).getAttribute("class");
      await dialog.getByRole("button", { name: "Cancel" }).click();
      return [...texts, confirmClass?.includes("destructive")];
    };
    expect(await dialogTexts()).toEqual(["Reset Shortcuts to Defaults", "Are you sure you want to reset all shortcuts to defaults?", false]);

    await reset();
    await expect.poll(() => toasts(page)).toContain("Shortcuts reset to defaults");
    const resetRequest = writes.at(-1)!;
    expect([resetRequest.method(), new URL(resetRequest.url()).pathname, resetRequest.postDataJSON()]).toEqual(["POST", "/api/shortcuts/config/reset", {}]);
    expect([await caps(page, "Task"), await changes(page)]).toEqual([["Ctrlmod alt A", "Blank"], 0]);
    await page.keyboard.press("Escape");
    await overview(page).waitFor({ state: "detached" });
  });
});
