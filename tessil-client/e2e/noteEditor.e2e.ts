import type { Page } from "playwright-core";
import { afterEach, describe, expect, inject, it } from "vitest";
import type { Browser } from "./harness/browser";
import { openCanvasPage, openMap, placeholderNote, placeholderStack, type CanvasPageOptions } from "./support/canvasPage";
import type { MapData } from "../src/stores/types";

const MAP = "note-editor-e2e";

/*
 * World layout at zoom 1: stack_a (20, 20): a1, a2.  stack_b (400, 20): b1.
 * stack_s (700, 200): s1, two paragraphs, low enough for the highlight pop-up above its first line.
 * area_g (20, 400), 300 × 200, holding stack_g (40, 460): g1, and stack_e (250, 460): e1, past its right edge.
 */
const map = (): MapData =>
  ({
    mapId: MAP,
    name: MAP,
    stacks: [
      placeholderStack("stack_a", 20, 20, ["a1", "a2"].map(placeholderNote)),
      placeholderStack("stack_b", 400, 20, [placeholderNote("b1")]),
      placeholderStack("stack_g", 40, 460, [placeholderNote("g1")], "area_g"),
      placeholderStack("stack_e", 250, 460, [placeholderNote("e1")], "area_g"),
      placeholderStack("stack_s", 700, 200, [
        {
          ...placeholderNote("s1"),
          content: {
            slateContent: [
              { type: "Paragraph", children: [{ text: "hello world" }] },
              { type: "Paragraph", children: [{ text: "second" }] },
            ],
            textContent: "hello world\nsecond",
          },
        },
      ]),
    ],
    areas: [
      {
        areaId: "area_g",
        name: "AREA",
        position: { x: 20, y: 400 },
        size: { width: 300, height: 200 },
        encompassingStacks: ["stack_g", "stack_e"],
        isAreaAndStack: false,
        titleNote: null,
        connection: [],
        style: {},
        lastInteraction: new Date(0).toISOString(),
        delete: false,
      },
    ],
    previews: [],
    connections: [],
  }) as unknown as MapData;

let browser: Browser | undefined;
afterEach(async () => {
  await browser?.close();
  browser = undefined;
});

/** Whether the page's clock is paused: frames then come only with `page.clock`. */
let clockPaused = false;

async function start(options: CanvasPageOptions = {}): Promise<Page> {
  clockPaused = options.pauseClock === true;
  browser = await openCanvasPage(inject("appUrl"), { viewport: { width: 1200, height: 900 }, ...options });
  await openMap(browser.page, map());
  await browser.page.locator("#a1").waitFor();
  return browser.page;
}

/** Each stack's notes as their plain texts; the area's size; the history's step count. */
const projection = (page: Page) =>
  page.evaluate((mapId) => {
    const hooks = window.__canvasPage;
    const content = hooks.mapStore.currentMapContentStore[mapId]!.value;
    const stacks = Object.fromEntries(content.stacks.map((stack) => [stack.stackId, stack.items.map((item) => item.content.textContent)]));
    return {
      stacks,
      steps: hooks.history.getManager().getHistory()?.steps.length ?? 0,
      editors: document.querySelectorAll("[contenteditable]").length,
    };
  }, MAP);

const noteDocument = (page: Page, stackId: string, index: number) =>
  page.evaluate(
    ([mapId, id, i]) => {
      const stack = window.__canvasPage.mapStore.currentMapContentStore[mapId as string]!.value.stacks.find((s) => s.stackId === id)!;
      return JSON.parse(JSON.stringify(stack.items[i as number]!.content.slateContent));
    },
    [MAP, stackId, index] as const,
  );

const undo = (page: Page) => page.evaluate(() => window.__canvasPage.history.undo());

/** Two frames: the editor has drawn its first state and placed the page's selection. */
const settle = (page: Page) =>
  clockPaused ? Promise.resolve() : page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

async function openNote(page: Page, id: string) {
  await page.locator(`#${id} .slate-view`).dblclick();
  // The editor takes the focus once it is mounted: keys pressed before that go to the page.
  await page.waitForFunction((note) => (document.activeElement as HTMLElement | null)?.isContentEditable && document.getElementById(note)!.contains(document.activeElement), id);
  await settle(page);
}

/** Puts the caret at the end of the open note's text. */
const toEnd = (page: Page) => page.keyboard.press("Control+End");

const clickCanvas = (page: Page) => page.mouse.click(900, 700);

describe("the note editor in Chromium", () => {
  it("a double-click opens one editor; typing and a click elsewhere save one step that undo takes back", async () => {
    const page = await start();
    await openNote(page, "a1");
    expect((await projection(page)).editors).toBe(1);
    await toEnd(page);
    await page.keyboard.type(" more");
    await clickCanvas(page);
    expect(await projection(page)).toMatchObject({ stacks: { stack_a: ["a1 more", "a2"] }, steps: 1, editors: 0 });
    await undo(page);
    expect((await projection(page)).stacks.stack_a).toEqual(["a1", "a2"]);
  });

  it("opening and leaving a note unchanged adds no step and no pending change, also inside an area", async () => {
    const page = await start();
    for (const id of ["a1", "g1"]) {
      await openNote(page, id);
      await page.keyboard.press("Escape");
    }
    const pending = await page.evaluate((mapId) => JSON.parse(JSON.stringify(window.__canvasPage.getPendingChanges(mapId))), MAP);
    expect({ steps: (await projection(page)).steps, pending: Object.values(pending).flatMap((kind) => Object.keys(kind as object)) }).toEqual({ steps: 0, pending: [] });
  });

  it("Ctrl+B, Ctrl+I and Ctrl+U mark the selection; Ctrl+Shift+B does not; Escape keeps the change", async () => {
    const page = await start();
    await openNote(page, "a1");
    await page.keyboard.press("Control+a");
    for (const key of ["Control+b", "Control+i", "Control+u", "Control+Shift+b"]) await page.keyboard.press(key);
    await page.keyboard.press("Escape");
    expect(await noteDocument(page, "stack_a", 0)).toEqual([
      { type: "Paragraph", children: [{ text: "a1", isBold: true, isItalic: true, isUnderlined: true }] },
    ]);
    expect((await projection(page)).editors).toBe(0);
  });

  it("emptying a note removes it with its stack; one undo brings it back", async () => {
    const page = await start();
    await openNote(page, "b1");
    await page.keyboard.press("Control+a");
    await page.keyboard.press("Backspace");
    await clickCanvas(page);
    expect((await projection(page)).stacks).not.toHaveProperty("stack_b");
    await undo(page);
    expect((await projection(page)).stacks.stack_b).toEqual(["b1"]);
  });

  it("Ctrl+Z undoes inside the editor, Ctrl+Y and Ctrl+Shift+Z redo", async () => {
    const page = await start();
    await openNote(page, "a1");
    await toEnd(page);
    await page.keyboard.type("x");
    const text = () => page.locator("#a1 [contenteditable]").innerText();
    await page.keyboard.press("Control+z");
    expect(await text()).toBe("a1");
    await page.keyboard.press("Control+y");
    expect(await text()).toBe("a1x");
    await page.keyboard.press("Control+z");
    await page.keyboard.press("Control+Shift+z");
    expect(await text()).toBe("a1x");
  });
});

const editorText = (page: Page, id: string) => page.locator(`#${id} [contenteditable]`).innerText();

const noteStyle = (page: Page, stackId: string, index: number) =>
  page.evaluate(
    ([mapId, id, i]) => {
      const stack = window.__canvasPage.mapStore.currentMapContentStore[mapId as string]!.value.stacks.find((s) => s.stackId === id)!;
      return JSON.parse(JSON.stringify(stack.items[i as number]!.style));
    },
    [MAP, stackId, index] as const,
  );

describe("the editor's action keys", () => {
  it("mod+S with the caret in the first of two paragraphs moves the rest into a new selected note below", async () => {
    const page = await start();
    await openNote(page, "s1");
    await page.keyboard.press("Control+Home");
    for (let i = 0; i < 5; i++) await page.keyboard.press("ArrowRight");
    await page.keyboard.press("Control+s");
    await expect.poll(async () => (await projection(page)).stacks.stack_s).toHaveLength(2);
    const selected = await page.evaluate(() => window.__canvasPage.mapStore.getSelectedIDs());
    expect({ ...(await projection(page)), selected, second: await noteDocument(page, "stack_s", 1) }).toMatchObject({
      stacks: { stack_s: ["hello", null] },
      editors: 0,
      second: [
        { type: "Paragraph", children: [{ text: " world" }] },
        { type: "Paragraph", children: [{ text: "second" }] },
      ],
    });
    expect(selected).toHaveLength(1);
  });

  it("mod+S with the whole text selected is refused: the text stays", async () => {
    const page = await start();
    await openNote(page, "s1");
    await page.keyboard.press("Control+a");
    await page.keyboard.press("Control+s");
    expect((await projection(page)).stacks.stack_s).toEqual(["hello world\nsecond"]);
  });

  it.each([
    ["Control+Enter", ["a1!", "new", "a2"], 1, 120],
    ["Control+Shift+Enter", ["new", "a1!", "a2"], 0, 120],
    ["Shift+Enter", ["a1!", "new", "a2"], 1, 250],
  ])("%s saves the note and opens a new note beside it", async (keys, texts, index, width) => {
    const page = await start();
    await openNote(page, "a1");
    await toEnd(page);
    await page.keyboard.type("!");
    await page.keyboard.press(keys);
    await page.waitForFunction(() => (document.activeElement as HTMLElement | null)?.isContentEditable && !document.getElementById("a1")!.contains(document.activeElement));
    await settle(page);
    await page.keyboard.type("new");
    await clickCanvas(page);
    expect((await projection(page)).stacks.stack_a).toEqual(texts);
    expect((await noteStyle(page, "stack_a", index)).customWidth).toBe(width);
  });

  it("mod+Enter in a note left empty removes it and makes no new note", async () => {
    const page = await start();
    await openNote(page, "b1");
    await page.keyboard.press("Control+a");
    await page.keyboard.press("Backspace");
    await page.keyboard.press("Control+Enter");
    expect(await projection(page)).toMatchObject({ editors: 0 });
    expect((await projection(page)).stacks).not.toHaveProperty("stack_b");
  });

  it("mod+Alt+H gives two steps; one undo keeps the text and removes the headline style", async () => {
    const page = await start();
    await openNote(page, "a1");
    await toEnd(page);
    await page.keyboard.type("x");
    await page.keyboard.press("Control+Alt+h");
    expect((await projection(page)).steps).toBe(2);
    expect(await noteStyle(page, "stack_a", 0)).toMatchObject({ fontSize: 28, textColor: "#fff", formattingOfTheEntireNote: { isBold: true } });
    await undo(page);
    expect((await projection(page)).stacks.stack_a).toEqual(["a1x", "a2"]);
    expect((await noteStyle(page, "stack_a", 0)).fontSize).toBeUndefined();
  });

  it("Tab steps the indentation without ending the edit; map keys stay in the note", async () => {
    const page = await start();
    await openNote(page, "a1");
    await page.keyboard.press("Tab");
    await page.keyboard.press("Delete");
    expect((await projection(page)).editors).toBe(1);
    expect((await noteStyle(page, "stack_a", 0)).indentation).not.toBe("_0");
    expect((await projection(page)).stacks.stack_a).toEqual(["a1", "a2"]);
  });
});

describe("the finish", () => {
  it("a note made by double-clicking the canvas with a note selected records its connection; one undo takes all back", async () => {
    const page = await start();
    await page.locator("#a2 .slate-view").click();
    // As the canvas's double-click makes it: a new note in a new stack, connected from the selected note.
    await page.evaluate(() => window.__canvasPage.mapStore.createNewNoteAndNewStack({ x: 900, y: 300 }, null, { withConnection: true }));
    await page.waitForFunction(() => (document.activeElement as HTMLElement | null)?.isContentEditable);
    await page.keyboard.type("n");
    await page.keyboard.press("Escape");
    const links = () =>
      page.evaluate((mapId) => {
        const content = window.__canvasPage.mapStore.currentMapContentStore[mapId]!.value;
        return { connections: content.connections.length, a2: content.stacks[0]!.items[1]!.connections?.length ?? 0, stacks: content.stacks.length };
      }, MAP);
    expect({ ...(await links()), steps: (await projection(page)).steps }).toEqual({ connections: 1, a2: 1, stacks: 6, steps: 1 });
    await undo(page);
    expect(await links()).toEqual({ connections: 0, a2: 0, stacks: 5 });
  });

  it("a stack past its area's right edge widens the area in the same step as the text", async () => {
    const page = await start();
    await openNote(page, "e1");
    await toEnd(page);
    await page.keyboard.type("!");
    const [area, stack] = await Promise.all([page.locator("#area_g").boundingBox(), page.locator("#stack_e").boundingBox()]);
    await clickCanvas(page);
    const width = () =>
      page.evaluate((mapId) => window.__canvasPage.mapStore.currentMapContentStore[mapId]!.value.areas[0]!.size.width, MAP);
    expect(await width()).toBeCloseTo(300 + (stack!.x + stack!.width - (area!.x + area!.width)) + 60, 0);
    expect((await projection(page)).steps).toBe(1);
    await undo(page);
    expect(await width()).toBe(300);
  });
});

describe("typing with a fake clock", () => {
  it("a blank over a second after the last checkpoint starts a new undo batch; within it, one batch", async () => {
    const page = await start({ pauseClock: true });
    await openNote(page, "a1");
    await toEnd(page);
    await page.keyboard.type(" alpha");
    await page.clock.runFor(1500);
    await page.keyboard.type(" beta");
    await page.keyboard.press("Control+z");
    expect(await editorText(page, "a1")).toBe("a1 alpha");
    await page.keyboard.type(" gamma");
    await page.clock.runFor(1500);
    await page.keyboard.type(" delta");
    await page.clock.runFor(300);
    await page.keyboard.type(" omega");
    await page.keyboard.press("Control+z");
    expect(await editorText(page, "a1")).toBe("a1 alpha gamma");
  });

  it("a snippet command and half a second become the snippet's text; typing on restarts the wait; an unknown command stays", async () => {
    const page = await start({ pauseClock: true });
    await page.evaluate(() =>
      window.__canvasPage.templates.setTemplatesAndSnippets([
        {
          type: "snippet",
          command: "/sig",
          content: { snippetText: JSON.stringify([{ type: "Paragraph", children: [{ text: "Best" }] }, { type: "Paragraph", children: [{ text: "Ann" }] }]) },
        },
        { type: "snippet", command: "/deep", content: { snippetText: "[".repeat(200) + "]".repeat(200) } },
      ]),
    );
    await openNote(page, "a1");
    await toEnd(page);
    await page.keyboard.type(" /si");
    await page.clock.runFor(400);
    await page.keyboard.type("g");
    await page.clock.runFor(400);
    expect(await editorText(page, "a1")).toBe("a1 /sig");
    await page.clock.runFor(100);
    expect(await editorText(page, "a1")).toBe("a1 Best\nAnn");
    await page.keyboard.type(" /nope /deep");
    await page.clock.runFor(500);
    await page.keyboard.press("Escape");
    expect(await noteDocument(page, "stack_a", 0)).toEqual([{ type: "Paragraph", children: [{ text: "a1 Best\nAnn /nope /deep" }] }]);
  });

  it("a template command removes the command, finishes the edit and places the template", async () => {
    const page = await start({ pauseClock: true });
    const planned = placeholderStack("tpl_s", 0, 0, [placeholderNote("planned")]);
    await page.evaluate(
      (stack) =>
        window.__canvasPage.templates.setTemplatesAndSnippets([
          {
            templateAndSnippetId: "t",
            order: 0,
            type: "template",
            command: "/plan",
            imageUrl: "",
            content: { templateItem: { items: { areas: [], connections: [], stacks: [stack] }, boundingBox: { minPosition: { x: 0, y: 0 }, maxPosition: { x: 0, y: 0 } } } },
          },
        ]),
      planned,
    );
    await openNote(page, "b1");
    await page.keyboard.press("Control+a");
    await page.keyboard.type("/plan");
    await page.clock.runFor(500);
    await expect.poll(async () => Object.values((await projection(page)).stacks).filter((texts) => texts.join() === "planned").length).toBe(1);
    expect(await projection(page)).toMatchObject({ editors: 0 });
    expect((await projection(page)).stacks).not.toHaveProperty("stack_b");
    expect((await projection(page)).stacks).not.toHaveProperty("tpl_s");
  });
});

describe("paste and copy through the host's clipboard", () => {
  it("pasting two lines at a1|: the first continues the paragraph, the second starts one; addresses become links", async () => {
    const page = await start({ host: { clipboard: "one\nexample.org two" } });
    await openNote(page, "a1");
    await toEnd(page);
    await page.keyboard.press("ArrowLeft");
    await page.keyboard.press("Control+v");
    await expect.poll(() => editorText(page, "a1")).toContain("two");
    await page.keyboard.press("Escape");
    expect(await noteDocument(page, "stack_a", 0)).toEqual([
      { type: "Paragraph", children: [{ text: "aone" }] },
      { type: "Paragraph", children: [{ text: "" }, { type: "Link", url: "https://example.org", children: [{ text: "example.org" }] }, { text: " two1" }] },
    ]);
  });

  it("an empty clipboard shows the toast and inserts nothing", async () => {
    const page = await start({ host: { clipboard: null } });
    await openNote(page, "a1");
    await page.keyboard.press("Control+v");
    await page.getByText("data type not allowed").waitFor();
    expect(await editorText(page, "a1")).toBe("a1");
  });

  it("copying a selection writes its plain text; a caret writes nothing", async () => {
    const page = await start({ host: { clipboard: "before" } });
    await openNote(page, "s1");
    const copy = () => page.evaluate(() => document.activeElement!.dispatchEvent(new ClipboardEvent("copy", { bubbles: true, cancelable: true })));
    await copy();
    const clipboard = () => page.evaluate(() => window.__TESSIL_BROWSER_HOST__!.clipboard);
    expect(await clipboard()).toBe("before");
    await page.keyboard.press("Control+a");
    await copy();
    await expect.poll(clipboard).toBe("hello world\nsecond");
  });
});

describe("the highlight pop-up", () => {
  const popup = (page: Page) => page.locator(".text-highlight-popup");

  it("Ctrl+G over a selected word: its look and place; a picker change colours the selection; a press outside saves it", async () => {
    const page = await start();
    await openNote(page, "s1");
    await page.keyboard.press("Control+Home");
    await page.keyboard.press("Shift+Control+ArrowRight");
    await page.keyboard.press("Control+g");
    await popup(page).waitFor();
    const look = await popup(page).evaluate((element) => {
      const style = getComputedStyle(element);
      const swatches = [...element.querySelectorAll("[data-swatch]")].map((swatch) => getComputedStyle(swatch));
      const word = window.getSelection()!.getRangeAt(0).getBoundingClientRect();
      const box = element.getBoundingClientRect();
      return {
        parent: element.parentElement === document.body,
        width: box.width,
        background: style.backgroundColor,
        radius: style.borderRadius,
        zIndex: style.zIndex,
        padding: style.padding,
        swatches: swatches.length,
        size: `${swatches[1]!.width} ${swatches[1]!.height}`,
        chosen: `${swatches[0]!.borderTopWidth} ${swatches[0]!.borderTopColor}`,
        other: `${swatches[1]!.borderTopWidth} ${swatches[1]!.borderTopColor}`,
        gap: Math.round(word.top - box.bottom),
        centred: Math.abs(box.left + box.width / 2 - (word.left + word.width / 2)) < 1,
      };
    });
    expect(look).toEqual({
      parent: true,
      width: 240,
      background: "rgb(34, 34, 34)",
      radius: "4px",
      zIndex: "999",
      padding: "8px 7px 6px",
      swatches: 20,
      size: "20px 20px",
      chosen: "2px rgb(215, 54, 55)",
      other: "1px rgb(255, 255, 255)",
      gap: 6,
      centred: true,
    });
    await page.keyboard.press("Escape");
    expect({ popup: await popup(page).count(), editors: (await projection(page)).editors }).toEqual({ popup: 1, editors: 1 });
    await popup(page).locator("[data-swatch='2']").click();
    expect(await noteDocument(page, "stack_s", 0)).toEqual([
      { type: "Paragraph", children: [{ text: "hello world" }] },
      { type: "Paragraph", children: [{ text: "second" }] },
    ]);
    const picker = (await popup(page).locator(".react-colorful__saturation").boundingBox())!;
    await page.mouse.click(picker.x + picker.width - 2, picker.y + 2);
    await clickCanvas(page);
    expect({ popup: await popup(page).count(), ...(await projection(page)) }).toMatchObject({ popup: 0, editors: 0, steps: 1 });
    const [first] = await noteDocument(page, "stack_s", 0);
    expect(first.children).toEqual([{ text: "hello", highlight: expect.stringMatching(/^#/) }, { text: " world" }]);
  });

  it("with a caret only it sits at the page's top-left, and a blur finishes nothing", async () => {
    const page = await start();
    await openNote(page, "a1");
    await page.keyboard.press("Control+g");
    const box = (await popup(page).boundingBox())!;
    expect({ x: box.x, y: box.y }).toEqual({ x: 0, y: -6 });
    await page.evaluate(() => (document.activeElement as HTMLElement).blur());
    expect((await projection(page)).editors).toBe(1);
  });
});
