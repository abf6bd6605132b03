import { describe, expect, it } from "vitest";
import { createEditor, Editor, Transforms, type Descendant } from "slate";
import { cEmptySlate } from "../../stores/constants";
import type { ItemData, RichTextDocument } from "../../stores/types";
import {
  checkIfTextIsUrl,
  formateNote,
  isMarkActive,
  normaliseAndParseText,
  serializeSlateToText,
  serializeToText,
  slateInitialValue,
  toggleMarkorNode,
} from "./slateUtils";

const p = (...children: object[]) => ({ type: "Paragraph", children });
const link = (text: string, url = text) => ({ type: "Link", url, children: [{ text }] });

describe("plain text", () => {
  it.each([
    ["two paragraphs", [p({ text: "a" }), p({ text: "b" })], "a\nb"],
    ["a link inside a paragraph", [p({ text: "x" }, link("y"), { text: "z" })], "xyz"],
    ["line feeds inside a leaf stay", [p({ text: "a\nb" })], "a\nb"],
    ["an image item", [{ type: "Image", url: "data:image/png;base64,AA", alt: "image data", children: [{ text: "images" }] }], "images"],
    ["an empty list", [], ""],
    ["no document", null, ""],
    ["a document that is no list", { type: "Paragraph" }, ""],
    ["bad blocks are skipped", [null, 7, { type: "Paragraph" }, p({ text: "kept" }), p({ bold: true }, { text: "!" })], "kept\n!"],
  ])("%s", (_, document, text) => {
    expect(serializeSlateToText(document as RichTextDocument)).toBe(text);
    expect(serializeToText(document as RichTextDocument)).toBe(text);
  });

  it("slateInitialValue is a fresh writable copy of the empty document each time", () => {
    const first = slateInitialValue();
    expect(first).toEqual(cEmptySlate);
    first[0]!.children.push({ text: "x" });
    expect(slateInitialValue()).toEqual(cEmptySlate);
  });
});

describe("checkIfTextIsUrl", () => {
  it.each([
    ["example.com", true],
    ["HTTPS://Sub.Example.co.uk/a/b@c?x=1&y=2#frag_1", true],
    ["http://example.com", true],
    ["192.168.0.1:8080/x", true],
    ["999.1.1.1", true],
    ["my-site.example.org/path/", true],
    ["example.com ", false],
    [" example.com", false],
    ["example.com\n", false],
    ["word", false],
    ["ftp://example.com", false],
    ["example.c", false],
    ["", false],
    ["https://", false],
    ["-example.com", false],
    ["example-.com", false],
    ["example.com:", false],
    ["example.com/a?b/c", false],
    ["example.com/a#b.c", false],
    ["1.2.3", false],
  ])("%j → %s", (text, expected) => {
    expect(checkIfTextIsUrl(text)).toBe(expected);
  });
});

describe("normaliseAndParseText", () => {
  const para = (...children: object[]) => ({ type: "Paragraph", children });
  it.each([
    ["one line", "hello", [para({ text: "hello" })]],
    ["an empty line between two lines holds one blank", "a\n\nb", [para({ text: "a" }), para({ text: " " }), para({ text: "b" })]],
    ["carriage returns stay at the end of every line but the last", "a\r\nb\r\nc", [para({ text: "a\r" }), para({ text: "b\r" }), para({ text: "c" })]],
    ["a text ending in a line feed ends with a blank paragraph", "a\n", [para({ text: "a" }), para({ text: " " })]],
    [
      "an address inside a line shows its host and keeps the whole address",
      "read https://www.example.org/docs/a now",
      [para({ text: "read " }, link("example.org", "https://www.example.org/docs/a"), { text: " now" })],
    ],
    ["a port or query without a slash stays in the host part", "https://example.org:8080?q=1", [para(link("example.org:8080?q=1", "https://example.org:8080?q=1"))]],
    ["a line that is only an address", "www.example.org", [para(link("example.org", "https://www.example.org"))]],
    ["FTP stays plain text", "ftp://example.org", [para({ text: "ftp://example.org" })]],
    ["a file name becomes a link", "notes.txt", [para(link("notes.txt", "https://notes.txt"))]],
    ["a bare address with a path, trailing punctuation left out", "see docs.example.com/a/b. ok", [para({ text: "see " }, link("docs.example.com", "https://docs.example.com/a/b"), { text: ". ok" })]],
    ["a prefixed run that is no address stays text", "www.example.org, then", [para({ text: "www.example.org," }, { text: " then" })]],
    ["two addresses in a line", "a.io b.io", [para(link("a.io", "https://a.io"), { text: " " }, link("b.io", "https://b.io"))]],
    ["a word with a dot but a one-letter ending", "v1.x", [para({ text: "v1.x" })]],
    ["a run glued to a word character is not an address", "x_example.com", [para({ text: "x_example.com" })]],
  ])("%s", (_, text, expected) => {
    expect(normaliseAndParseText(text)).toEqual(expected);
  });

  it("a 10 000-line paste parses whole", () => {
    const lines = Array.from({ length: 10_000 }, (_, i) => `line ${i} https://example.org/${i}`);
    const parsed = normaliseAndParseText(lines.join("\n"));
    expect(parsed).toHaveLength(10_000);
    expect(parsed[9_999]).toEqual(para({ text: "line 9999 " }, link("example.org", "https://example.org/9999")));
  });
});

describe("long tokens are handled in linear time", () => {
  const tokens = ["a".repeat(100_000), "a-".repeat(50_000), "1.".repeat(50_000), "a.".repeat(50_000) + "-"];
  it.each(tokens.map((token) => [token.slice(0, 6), token]))("%s…", (_, token) => {
    const started = performance.now();
    expect(checkIfTextIsUrl(token)).toBe(false);
    const parsed = normaliseAndParseText(`${token} ${token}`);
    expect(serializeSlateToText(parsed)).toBe(`${token} ${token}`);
    // Generous: a quadratic scan of these takes seconds, a linear one milliseconds.
    expect(performance.now() - started).toBeLessThan(1_000);
  });
});

describe("formateNote", () => {
  const note = (slateContent: unknown, style: object = {}): ItemData =>
    Object.freeze({
      itemId: "n",
      type: "Note",
      role: "Default",
      position: { x: 0, y: 0 },
      style,
      lastInteraction: new Date(0),
      delete: false,
      newNote: false,
      content: { slateContent: slateContent as RichTextDocument, textContent: "kept" },
    }) as ItemData;

  it("sets the field on every child of each paragraph, links included, and in the style", () => {
    const given = note(
      [p({ text: "a", isBold: true }, link("b")), { type: "paragraph", children: [{ text: "c" }] }, { type: "Image", url: "u", children: [{ text: "images" }] }],
      { fontSize: 12, formattingOfTheEntireNote: { isItalic: true } },
    );
    const formatted = formateNote(given, "isBold", false);
    expect(formatted.content.slateContent).toEqual([
      p({ text: "a", isBold: false }, { ...link("b"), isBold: false }),
      { type: "paragraph", children: [{ text: "c" }] },
      { type: "Image", url: "u", children: [{ text: "images" }] },
    ]);
    expect(formatted.style).toEqual({ fontSize: 12, formattingOfTheEntireNote: { isItalic: true, isBold: false } });
    expect(formatted.content.textContent).toBe("kept");
    expect(given.content.slateContent![0]!.children[0]).toEqual({ text: "a", isBold: true });
  });

  it.each([
    ["an image", [{ type: "Image", url: "u", children: [{ text: "images" }] }]],
    ["a link button", [{ type: "Button", url: "u", children: [{ text: "u" }] }]],
    ["no document", null],
  ])("leaves %s unchanged", (_, document) => {
    const given = note(document);
    expect(formateNote(given, "isItalic", true)).toBe(given);
  });
});

describe("marks at the editor's selection", () => {
  const editorWith = (children: Descendant[]) => {
    const editor = createEditor();
    editor.children = children;
    return editor;
  };

  it("an expanded selection is judged by its first leaf and toggled on all selected text", () => {
    const editor = editorWith([{ type: "Paragraph", children: [{ text: "ab", isBold: true }, { text: "cd" }] }]);
    Transforms.select(editor, { anchor: { path: [0, 0], offset: 1 }, focus: { path: [0, 1], offset: 1 } });
    expect(isMarkActive(editor, "isBold")).toBe(true);
    toggleMarkorNode(editor, "isBold");
    expect(editor.children).toEqual([{ type: "Paragraph", children: [{ text: "a", isBold: true }, { text: "bcd" }] }]);

    Transforms.select(editor, { anchor: { path: [0, 1], offset: 0 }, focus: { path: [0, 1], offset: 2 } });
    expect(isMarkActive(editor, "isItalic")).toBe(false);
    toggleMarkorNode(editor, "isItalic");
    expect(editor.children).toEqual([
      { type: "Paragraph", children: [{ text: "a", isBold: true }, { text: "bc", isItalic: true }, { text: "d" }] },
    ]);
  });

  it("a caret sets the mark for the text typed next", () => {
    const editor = editorWith([{ type: "Paragraph", children: [{ text: "ab" }] }]);
    Transforms.select(editor, { path: [0, 0], offset: 2 });
    toggleMarkorNode(editor, "isUnderlined");
    expect(isMarkActive(editor, "isUnderlined")).toBe(true);
    Editor.insertText(editor, "c");
    expect(editor.children).toEqual([{ type: "Paragraph", children: [{ text: "ab" }, { text: "c", isUnderlined: true }] }]);
    toggleMarkorNode(editor, "isUnderlined");
    expect(isMarkActive(editor, "isUnderlined")).toBe(false);
  });
});
