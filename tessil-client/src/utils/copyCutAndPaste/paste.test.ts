// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { settle, startPage } from "../../test/freshStores";
import { area, comparable, connection, end, note, stack } from "../../test/mapFixture";
import type { ItemData } from "../../stores/types";
import { BrowserHost } from "../host/substitute/browserHost";

const texted = (itemId: string, text: string, connections: string[] = []): ItemData => ({
  ...note(itemId, connections),
  style: { customWidth: 120, fillColor: "#123456" },
  content: { slateContent: [{ type: "Paragraph", children: [{ text }] }], textContent: text },
});

/*
 * Viewport "matrix(2, 0, 0, 2, 100, 50)", pointer at (300, 260): the map point is (100, 105).
 * stack_1 [a b] at (10, 10) free; area A at (0, 300) holding stack_2 [c] at (20, 320) and stack_3 [d] at
 * (200, 320), c1 joining c and d; area T with a title note t.
 */
async function load() {
  delete window.__TESSIL_INTERNALS__;
  window.__TESSIL_INTERNALS__ = new BrowserHost();
  const stores = await startPage();
  const selection = await import("../../stores/selectionStore");
  const { actionManager } = await import("../../CoreComponents/CMS/actionManager");
  const clipboard = await import("./index");
  stores.updateCmcsAndCmssWithLoadedMapData("m", {
    mapId: "m",
    name: "m",
    canvas: { CanvasTransform: "matrix(2, 0, 0, 2, 100, 50)" },
    stacks: [
      stack("stack_1", [texted("a", "alpha"), texted("b", "beta")], 10, 10),
      stack("stack_2", [texted("c", "gamma", ["c1"])], 20, 320, "A"),
      stack("stack_3", [texted("d", "delta", ["c1"])], 200, 320, "A"),
    ],
    areas: [area("A", { y: 300, stacks: ["stack_2", "stack_3"] }), area("T", { x: 2000, titleNote: texted("t", "title") })],
    connections: [connection("c1", end("c", "stack_2"), end("d", "stack_3"))],
  });
  stores.generalStore.mapID = "m";
  stores.generalStore.mousePosition = { mouse: { x: 300, y: 260 } };
  await settle();
  return { ...stores, ...selection, ...clipboard, actionManager };
}

let page: Awaited<ReturnType<typeof load>>;
beforeEach(async () => {
  page = await load();
});
afterEach(() => {
  delete window.__TESSIL_INTERNALS__;
  vi.restoreAllMocks();
});

const content = () => page.ensureMapContent("m")!.value;
const steps = () => page.actionManager.getManager().getHistory()?.steps ?? [];
const selectedIds = () => page.selectedContentsStore.getAllSelected().querriedContentIDs;
const selectNote = (contentID: string, parentID: string, parentType: "STACK" | "AREA" = "STACK") =>
  page.selectedContentsStore.select({ contentID, type: "Note", parentType, parentID }, false);
/** A paste event carrying plain text (or nothing at all). */
const pasteOf = (text?: string) =>
  ({ clipboardData: text === undefined ? null : { items: [], getData: (type: string) => (type === "text/plain" ? text : "") } }) as unknown as ClipboardEvent;
const paste = (text?: string) => page.getClipboardSourceAndPaste(pasteOf(text));
const lastStack = () => content().stacks.at(-1)!;

describe("text paste", () => {
  it.each([
    ["https://example.org/docs", { type: "Button", action: "open_in_browser", loading: true, ogData: null, textContent: "https://example.org/docs", block: "Button" }],
    ["https://vimeo.com/76979871", { type: "Button", action: "play_video_in_map", loading: true, ogData: null, textContent: "https://vimeo.com/76979871", block: "Button" }],
    ["https://example.org/docs\n", { type: "Note", textContent: "https://example.org/docs\n", block: "Paragraph" }],
    ["javascript:alert(1)", { type: "Note", textContent: "javascript:alert(1)", block: "Paragraph" }],
    ["data:text/html,hi", { type: "Note", textContent: "data:text/html,hi", block: "Paragraph" }],
  ])("%j on the canvas: a new stack 20 up and left of the pointer, selected, one step", async (text, expected) => {
    await paste(text);
    const pasted = lastStack();
    const item = pasted.items[0]!;
    const { action, loading, ogData } = item.content as Record<string, unknown>;
    expect({
      type: item.type,
      ...(item.type === "Button" ? { action, loading, ogData } : {}),
      textContent: item.content.textContent,
      block: item.content.slateContent?.[0]?.type,
    }).toEqual(expected);
    expect([pasted.position, pasted.isContainedInArea, item.style?.customWidth, item.newNote]).toEqual([{ x: 80, y: 85 }, "none", 250, false]);
    expect(item.itemId).toMatch(/^item_[0-9a-f-]{36}:STACK-Default$/);
    expect(selectedIds()).toEqual([item.itemId]);
    expect(steps()).toHaveLength(1);
  });

  it("a sentence holding an address becomes a note whose text has a link element", async () => {
    await paste("see https://example.org now");
    const [paragraph] = lastStack().items[0]!.content.slateContent as { children: { type?: string }[] }[];
    expect(lastStack().items[0]!.type).toBe("Note");
    expect(paragraph!.children.some((child) => child.type === "link" || child.type === "Link")).toBe(true);
  });

  it("after a selected note: inserted after it with its style, selected alone, one undoable step", async () => {
    const before = comparable(content());
    selectNote("a", "stack_1");
    await paste("hello");
    const items = content().stacks[0]!.items;
    expect(items.map((i) => i.content.textContent ?? null)).toEqual(["alpha", null, "beta"]);
    expect(items[1]!.style).toEqual({ customWidth: 120, fillColor: "#123456", faded: false });
    expect(selectedIds()).toEqual([items[1]!.itemId]);
    expect(steps()).toHaveLength(1);
    page.actionManager.undo();
    expect(comparable(content())).toEqual(before);
  });

  it("over an area: the stack lies inside it and the area lists it, in one step that undo takes back whole", async () => {
    const before = comparable(content());
    page.selectedContentsStore.setHoveredArea("A");
    await paste("inside");
    expect(lastStack().isContainedInArea).toBe("A");
    expect(content().areas[0]!.encompassingStacks).toEqual(["stack_2", "stack_3", lastStack().stackId]);
    expect(steps()).toHaveLength(1);
    page.actionManager.undo();
    expect(comparable(content())).toEqual(before);
  });
});

describe("internal paste", () => {
  async function copy(...notes: [string, string][]) {
    for (const [id, parent] of notes) selectNote(id, parent);
    page.handleCopy("m");
    await settle();
    return window.__TESSIL_BROWSER_HOST__?.clipboard ?? (window.__TESSIL_INTERNALS__ as BrowserHost).clipboard!;
  }

  it("of a stack with nothing selected: its copy's corner lands 20 up and left of the pointer, selected, one step", async () => {
    const text = await copy(["a", "stack_1"], ["b", "stack_1"]);
    await paste(text);
    const pasted = lastStack();
    expect([content().stacks.length, pasted.position, pasted.items.map((i) => i.content.textContent)]).toEqual([4, { x: 80, y: 85 }, ["alpha", "beta"]]);
    expect(pasted.stackId).not.toBe("stack_1");
    expect(selectedIds().sort()).toEqual(pasted.items.map((i) => i.itemId).sort());
    expect(steps()).toHaveLength(1);
    page.actionManager.undo();
    expect(content().stacks.map((s) => s.stackId)).toEqual(["stack_1", "stack_2", "stack_3"]);
  });

  it("of an area with two stacks and a connection: a new area, two stacks inside it, one new connection, one step", async () => {
    page.selectedContentsStore.select({ contentID: "A", type: "Area", parentType: "AREA", parentID: "A" }, false);
    const text = await copy();
    await paste(text);
    const [, newArea] = [content().areas[0], content().areas.at(-1)!];
    const newStacks = content().stacks.slice(3);
    expect([content().areas.length, newStacks.length, content().connections.length]).toEqual([3, 2, 2]);
    expect(newArea.areaId).not.toBe("A");
    expect(newArea.position).toEqual({ x: 80, y: 85 });
    expect(newStacks.map((s) => s.isContainedInArea)).toEqual([newArea.areaId, newArea.areaId]);
    const link = content().connections.at(-1)!;
    expect([link.from.nodeId, link.to.nodeId].sort()).toEqual(newStacks.map((s) => s.items[0]!.itemId).sort());
    expect(steps()).toHaveLength(1);
  });

  it("with a note selected: copies of the items after it, new identifiers, no connections, no area; the selection stays", async () => {
    page.selectedContentsStore.select({ contentID: "A", type: "Area", parentType: "AREA", parentID: "A" }, false);
    const text = await copy();
    selectNote("a", "stack_1");
    await paste(text);
    const items = content().stacks[0]!.items;
    expect(items.map((i) => i.content.textContent)).toEqual(["alpha", "gamma", "delta", "beta"]);
    for (const item of items.slice(1, 3)) expect([item.itemId, item.connections]).toEqual([expect.stringMatching(/^item_[0-9a-f-]{36}:STACK-Default$/), []]);
    expect([content().areas.length, content().connections.length, selectedIds(), steps().length]).toEqual([2, 1, ["a"], 1]);
    expect(steps()[0]!.Actions.map((a) => a.type)).toEqual(["New Note"]);
  });

  it("is not taken when the text differs from what the clipboard gave back", async () => {
    await copy(["a", "stack_1"]);
    await paste("alpha ");
    expect(lastStack().items.map((i) => [i.type, i.content.textContent])).toEqual([["Note", "alpha "]]);
  });
});

describe("nothing pasted", () => {
  it.each([
    ["a title note is the last selected note", () => selectNote("t", "T", "AREA"), "text"],
    ["the last selected note is gone", () => selectNote("zz", "stack_1"), "text"],
    ["the event has no clipboard data", () => undefined, undefined],
    ["the event carries no text", () => undefined, ""],
  ])("when %s", async (_, arrange, text) => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    arrange();
    const before = comparable(content());
    await paste(text);
    expect(comparable(content())).toEqual(before);
    expect(steps()).toEqual([]);
  });

  it("logs why", async () => {
    const logged = vi.spyOn(console, "error").mockImplementation(() => undefined);
    await paste(undefined);
    await paste("");
    expect(logged.mock.calls.map(([label, error]) => [label, (error as Error).message])).toEqual([
      ["Clipboard read error:", "No clipboard data available"],
      ["Clipboard read error:", "Unsupported clipboard content"],
    ]);
  });
});

describe("formatText", () => {
  it.each([
    ["  a \n\t b  ", "a b"],
    ["one\n\n\ntwo", "one two"],
    ["https://example.org", "https://example.org"],
  ])("%j → %j", (text, expected) => {
    expect(page.formatText(text)).toBe(expected);
  });
});

describe("a picture put on the clipboard as a stack", () => {
  it("is pasted as any copied stack, its corner 20 up and left of the pointer", async () => {
    await page.writeImageStackToClipboard("data:image/png;base64,AAAA", { width: 40, height: 30 });
    await settle();
    await paste("Images");
    const pasted = lastStack();
    expect([content().stacks.length, pasted.position, pasted.items[0]!.type, pasted.items[0]!.style]).toEqual([4, { x: 80, y: 85 }, "Image", { customWidth: 40, height: 30 }]);
  });
});
