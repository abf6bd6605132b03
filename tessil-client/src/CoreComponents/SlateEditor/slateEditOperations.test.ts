// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { cleanup, renderHook } from "@testing-library/react";
import { settle, startPage } from "../../test/freshStores";
import { area, comparable, note, stack } from "../../test/mapFixture";
import type { ItemData, RichTextDocument } from "../../stores/types";

const { toastInfo } = vi.hoisted(() => ({ toastInfo: vi.fn() }));
vi.mock("sonner", () => ({ toast: { info: toastInfo, error: vi.fn() } }));

const para = (text: string, extra: object = {}) => ({ type: "Paragraph", children: [{ text, ...extra }] });
const linkPara = (text: string, url: string) => ({ type: "Paragraph", children: [{ text: "see " }, { type: "Link", url, children: [{ text }] }] });
const withDoc = (item: ItemData, slateContent: unknown[] | null, style: object = {}): ItemData =>
  ({ ...item, style: { ...item.style, ...style }, content: { slateContent: slateContent as RichTextDocument, textContent: null } }) as ItemData;
const image = (id: string) =>
  ({ ...note(id), type: "Image", content: { slateContent: [{ type: "Image", url: "data:,", children: [{ text: "images" }] }], textContent: "_IMAGE" } }) as ItemData;

async function load() {
  const stores = await startPage();
  const selection = await import("../../stores/selectionStore");
  const refs = await import("../../stores/selectedContentRef");
  const { actionManager } = await import("../CMS/actionManager");
  const operations = await import("./slateEditOperations");
  const { useNoteDocumentCommands } = await import("./noteCommands");
  stores.updateCmcsAndCmssWithLoadedMapData("m", {
    mapId: "m",
    name: "m",
    stacks: [
      stack("s1", [withDoc(note("n1"), [para("a", { isBold: true })], { formattingOfTheEntireNote: { isBold: true, isLink: true } }), image("img"), withDoc(note("plain"), [{ type: "Button", url: "u", children: [{ text: "u" }] }])]),
      stack("s2", [withDoc(note("n2"), [linkPara("x.io", "https://x.io"), para("b")]), note("other")]),
    ],
    areas: [area("A", { titleNote: withDoc(note("t"), [para("title")]) })],
  });
  stores.generalStore.mapID = "m";
  await settle();
  toastInfo.mockClear();
  return { ...stores, ...selection, ...refs, ...operations, useNoteDocumentCommands, actionManager };
}

let page: Awaited<ReturnType<typeof load>>;
beforeEach(async () => {
  page = await load();
});
afterEach(cleanup);

const content = () => page.ensureMapContent("m")!.value;
const stackItems = (id: string) => content().stacks.find((s) => s.stackId === id)!.items;
const item = (stackId: string, id: string) => stackItems(stackId).find((i) => i.itemId === id)!;
const steps = () => page.actionManager.getManager().getHistory()!.steps;
const select = (id: string, parentID: string, parentType: "STACK" | "AREA" = "STACK") =>
  page.selectedContentsStore.select({ contentID: id, type: "Note", parentType, parentID }, false);
const paragraphChildren = (i: ItemData) =>
  (i.content.slateContent ?? []).filter((b) => b.type === "Paragraph").flatMap((b) => b.children) as Record<string, unknown>[];

describe("formatSelectedNotes", () => {
  it("applies the opposite of the first note's flag to every paragraph child of every note, one step per parent", () => {
    select("n1", "s1");
    select("n2", "s2");
    select("t", "A", "AREA");
    page.formatSelectedNotes("isBold");

    for (const formatted of [item("s1", "n1"), item("s2", "n2"), content().areas[0]!.titleNote!]) {
      const children = paragraphChildren(formatted);
      expect(children.length).toBeGreaterThan(0);
      expect(children.every((child) => child.isBold === false)).toBe(true);
      expect(formatted.style?.formattingOfTheEntireNote?.isBold).toBe(false);
    }
    expect(item("s1", "n1").style?.formattingOfTheEntireNote).toEqual({ isBold: false, isLink: true });
    expect(paragraphChildren(item("s2", "n2"))[1]).toMatchObject({ type: "Link", isBold: false });
    expect(steps().map((step) => step.Actions.map((a) => [a.contentType, a.type, a.id]))).toEqual([
      [["STACK", "Style", "s1"]],
      [["STACK", "Style", "s2"]],
      [["AREA", "Style", "A"]],
    ]);
  });

  it("leaves images and notes without a paragraph unchanged, and records nothing for them", () => {
    const before = structuredClone([item("s1", "img").content, item("s1", "plain").content, item("s1", "plain").style]);
    select("img", "s1");
    select("plain", "s1");
    page.formatSelectedNotes("isItalic");
    expect([item("s1", "img").content, item("s1", "plain").content, item("s1", "plain").style]).toEqual(before);
    expect(steps()).toEqual([]);
  });

  it("does nothing with nothing selected", () => {
    const before = comparable(content());
    page.formatSelectedNotes("isBold");
    expect(comparable(content())).toEqual(before);
    expect(steps()).toEqual([]);
  });

  it("an undo restores the notes' documents and styles", () => {
    const before = comparable(content());
    select("n2", "s2");
    page.formatSelectedNotes("isStrikeThrough");
    expect(paragraphChildren(item("s2", "n2"))[0]).toMatchObject({ isStrikeThrough: true });
    page.actionManager.undo();
    expect(comparable(content())).toEqual(before);
  });
});

describe("HandleNoteSpliting", () => {
  /** Captures a selected note as its drawing would, with the document as drawn then. */
  const capture = (id: string, parentId: string, slateContentRef: unknown, parentType: "STACK" | "AREA" = "STACK") =>
    page.selectedContentRef.add("Note", id, {
      id,
      parentId,
      parentType,
      slateContentRef: slateContentRef as RichTextDocument,
      ref: {} as HTMLElement,
      cloneRef: {} as HTMLElement,
      dimention: { x: 0, y: 0, left: 0, top: 0, right: 0, bottom: 0, width: 0, height: 0 },
      style: {},
    });

  it("keeps the first paragraph in the note and inserts one note per further paragraph, selected, as one step", () => {
    const original = comparable(content());
    select("n2", "s2");
    capture("n2", "s2", [para("a"), para("  "), { type: "Image", url: "u", children: [{ text: "images" }] }, para("b")]);
    const result = page.HandleNoteSpliting();

    const items = stackItems("s2");
    expect(items.map((i) => i.itemId.startsWith("item_") ? "new" : i.itemId)).toEqual(["n2", "new", "other"]);
    expect(items[0]!.content).toEqual({ slateContent: [para("a")], textContent: "a" });
    expect(items[1]).toMatchObject({ role: "Default", newNote: false, content: { slateContent: [para("b")], textContent: null } });
    expect(page.selectedContentsStore.getAllSelected("Note").querriedContentIDs).toEqual(["n2", items[1]!.itemId]);
    expect(steps()).toHaveLength(1);
    expect(steps()[0]!.Actions.map((a) => [a.contentType, a.type, a.id])).toEqual([["STACK", "Multi Note split", "s2"]]);
    expect(result?.action.type).toBe("Multi Note split");

    page.actionManager.undo();
    expect(comparable(content())).toEqual(original);
  });

  it("splits a note with one paragraph of text and blank ones: the blanks go, no new note", () => {
    select("n2", "s2");
    capture("n2", "s2", [para(""), para("only"), para(" ")]);
    page.HandleNoteSpliting();
    expect(stackItems("s2").map((i) => i.itemId)).toEqual(["n2", "other"]);
    expect(item("s2", "n2").content).toEqual({ slateContent: [para("only")], textContent: "only" });
  });

  it.each([
    ["nothing selected", () => {}, "No notes selected"],
    ["an area title note", () => (select("t", "A", "AREA"), capture("t", "A", [para("x"), para("y")], "AREA")), "can only split notes in stacks"],
    ["a single paragraph", () => (select("n1", "s1"), capture("n1", "s1", [para("a")])), "cannot split note with single Paragraph"],
    ["no paragraph with text", () => (select("n1", "s1"), capture("n1", "s1", [para(" "), { type: "Image", url: "u", children: [{ text: "images" }] }])), "cannot split note with single Paragraph"],
    ["no captured record", () => select("n1", "s1"), undefined],
  ])("refuses %s and changes nothing", (_, arrange, message) => {
    arrange();
    const before = comparable(content());
    expect(page.HandleNoteSpliting()).toBeUndefined();
    expect(comparable(content())).toEqual(before);
    expect(steps()).toEqual([]);
    if (message) expect(toastInfo).toHaveBeenCalledWith(message);
    else expect(toastInfo).not.toHaveBeenCalled();
  });

  it("Shift and the physical X key split outside text fields, and leave typing alone", () => {
    renderHook(() => page.useNoteDocumentCommands());
    select("n2", "s2");
    capture("n2", "s2", [para("a"), para("b")]);
    const press = (target: EventTarget) => {
      const event = new KeyboardEvent("keydown", { key: "X", code: "KeyX", shiftKey: true, bubbles: true, cancelable: true });
      target.dispatchEvent(event);
      return event.defaultPrevented;
    };
    const field = document.body.appendChild(document.createElement("input"));
    press(field);
    expect(stackItems("s2")).toHaveLength(2);
    expect(press(document.body)).toBe(false);
    expect(stackItems("s2")).toHaveLength(3);
    field.remove();
  });
});
