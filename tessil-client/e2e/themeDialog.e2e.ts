import axios from "axios";
import type { Page, Request } from "playwright-core";
import { afterEach, describe, expect, inject, it } from "vitest";
import type { Browser } from "./harness/browser";
import { withPageModule } from "./harness/modules";
import { placeholderNote, placeholderStack } from "./support/canvasPage";
import { openServiceMap } from "./support/serviceMap";
import type { TestAccount } from "./support/session";

type MapStore = typeof import("../src/stores/mapStore");

const STYLED_NOTE = { ...placeholderNote("item_s"), style: { fontSize: 20, textColor: "#ff0000" } };
const MAP = {
  name: "Themes",
  stacks: [placeholderStack("stack_s", 60, 60, [STYLED_NOTE]), placeholderStack("stack_b", 60, 300, [placeholderNote("item_b1")])],
  areas: [],
  previews: [],
  connections: [],
};

const GLOBAL_STYLE = JSON.stringify({ fontSize: 18, textColor: "#ffffff", assignedHotkey: ["x"], indentation: "_2" });

let browser: Browser | undefined;
afterEach(async () => {
  await browser?.close();
  browser = undefined;
});

const authorised = (account: TestAccount) => ({ headers: { Authorization: `Bearer ${account.tokens.access.token}` } });

/** The requests the page sends to the style and theme routes, with their bodies. */
function watchWrites(page: Page) {
  const writes: { method: string; path: string; body: unknown }[] = [];
  page.on("request", (request: Request) => {
    const path = new URL(request.url()).pathname;
    if (request.method() === "GET" || !/\/api\/(user|map)/.test(path)) return;
    writes.push({ method: request.method(), path, body: request.postDataJSON() });
  });
  return writes;
}

/** A new user's map opened with the dialog's shortcut; `prepare` seeds the service first. */
async function openDialog(prepare?: (account: TestAccount, mapId: string) => Promise<void>, viewport = { width: 1280, height: 900 }) {
  const opened = await openServiceMap({ appUrl: inject("devUrl"), serviceUrl: inject("serviceUrl"), map: MAP, shown: "#item_b1", viewport });
  browser = opened.browser;
  const { page } = opened;
  if (prepare) {
    await prepare(opened.account, opened.mapId);
    // The user's styles are read once per page: read the seeded ones by reloading.
    await page.reload();
    await page.locator("#item_b1").waitFor();
    await page.waitForFunction(() => !document.querySelector("[data-testid=syncing-modal]"));
  }
  const writes = watchWrites(page);
  await page.mouse.click(900, 700);
  await page.keyboard.press("Control+Shift+KeyS");
  await page.getByTestId("style-section").waitFor();
  return { ...opened, writes };
}

const seedStyles = async (account: TestAccount, mapId: string) => {
  const service = inject("serviceUrl");
  const global = { name: "Big", shortcut: "mod+alt+KeyY", alternativeShortcut: "", styleObject: GLOBAL_STYLE, isActive: true };
  await axios.put(`${service}/api/user/globalStyle/shortcuts`, { shortcuts: [global, { ...global, name: "Small", shortcut: "mod+alt+KeyU", styleObject: '{"fontSize":10}' }] }, authorised(account));
  const map = { name: "Map red", shortcut: "mod+alt+KeyJ", alternativeShortcut: "", styleObject: '{"fillColor":"#ff0000"}', isActive: true };
  await axios.post(`${service}/api/map/${mapId}/styleShortcut`, { shortcut: map }, authorised(account));
};

const rows = (page: Page) => page.getByTestId("style-row");
const toasts = (page: Page) => page.locator("[data-sonner-toast]").allInnerTexts();

describe("the theme and style dialog", () => {
  it("edits the map's theme: opacity text, the brightness rule, a width that is not a number, and the canvas follows the save", async () => {
    const { page, writes } = await openDialog(undefined, { width: 1280, height: 1300 });
    const fields = page.getByTestId("theme-field");
    const background = fields.nth(0);
    const width = page.getByTestId("theme-input").nth(0);
    const header = await page.getByTestId("theme-choice").innerText();

    await background.getByTestId("opacity-input").fill("50");
    await expect.poll(() => fields.nth(2).getByTestId("color-text").innerText()).toBe("#ffffff");
    const opacityText = await background.getByTestId("color-text").innerText();
    await background.getByTestId("opacity-input").fill("250");
    const capped = await background.getByTestId("opacity-input").inputValue();
    await background.getByTestId("opacity-input").fill("50");
    const save = page.getByRole("button", { name: "Save Changes" });
    // The colour is passed on 300 ms after its last change: the background then differs.
    await save.waitFor();

    await width.fill("abc");
    await save.waitFor();
    const disabledForText = await save.isDisabled();
    await width.fill("300");
    await expect.poll(() => save.isDisabled()).toBe(false);
    // The button pulses: it is never still long enough for an ordinary click's stability wait.
    await save.click({ force: true });
    await expect.poll(() => writes.length).toBe(1);
    await page.waitForFunction(() => getComputedStyle(document.getElementById("canvas-wrapper")!).backgroundColor === "rgba(30, 29, 29, 0.5)");
    await expect.poll(() => save.count()).toBe(0);
    const reloadedWidth = await width.inputValue();

    expect({ header, opacityText, capped, disabledForText, reloadedWidth, writes }).toEqual({
      header: "Active Theme:\nDefault",
      opacityText: "#1E1D1D80",
      capped: "100",
      disabledForText: true,
      reloadedWidth: "300",
      writes: [
        { method: "PUT", path: expect.stringMatching(/^\/api\/user\/theme\//), body: { theme: { canvasBackground: "#1E1D1D80", defaultItemWidth: 300, defaultColor: "#ffffff", fontSize: "16px" } } },
      ],
    });
  });

  it("closes the theme settings in a window 1200 px high, and a field changed back hides Save Changes", async () => {
    const { page } = await openDialog(undefined, { width: 1280, height: 1200 });
    const settings = page.getByTestId("theme-settings");
    const closed = await settings.getAttribute("data-state");
    await settings.getByRole("button", { name: "Expand" }).click();
    const fontSize = page.getByTestId("theme-input").nth(1);
    await fontSize.fill("18px");
    const shownWhileChanged = await page.getByRole("button", { name: "Save Changes" }).count();
    await fontSize.fill("16px");
    const shownWhenBack = await page.getByRole("button", { name: "Save Changes" }).count();
    expect([closed, shownWhileChanged, shownWhenBack]).toEqual(["closed", 1, 0]);
  });

  it("saves a row's edits whole, once per pause, merging the style text and refusing what is not an object", async () => {
    const { page, writes, mapId } = await openDialog(seedStyles);
    const sections = await page.locator("[data-testid^=style-category-]").evaluateAll((boxes) =>
      boxes.map((box) => [box.getAttribute("data-testid"), box.getAttribute("data-state"), box.querySelector("[data-testid=section-count]")?.textContent ?? null]),
    );
    const big = page.getByTestId("style-category-Global").getByTestId("style-row").first();
    await big.getByTestId("style-name").click();
    await page.keyboard.press("End");
    await big.getByTestId("style-name").pressSequentially("ger");
    await expect.poll(() => writes.length).toBe(1);

    await big.getByTestId("show-code").click();
    const editorText = await big.getByTestId("style-editor").inputValue();
    await big.getByTestId("style-editor").fill(editorText.replace("18", "20").replace(/,\s*"textColor": "#ffffff"/, ""));
    await expect.poll(() => writes.length).toBe(2);
    await big.getByTestId("style-editor").fill('["not an object"]');
    await expect.poll(() => toasts(page)).toContainEqual(expect.stringContaining("Error updating style object"));

    await page.getByTestId("style-category-Map").getByRole("button", { name: "Expand" }).click();
    const mapRow = page.getByTestId("style-category-Map").getByTestId("style-row").first();
    await mapRow.getByRole("switch", { name: "Active" }).click();
    await expect.poll(() => writes.length).toBe(3);

    const [nameSave, styleSave, mapSave] = writes;
    const saved = nameSave!.body as { shortcut: { id: string; name: string } };
    expect({ sections, editorText: JSON.parse(editorText), nameSave: saved.shortcut.name, styleSave, mapSave }).toEqual({
      sections: [
        ["style-category-Global", "open", null],
        ["style-category-Map", "closed", "1"],
      ],
      editorText: { fontSize: 18, textColor: "#ffffff" },
      nameSave: "Bigger",
      styleSave: {
        method: "PUT",
        path: `/api/user/globalStyle/shortcuts/${saved.shortcut.id}`,
        body: { shortcut: expect.objectContaining({ name: "Bigger", styleObject: JSON.stringify({ fontSize: 20, textColor: "#ffffff", assignedHotkey: ["x"], indentation: "_2" }) }) },
      },
      mapSave: { method: "PUT", path: expect.stringMatching(new RegExp(`^/api/map/${mapId}/styleShortcut/`)), body: { shortcut: expect.objectContaining({ name: "Map red", isActive: false }) } },
    });
  });

  it("offline, a row's change and the theme save send nothing and fail; back online the next change sends the whole copy", async () => {
    const { page, writes } = await openDialog(seedStyles, { width: 1280, height: 1300 });
    const row = page.getByTestId("style-category-Global").getByTestId("style-row").first();
    await page.context().setOffline(true);
    await row.getByTestId("style-name").fill("Offline name");
    await expect.poll(() => toasts(page)).toContainEqual(expect.stringContaining("Failed to update style shortcut"));
    await page.getByTestId("theme-input").nth(1).fill("20px");
    await page.getByRole("button", { name: "Save Changes" }).click({ force: true });
    await expect.poll(() => toasts(page)).toContainEqual(expect.stringContaining("Failed to update user theme"));
    const sentOffline = writes.length;

    await page.context().setOffline(false);
    await row.getByRole("switch", { name: "Active" }).click();
    await expect.poll(() => writes.length).toBe(1);
    expect([sentOffline, writes[0]!.method, writes[0]!.body]).toEqual([0, "PUT", { shortcut: expect.objectContaining({ name: "Offline name", isActive: false }) }]);
  });

  it("deletes a global row and keeps every other row bound to its own style shortcut", async () => {
    const { page, writes } = await openDialog(seedStyles);
    const big = rows(page).first();
    await big.hover();
    await big.getByTestId("delete-style").click();
    await expect.poll(() => page.getByTestId("style-name").evaluateAll((inputs) => inputs.map((input) => (input as HTMLInputElement).value))).toEqual(["Small"]);
    expect(writes.map((write) => [write.method, write.path, Object.keys(write.body as object)])).toEqual([["DELETE", "/api/user/globalStyle/shortcuts", ["shortcutIds"]]]);
  });

  it("places a sample note in a row's style with the next click on the canvas", async () => {
    const { page, mapId } = await openDialog(seedStyles);
    const big = rows(page).first();
    await big.getByTestId("style-preview").hover();
    const bar = big.getByTestId("preview-bar");
    const label = await bar.innerText();
    await bar.click();
    await page.getByTestId("theme-style-dialog").waitFor({ state: "detached" });
    await page.mouse.move(700, 500);
    await page.mouse.click(700, 500);
    const made = await withPageModule(
      page,
      "/src/stores/mapStore.ts",
      (store: MapStore, id: string) => {
        const stacks = store.currentMapContentStore[id]!.value.stacks;
        const stack = stacks.find((each) => each.stackId !== "stack_s" && each.stackId !== "stack_b");
        const note = stack?.items[0];
        return note && { children: JSON.parse(JSON.stringify(note.content.slateContent![0]!.children)), style: JSON.parse(JSON.stringify(note.style)), newNote: note.newNote };
      },
      mapId,
    );
    expect(label).toBe("Insert to mouse click position");
    expect(made).toEqual({
      children: [{ text: expect.any(String) }, { text: " — " }, { text: expect.any(String), bold: true }],
      // The new note also takes the theme's item width, as every new note does.
      style: { ...JSON.parse(GLOBAL_STYLE), customWidth: 250 },
      newNote: false,
    });
  });
});

describe("the add-style-shortcut form", () => {
  it("builds a global style shortcut from the selected note, validates, and shows it in the dialog", async () => {
    const opened = await openServiceMap({ appUrl: inject("devUrl"), serviceUrl: inject("serviceUrl"), map: MAP, shown: "#item_b1", viewport: { width: 1280, height: 900 } });
    browser = opened.browser;
    const { page } = opened;
    const writes = watchWrites(page);
    const box = (await page.locator("#item_s").boundingBox())!;
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await page.keyboard.press("Control+Alt+Shift+KeyK");
    const form = page.getByTestId("add-style-form");
    await form.waitFor();
    const options = await form.getByTestId("include-options").locator("label").evaluateAll((labels) =>
      labels.map((label) => [label.textContent, label.querySelector("button")!.getAttribute("data-state"), (label.querySelector("button") as HTMLButtonElement).disabled]),
    );
    const submit = form.getByRole("button", { name: "Add style shortcut" });
    const disabledEmpty = await submit.isDisabled();

    await form.getByLabel("Name").fill("Red big");
    await form.getByTestId("add-style-shortcut").getByRole("button", { name: "Record shortcut" }).click();
    await page.keyboard.down("Control");
    await page.keyboard.down("Shift");
    await page.keyboard.press("KeyI");
    await page.keyboard.up("Shift");
    await page.keyboard.up("Control");
    await expect.poll(() => form.innerText()).toContain("Shortcut is already in use");
    await form.getByTestId("add-style-shortcut").getByRole("button", { name: "Record shortcut" }).click();
    await page.keyboard.down("Control");
    await page.keyboard.down("Alt");
    await page.keyboard.press("KeyY");
    await page.keyboard.up("Alt");
    await page.keyboard.up("Control");
    await expect.poll(() => submit.isDisabled()).toBe(false);
    await form.getByLabel("Override Style").click();
    await submit.click();
    await form.waitFor({ state: "detached" });

    await page.keyboard.press("Control+Shift+KeyS");
    await expect.poll(() => page.getByTestId("style-name").evaluateAll((inputs) => inputs.map((input) => (input as HTMLInputElement).value))).toEqual(["Red big"]);
    expect({ options, disabledEmpty, writes }).toEqual({
      options: [
        ["Include Font Size", "checked", false],
        ["Include Text Color", "checked", false],
        ...["Border Style", "Background Color", "Fade", "Task Item", "Extra Note Formatting", "Text Alignment"].map((label) => [`Include ${label}`, "unchecked", true]),
      ],
      disabledEmpty: true,
      writes: [
        {
          method: "PUT",
          path: "/api/user/globalStyle/shortcuts",
          body: { shortcuts: [{ name: "Red big", shortcut: "mod+alt+KeyY", alternativeShortcut: "", styleObject: JSON.stringify({ fontSize: 20, textColor: "#ff0000", override: false }), isActive: true }] },
        },
      ],
    });
  });
});
