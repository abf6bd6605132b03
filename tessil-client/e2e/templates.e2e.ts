import axios from "axios";
import type { Page } from "playwright-core";
import { afterEach, describe, expect, inject, it } from "vitest";
import type { Browser } from "./harness/browser";
import { withPageModule } from "./harness/modules";
import { placeholderNote, placeholderStack } from "./support/canvasPage";
import { openServiceMap, type ServiceMap } from "./support/serviceMap";

const MAP = {
  name: "Templates",
  stacks: [placeholderStack("stack_a", 100, 100, [placeholderNote("item_a"), placeholderNote("item_b")]), placeholderStack("stack_b", 500, 100, [placeholderNote("item_c")])],
  areas: [],
  connections: [],
  previews: [],
};
const PATH = "/api/templateAndSnippet";
const TAKEN = "This command is already in use. Please choose a different one.";

let browser: Browser | undefined;
afterEach(async () => {
  expect(browser?.offLoopbackRequests ?? []).toEqual([]);
  await browser?.close();
  browser = undefined;
});

async function open(appUrl: string, records: object[] = []): Promise<ServiceMap> {
  const opened = await openServiceMap({ appUrl, serviceUrl: inject("serviceUrl"), map: MAP, shown: "#item_a", viewport: { width: 1200, height: 800 } });
  browser = opened.browser;
  if (records.length) {
    const headers = { Authorization: `Bearer ${opened.account.tokens.access.token}` };
    for (const record of records) await axios.post(`${inject("serviceUrl")}${PATH}`, record, { headers });
    // The map page read the (empty) list when it opened; a new page reads it again.
    await opened.page.reload();
    await opened.page.locator("#item_a").waitFor();
  }
  return opened;
}

const snippet = (command: string, text: string) => ({ type: "snippet", command, content: { snippetText: JSON.stringify([{ type: "paragraph", children: [{ text }] }]) } });

/** Each card as the user sees it: command (or the input's value), System label, trash, Save, text. */
const cards = (page: Page) =>
  page.evaluate(() =>
    [...document.querySelectorAll<HTMLElement>("[data-testid=template-item], [data-testid=new-snippet]")].map((card) => {
      const input = card.querySelector<HTMLInputElement>("[data-testid=template-command] input");
      const text = card.querySelector<HTMLElement>("[data-testid=snippet-text], [data-testid=snippet-editor]");
      return [
        input ? `[${input.value}]` : card.querySelector("[data-testid=template-command]")!.textContent,
        card.textContent!.includes("System") ? "System" : card.querySelector("[aria-label=Delete]") ? "trash" : "",
        [...card.querySelectorAll("button")].some((b) => b.textContent === "Save") ? "Save" : "",
        card.dataset.testid === "new-snippet" ? "new" : text?.innerText.trim() ?? "",
      ];
    }),
  );
const card = (page: Page, command: string) => page.locator(`[data-testid=template-item][data-command="${command}"]`);
const openDialog = async (page: Page) => {
  await page.keyboard.press("Control+Shift+KeyT");
  await page.getByTestId("templates-dialog").waitFor();
};
const writes = (page: Page) => {
  const seen: string[] = [];
  page.on("request", (request) => {
    if (request.url().includes(PATH) && request.method() !== "GET") seen.push(`${request.method()} ${request.postData() ?? ""}`);
  });
  return seen;
};
const toasts = (page: Page) => page.evaluate(() => [...document.querySelectorAll("[data-sonner-toast] [data-title]")].map((t) => t.textContent));
const noteText = (page: Page, id: string) => page.locator(`#${id} [contenteditable]`).innerText();

describe("the templates and snippets dialog", () => {
  it("a new user writes a snippet, saves it and uses its command in a note; /tt gives the time", async () => {
    const { page } = await open(inject("appUrl"));
    await openDialog(page);
    await expect(page.getByTestId("templates-dialog").locator("h2").innerText()).resolves.toBe("Templates and Snippets");
    expect(await cards(page)).toEqual([
      ["/td", "System", "", expect.stringMatching(/^\w{3}, \w{3} \d{1,2}, \d{4}$/)],
      ["/tt", "System", "", expect.stringMatching(/^\d\d:\d\d$/)],
      ["/ttd", "System", "", expect.stringMatching(/^\d\d:\d\d - /)],
    ]);
    await page.getByTestId("templates-info").hover();
    await expect(page.getByRole("tooltip").innerText({ timeout: 5000 })).resolves.toBe("Description of the tooltip");

    await page.getByRole("button", { name: "Add Snippet" }).click();
    const editor = page.getByTestId("new-snippet").getByTestId("snippet-editor");
    await expect.poll(() => editor.evaluate((element) => element === document.activeElement)).toBe(true);
    expect(await page.getByRole("button", { name: "Add Snippet" }).count()).toBe(0);
    const command = await page.getByTestId("new-snippet").locator("input").inputValue();
    expect(command).toMatch(/^\/snip\d{1,3}$/);
    await page.keyboard.type("Kind regards");
    await page.getByTestId("new-snippet").getByRole("button", { name: "Save" }).click();
    await expect.poll(() => cards(page)).toEqual([
      ["/td", "System", "", expect.any(String)],
      ["/tt", "System", "", expect.any(String)],
      ["/ttd", "System", "", expect.any(String)],
      [command, "trash", "", "Kind regards"],
    ]);
    await page.keyboard.press("Escape");
    await expect.poll(() => page.getByTestId("templates-dialog").count()).toBe(0);

    await page.locator("#item_c .slate-view").dblclick();
    await page.waitForFunction(() => (document.activeElement as HTMLElement | null)?.isContentEditable && document.getElementById("item_c")!.contains(document.activeElement));
    await page.keyboard.press("Control+End");
    await page.keyboard.type(` ${command}`);
    await expect.poll(() => noteText(page, "item_c")).toBe("item_c Kind regards");
    await page.keyboard.type(" /tt");
    await expect.poll(() => noteText(page, "item_c")).toMatch(/^item_c Kind regards \d\d:\d\d$/);
  });

  it("cards: a leading slash, Save only when changed, the trash reverts, a taken command is refused, keys stay in the editor, built-ins do nothing", async () => {
    const { page } = await open(inject("devUrl"), [snippet("/sig", "Best"), snippet("/other", "Other")]);
    const sent = writes(page);
    await page.locator("#item_a .slate-view").click();
    const selection = () => page.evaluate(() => [...document.querySelectorAll("[aria-selected=true]")].map((element) => element.id));
    const selectedBefore = await selection();
    await openDialog(page);

    await card(page, "/td").getByTestId("template-command").click();
    await card(page, "/td").getByTestId("snippet-text").click();
    expect((await cards(page))[0]).toEqual(["/td", "System", "", expect.any(String)]);

    const sig = card(page, "/sig");
    await sig.getByTestId("template-command").click();
    const input = sig.locator("input");
    await input.fill("");
    expect(await input.inputValue()).toBe("/");
    await input.pressSequentially("abc");
    expect((await cards(page))[3]).toEqual(["[/abc]", "trash", "Save", "Best"]);
    await sig.getByRole("button", { name: "Delete" }).click();
    expect((await cards(page))[3]).toEqual(["/sig", "trash", "", "Best"]);

    await sig.getByTestId("template-command").click();
    await input.fill("/TD");
    await sig.getByRole("button", { name: "Save" }).click();
    await expect.poll(() => toasts(page)).toContain(TAKEN);
    await sig.getByRole("button", { name: "Delete" }).click();

    await sig.getByTestId("snippet-text").click();
    const editor = sig.getByTestId("snippet-editor");
    await expect.poll(() => editor.evaluate((element) => element === document.activeElement)).toBe(true);
    for (const key of ["Control+a", "Control+x", "Backspace", "Delete"]) await page.keyboard.press(key);
    await page.keyboard.type("Warm");
    await page.keyboard.press("Enter");
    await page.keyboard.type("Ann");
    expect([await page.locator("#item_a").count(), await page.locator("#item_b").count(), await selection()]).toEqual([1, 1, selectedBefore]);
    await sig.getByRole("button", { name: "Save" }).click();
    await expect.poll(() => cards(page).then((all) => all[3])).toEqual(["/sig", "trash", "", "Warm\nAnn"]);

    await card(page, "/other").getByRole("button", { name: "Delete" }).click();
    await expect.poll(() => cards(page).then((all) => all.map(([command]) => command))).toEqual(["/td", "/tt", "/ttd", "/sig"]);
    expect(sent.map((write) => write.replace(/ .*/, ""))).toEqual(["PUT", "DELETE"]);
    expect(JSON.parse(sent[0]!.slice(4))).toMatchObject({ type: "snippet", command: "/sig", content: { snippetText: expect.stringContaining("Warm") } });

    await page.getByTestId("overlay-backdrop").click({ position: { x: 5, y: 5 } });
    await expect.poll(() => page.getByTestId("templates-dialog").count()).toBe(0);
  });

  it("a new snippet: blanks save nothing, a taken command is refused, the trash ends creation; Escape drops the draft", async () => {
    const { page } = await open(inject("devUrl"));
    const sent = writes(page);
    await openDialog(page);
    const addSnippet = page.getByRole("button", { name: "Add Snippet" });
    await addSnippet.click();
    const draft = page.getByTestId("new-snippet");
    await expect.poll(() => draft.getByTestId("snippet-editor").evaluate((element) => element === document.activeElement)).toBe(true);
    await page.keyboard.type("   ");
    await draft.getByRole("button", { name: "Save" }).click();
    await draft.locator("input").fill("/tt");
    await draft.getByTestId("snippet-editor").click();
    await page.keyboard.type("x");
    await draft.getByRole("button", { name: "Save" }).click();
    await expect.poll(() => toasts(page)).toContain(TAKEN);
    expect([sent, await draft.count()]).toEqual([[], 1]);
    await draft.getByRole("button", { name: "Delete" }).click();
    expect([await draft.count(), await addSnippet.count()]).toEqual([0, 1]);

    // space + drag over the open dialog leaves the map where it is
    const transform = () => page.evaluate(() => document.getElementById("infiniteCanvas")!.style.transform);
    const shown = await transform();
    await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
    await page.mouse.move(300, 400);
    await page.keyboard.down("Space");
    await page.mouse.down();
    await page.mouse.move(500, 500, { steps: 5 });
    await page.mouse.up();
    await page.keyboard.up("Space");
    expect(await transform()).toBe(shown);

    await addSnippet.click();
    await page.keyboard.press("Escape");
    await expect.poll(() => page.getByTestId("templates-dialog").count()).toBe(0);
    await openDialog(page);
    expect([await draft.count(), sent]).toEqual([0, []]);
  });

  it("starting a snippet scrolls the list to its top over 500 ms, eased by (1 - t)^3", async () => {
    const records = Array.from({ length: 25 }, (_, n) => snippet(`/s${n}`, `line ${n}`));
    const { page } = await open(inject("devUrl"), records);
    await openDialog(page);
    await expect.poll(() => cards(page).then((all) => all.length)).toBe(28);
    const scroller = page.locator("[data-testid=overlay-content] > div");
    const start = await scroller.evaluate((element) => (element.scrollTop = 600));
    await page.clock.install();
    await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 1000);
    await page.getByRole("button", { name: "Add Snippet" }).click();
    await page.clock.runFor(250);
    const halfway = await scroller.evaluate((element) => element.scrollTop);
    // Eased by (1 - t)^3: past the halfway mark of a linear scroll, whatever frames the scroll
    // started late by; it starts once the new snippet's editor is drawn.
    expect(halfway).toBeGreaterThanOrEqual(Math.floor(start * 0.5 ** 3));
    expect(halfway).toBeLessThan(start / 2);
    await page.clock.runFor(300);
    expect(await scroller.evaluate((element) => element.scrollTop)).toBe(0);
  });

  it("a template made from two notes of one stack opens the dialog with its picture, and applies at the pointer", async () => {
    const { page } = await open(inject("devUrl"));
    await page.locator("#item_a .slate-view").click();
    await page.locator("#item_b .slate-view").click({ modifiers: ["Control"] });
    // The map menu's entry is the only caller of template creation: its request is made here as it makes it.
    await withPageModule(page, "/src/api/queryClient.ts", (module: typeof import("../src/api/queryClient")) => void ((window as unknown as Record<string, unknown>).__queryClient = module.QUERYCLIENT));
    await withPageModule(page, "/src/CoreComponents/Templates/createTemplate.ts", async (module: typeof import("../src/CoreComponents/Templates/createTemplate"), path) => {
      const QUERYCLIENT = (window as unknown as { __queryClient: import("@tanstack/react-query").QueryClient }).__queryClient;
      const token = JSON.parse(localStorage.getItem("accessToken")!);
      await module.createTemplateFn(async (body) => {
        const answer = await fetch(`${window.__TESSIL_SERVICE_URLS__!.webService}${path}`, {
          method: "POST",
          headers: { "content-type": "application/json", authorization: `Bearer ${token}` },
          body: JSON.stringify(body),
        });
        if (!answer.ok) throw new Error(String(answer.status));
        await QUERYCLIENT.invalidateQueries({ queryKey: ["template-snippet"], refetchType: "all" });
      });
    }, PATH);
    await page.getByTestId("templates-dialog").waitFor();
    const template = page.locator("[data-testid=template-item]").nth(3);
    await template.getByAltText("Template preview image").waitFor();
    const command = (await template.getAttribute("data-command"))!;
    expect(command).toMatch(/^\/tmpl\d{1,3}$/);
    const height = () => template.getByAltText("Template preview image").evaluate((image) => image.getBoundingClientRect().height);
    expect(await height()).toBeGreaterThanOrEqual(200);
    await page.keyboard.press("Escape");

    await page.mouse.move(800, 500);
    const before = await page.locator(".stack").count();
    await withPageModule(page, "/src/CoreComponents/Templates/templatesAndSnippets.ts", (module: typeof import("../src/CoreComponents/Templates/templatesAndSnippets"), cmd) => module.extractAndArrangeTemplateItems(cmd), command.toUpperCase());
    await expect.poll(() => page.locator(".stack").count()).toBe(before + 1);
    const placed = await page.evaluate(() => [...document.querySelectorAll(".stack")].at(-1)!.textContent);
    expect(placed).toContain("item_a");
    expect(placed).toContain("item_b");
  });
});
