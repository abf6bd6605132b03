import { randomBytes } from "node:crypto";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import axios from "axios";
import type { Page } from "playwright-core";
import { afterAll, afterEach, beforeAll, describe, expect, inject, it } from "vitest";
import { startLocalService, type LocalService } from "./harness/servers";
import { openServiceMap, type ServiceMap } from "./support/serviceMap";
import type { TestAccount } from "./support/session";

// One service answers both the web service's routes and the flags, with a fresh client key.
const key = randomBytes(16).toString("hex");
let folder: string;
let service: LocalService;
let opened: ServiceMap | undefined;

beforeAll(async () => {
  folder = mkdtempSync(join(tmpdir(), "tessil-command-e2e-"));
  writeFileSync(join(folder, "on.json"), JSON.stringify({ CommandInput: true }));
  service = await startLocalService([inject("appUrl")], ["--flag-client-key", key, "--flags", join(folder, "on.json")]);
});
afterAll(async () => {
  await service?.stop();
  rmSync(folder, { recursive: true, force: true });
});
afterEach(async () => {
  await opened?.browser.close();
  opened = undefined;
});

const OPEN_AT = { x: 700, y: 500 };
const TOP_MAPS = ["Alpha (draft)", "beta.*map", "Gamma"];

/**
 * A signed-in user's empty map, with top-level maps and one folder holding a map, opened
 * with the flag client reading the service's flags.
 */
async function start(): Promise<{ page: Page; ids: Record<string, string> }> {
  const ids: Record<string, string> = {};
  const addMaps = async (_page: Page, account: TestAccount) => {
    const headers = { Authorization: `Bearer ${account.tokens.access.token}` };
    for (const name of [...TOP_MAPS, "Inside"]) {
      const created = await axios.post(`${service.url}/api/map`, { name, stacks: [], areas: [], previews: [], connections: [] }, { headers });
      ids[name] = created.data.data.mapId;
    }
    const made = await axios.post(`${service.url}/api/folder`, { name: "Folder" }, { headers });
    await axios.post(`${service.url}/api/folder/${made.data.data.folderId}/move`, { mapIds: [ids.Inside] }, { headers });
  };
  let flagsRead: Promise<unknown> = Promise.resolve();
  opened = await openServiceMap({
    appUrl: inject("appUrl"),
    serviceUrl: service.url,
    map: { name: "Board", stacks: [], areas: [], previews: [], connections: [] },
    shown: "#canvas-wrapper",
    viewport: { width: 1400, height: 1000 },
    services: { flags: service.url, flagsClientKey: key },
    beforeOpen: async (page, account) => {
      await addMaps(page, account);
      flagsRead = page.waitForResponse((response) => response.url().includes("/api/frontend") && response.status() === 200);
    },
  });
  ids.Board = opened.mapId;
  await flagsRead;
  return { page: opened.page, ids };
}

async function openBox(page: Page, at = OPEN_AT) {
  await page.keyboard.down("Control");
  await page.mouse.click(at.x, at.y);
  await page.keyboard.up("Control");
  await page.getByTestId("command-input").waitFor();
}

const field = (page: Page) => page.getByTestId("command-input").getByRole("textbox");
const rows = (page: Page) => page.getByTestId("command-input").getByRole("option").allTextContents();
const highlighted = (page: Page) => page.getByTestId("command-input").locator("[role=option][aria-selected=true]").allTextContents();

/** The previews drawn: their address, title, and window box in window px (the new map's viewport is the identity). */
const previews = (page: Page) =>
  page.evaluate(() =>
    [...document.querySelectorAll<HTMLElement>(".preview-display")].map((display) => {
      const window = display.closest<HTMLElement>("[data-resizable]")!.getBoundingClientRect();
      return {
        data: display.querySelector("object")?.getAttribute("data") ?? null,
        title: display.querySelector("[data-testid=preview-title]")!.textContent,
        topLeft: { x: Math.round(window.x), y: Math.round(window.y) },
        size: { width: Math.round(window.width), height: Math.round(window.height) },
        border: getComputedStyle(display.closest<HTMLElement>("#mainBorder")!).borderTopWidth,
      };
    }),
  );

describe("the command input", () => {
  it("opens at a Ctrl-click on empty canvas and makes a web preview there from /pw and an address", async () => {
    const { page } = await start();
    await openBox(page);
    const box = (await page.getByTestId("command-input").boundingBox())!;
    expect(Math.round(box.width)).toBe(260);
    expect(box.x).toBeGreaterThan(OPEN_AT.x);
    expect(await rows(page)).toEqual(["Preview Map/pm", "Preview Website/pw", "Preview Youtube Video/yt"]);
    expect(await field(page).getAttribute("placeholder")).toBe("Search...");
    expect(await field(page).getAttribute("autocomplete")).toBe("off");
    expect(await field(page).evaluate((input) => input === document.activeElement)).toBe(true);
    // A click inside the box stays there.
    await page.mouse.click(box.x + 5, box.y + 5);
    expect(await page.getByTestId("command-input").isVisible()).toBe(true);

    await field(page).pressSequentially("/pw tessil.test/docs");
    await page.keyboard.press("Enter");
    await page.getByTestId("command-input").waitFor({ state: "detached" });
    expect(await previews(page)).toEqual([
      { data: "https://tessil.test/docs", title: "https://tessil.test/docs", topLeft: { x: 443, y: 340 }, size: { width: 514, height: 321 }, border: "0px" },
    ]);
    await page.mouse.click(300, 800);
    await page.keyboard.press("Control+z");
    await page.waitForTimeout(200);
    expect(await previews(page)).toHaveLength(1);

    // With something selected a Ctrl-click opens nothing.
    const header = (await page.locator(".preview-header").boundingBox())!;
    await page.mouse.click(header.x + 100, header.y + 25);
    await page.keyboard.down("Control");
    await page.mouse.click(300, 800);
    await page.keyboard.up("Control");
    await page.waitForTimeout(200);
    expect(await page.getByTestId("command-input").count()).toBe(0);
  });

  it("/yt makes a YouTube embed preview; /pw without a blank, /pv, /ppdf and Caps Lock make nothing; Escape closes", async () => {
    const { page } = await start();
    for (const typed of ["/pw", "/pv tessil.test", "/ppdf tessil.test/a.pdf"]) {
      await openBox(page);
      await field(page).pressSequentially(typed);
      await page.keyboard.press("Enter");
      expect(await page.getByTestId("command-input").isVisible()).toBe(true);
      await page.keyboard.press("Escape");
      await page.getByTestId("command-input").waitFor({ state: "detached" });
    }
    await openBox(page);
    await field(page).pressSequentially("/pw tessil.test");
    // Enter with Caps Lock on warns and creates nothing.
    await field(page).evaluate((input) => input.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true, modifierCapsLock: true } as KeyboardEventInit)));
    await page.getByText("Please turn off caps lock").waitFor();
    expect(await previews(page)).toEqual([]);
    await field(page).fill("");
    await field(page).pressSequentially("/yt https://www.youtube.com/watch?v=QeR7_x9");
    await page.keyboard.press("Enter");
    await page.getByTestId("command-input").waitFor({ state: "detached" });
    expect((await previews(page)).map((p) => [p.data, p.title])).toEqual([["https://www.youtube.com/embed/QeR7_x9", "https://www.youtube.com/embed/QeR7_x9"]]);
    expect(opened!.browser.offLoopbackRequests.every((url) => url.startsWith("https://www.youtube.com/embed/QeR7_x9"))).toBe(true);
  });

  it("/pm lists the top-level maps, narrows by name, walks with the arrows and embeds the chosen map without the bridge", async () => {
    const { page, ids } = await start();
    await openBox(page);
    await field(page).pressSequentially("/p");
    await field(page).press("m");
    expect(await page.getByTestId("command-hint").innerText()).toBe("Enter map name");
    const hint = await page.getByTestId("command-hint").evaluate((e) => [getComputedStyle(e).color, getComputedStyle(e).fontWeight, getComputedStyle(e).width]);
    expect(hint).toEqual(["rgb(117, 114, 121)", "600", "150px"]);
    await field(page).press(" ");
    const maps = async () => (await rows(page)).filter((row) => !row.includes("/"));
    expect((await maps()).sort()).toEqual(["Alpha (draft)", "Board", "Gamma", "beta.*map"]);
    await field(page).pressSequentially("A");
    expect(await maps()).toEqual(expect.arrayContaining(["Alpha (draft)", "beta.*map", "Gamma", "Board"]));
    await field(page).pressSequentially(".*");
    expect(await maps()).toEqual(["beta.*map"]);
    await field(page).press("Backspace");
    expect(await maps()).toEqual(["Alpha (draft)", "beta.*map", "Gamma", "Board"].filter((name) => name.toLowerCase().includes("a.")));
    await field(page).fill("/pm g");
    await field(page).press("Backspace");
    expect(await maps()).toEqual([]);
    await field(page).pressSequentially("G");
    expect(await maps()).toEqual(["Gamma"]);
    await field(page).fill("/pm A");
    await field(page).pressSequentially("l");
    const listed = await maps();
    expect(listed).toEqual(["Alpha (draft)"]);

    await field(page).fill("/pm ");
    await field(page).pressSequentially("a");
    const order = await maps();
    expect(order).toHaveLength(4);
    await field(page).press("ArrowDown");
    expect(await field(page).evaluate((input) => input === document.activeElement)).toBe(false);
    expect((await highlighted(page)).filter((row) => !row.includes("/"))).toEqual([order[1]]);
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowDown");
    expect((await highlighted(page)).filter((row) => !row.includes("/"))).toEqual([order[(3 % order.length)]]);
    await page.keyboard.press("ArrowUp");
    await page.keyboard.press("Enter");
    await page.getByTestId("command-input").waitFor({ state: "detached" });
    const chosen = order[2 % order.length]!;
    const origin = new URL(page.url()).origin;
    expect((await previews(page)).map((p) => [p.data, p.title])).toEqual([[`${origin}/map/${ids[chosen]}?inpreview=true`, chosen]]);
    await expect.poll(() => page.frames().some((f) => f.url().includes("inpreview=true")), { timeout: 15_000 }).toBe(true);
    const embedded = page.frames().find((f) => f.url().includes("inpreview=true"))!;
    await embedded.waitForLoadState();
    expect(await embedded.evaluate(() => "__TESSIL_INTERNALS__" in window)).toBe(false);
  });

  it("command rows: a click inserts the command, Enter outside the field inserts the highlighted one; the list filters as typed", async () => {
    const { page } = await start();
    await openBox(page);
    await page.getByTestId("command-input").getByRole("option").nth(2).click();
    expect(await field(page).inputValue()).toBe("/yt ");
    expect(await field(page).evaluate((input) => input === document.activeElement)).toBe(true);
    await field(page).fill("");
    await field(page).pressSequentially("/p");
    await field(page).press("w");
    expect(await page.getByTestId("command-hint").innerText()).toBe("Enter web address");
    await field(page).fill("video");
    expect(await rows(page)).toEqual(["Preview Youtube Video/yt", "Preview Video/pv"]);
    await field(page).fill("Preview");
    expect(await rows(page)).toEqual([]);
    await field(page).fill("/p");
    expect(await rows(page)).toEqual(["Preview Map/pm", "Preview Video/pv", "Preview PDF/ppdf", "Preview Website/pw"]);
    await field(page).press("ArrowDown");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowDown");
    expect(await highlighted(page)).toEqual(["Preview Map/pm"]);
    // Up from the first row goes back to the field.
    await page.keyboard.press("ArrowUp");
    expect(await field(page).evaluate((input) => input === document.activeElement)).toBe(true);
    await field(page).press("ArrowDown");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowDown");
    expect(await highlighted(page)).toEqual(["Preview Website/pw"]);
    await page.keyboard.press("Enter");
    expect(await field(page).inputValue()).toBe("/pw ");
    expect(await field(page).evaluate((input) => input === document.activeElement)).toBe(true);
    await field(page).press("ArrowDown");
    await page.keyboard.press("Escape");
    await page.getByTestId("command-input").waitFor({ state: "detached" });
    expect(await previews(page)).toEqual([]);
  });
});

describe("the command input with the flag off", () => {
  it("shows nothing at a Ctrl-click", async () => {
    writeFileSync(join(folder, "off.json"), JSON.stringify({ CommandInput: false }));
    const off = await startLocalService([inject("appUrl")], ["--flag-client-key", key, "--flags", join(folder, "off.json")]);
    try {
      let flagsRead: Promise<unknown> = Promise.resolve();
      opened = await openServiceMap({
        appUrl: inject("appUrl"),
        serviceUrl: off.url,
        map: { name: "Board", stacks: [], areas: [], previews: [], connections: [] },
        shown: "#canvas-wrapper",
        services: { flags: off.url, flagsClientKey: key },
        beforeOpen: (page) => (flagsRead = page.waitForResponse((response) => response.url().includes("/api/frontend") && response.status() === 200)),
      });
      const { page } = opened;
      await flagsRead;
      await page.keyboard.down("Control");
      await page.mouse.click(600, 400);
      await page.keyboard.up("Control");
      await page.waitForTimeout(300);
      expect(await page.getByTestId("command-input").count()).toBe(0);
    } finally {
      await opened?.browser.close();
      opened = undefined;
      await off.stop();
    }
  });
});
