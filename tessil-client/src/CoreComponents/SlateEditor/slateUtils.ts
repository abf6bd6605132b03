/**
 * Pure operations on the stored rich-text form: its plain text, the address test, pasted text
 * turned into paragraphs, whole-note formatting of one note, and marks at the live editor's
 * selection. Nothing here reads or writes a store (see slateEditOperations for that).
 */
import { Editor } from "slate";
import { cEmptySlate } from "../../stores/constants";
import type { ItemData, RichTextDocument } from "../../stores/types";
import { asImmutable } from "../../utils/helpers/immutable";
import type { BooleanMark, CustomText, LinkElement, Mark, ParagraphElement } from "./slatetypes";

/** The empty document: one paragraph holding an empty leaf. A fresh, writable copy per call. */
export const slateInitialValue = (): ParagraphElement[] => structuredClone(cEmptySlate) as ParagraphElement[];

// ---------------------------------------------------------------------------------------
// Plain text

const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null;

/** The text under a node: its leaves in document order, through inline links. */
function nodeText(node: unknown): string {
  if (!isRecord(node)) return "";
  if (Array.isArray(node.children)) return node.children.map(nodeText).join("");
  return typeof node.text === "string" ? node.text : "";
}

const isBlock = (node: unknown): boolean =>
  isRecord(node) && (Array.isArray(node.children) || typeof node.text === "string");

/**
 * The plain text of a document: the texts of each top-level block joined by a line feed.
 * Stored documents come from outside: anything that is not a list gives "", and a block that
 * is neither an element with children nor a leaf is skipped.
 */
export function serializeSlateToText(slateContent: RichTextDocument | null | undefined): string {
  if (!Array.isArray(slateContent)) return "";
  return slateContent.filter(isBlock).map(nodeText).join("\n");
}

/** The same rule for a fragment the editor copies. */
export function serializeToText(value: readonly unknown[] | null | undefined): string {
  return serializeSlateToText(value as RichTextDocument | null | undefined);
}

// ---------------------------------------------------------------------------------------
// The address test. Hand-written so that it is linear in the text: pasted keys and hashes
// are ordinary input, and a backtracking pattern over them goes quadratic.

const code = (text: string, i: number) => text.charCodeAt(i) | 0x20; // ASCII letters folded to lower case
const isLetter = (text: string, i: number) => i < text.length && code(text, i) >= 0x61 && code(text, i) <= 0x7a;
const isDigit = (text: string, i: number) => {
  const c = text.charCodeAt(i);
  return c >= 0x30 && c <= 0x39;
};
const isAlnum = (text: string, i: number) => isLetter(text, i) || isDigit(text, i);
const isWordChar = (text: string, i: number) => i >= 0 && i < text.length && (isAlnum(text, i) || text[i] === "_");

const PATH_CHARS = new Set("@-%_.~+:!$&'()*,;=");
const QUERY_CHARS = new Set(";&%_.~+=-");
const FRAGMENT_CHARS = new Set("-_");

/** Length of the HTTP or HTTPS scheme prefix at the start of the text, or 0. */
function httpSchemeLength(text: string): number {
  const lower = text.slice(0, 8).toLowerCase();
  if (lower.startsWith("https://")) return 8;
  if (lower.startsWith("http://")) return 7;
  return 0;
}

const every = (text: string, test: (text: string, i: number) => boolean) => {
  for (let i = 0; i < text.length; i++) if (!test(text, i)) return false;
  return true;
};

/** A letter or digit, optionally followed by letters, digits and hyphens ending in a letter or digit. */
const isLabel = (label: string) =>
  label.length > 0 && isAlnum(label, 0) && isAlnum(label, label.length - 1) && every(label, (text, i) => isAlnum(text, i) || text[i] === "-");

/** A dotted host whose last label is two or more letters, or four groups of 1–3 digits. */
function isHost(host: string): boolean {
  const labels = host.split(".");
  if (labels.length < 2) return false;
  if (labels.length === 4 && labels.every((group) => group.length >= 1 && group.length <= 3 && every(group, isDigit))) return true;
  const last = labels.at(-1)!;
  return last.length >= 2 && every(last, isLetter) && labels.slice(0, -1).every(isLabel);
}

/** Scans `i` forward over characters that are letters, digits or in `extra`. */
function skipOver(text: string, i: number, extra: ReadonlySet<string>): number {
  while (i < text.length && (isAlnum(text, i) || extra.has(text[i]!))) i++;
  return i;
}

/**
 * Whether the whole text, first to last character, is one web address: optional HTTP(S)
 * scheme, a host (dotted name or IPv4), optional port, path segments, query and fragment,
 * letters of any case.
 */
export function checkIfTextIsUrl(text: string): boolean {
  let i = httpSchemeLength(text);
  // The host is the whole run of host characters: nothing that may follow it starts with one.
  const hostStart = i;
  while (i < text.length && (isAlnum(text, i) || text[i] === "." || text[i] === "-")) i++;
  if (!isHost(text.slice(hostStart, i))) return false;
  if (text[i] === ":") {
    const portStart = ++i;
    while (isDigit(text, i)) i++;
    if (i === portStart) return false;
  }
  while (text[i] === "/") i = skipOver(text, i + 1, PATH_CHARS);
  if (text[i] === "?") i = skipOver(text, i + 1, QUERY_CHARS);
  if (text[i] === "#") i = skipOver(text, i + 1, FRAGMENT_CHARS);
  return i === text.length;
}

// ---------------------------------------------------------------------------------------
// Pasted text

/** Runs that begin with a web or FTP scheme prefix or "www." (literal alternatives: linear). */
const PREFIXED_START = /https?:\/\/|ftp:\/\/|www\./gi;

const isBlank = (text: string, i: number) => /\s/.test(text[i]!);

/** The end of a run of non-blank characters starting at `i`. */
function nonBlankEnd(text: string, i: number): number {
  while (i < text.length && !isBlank(text, i)) i++;
  return i;
}

/** A label of a bare address: letters, digits and hyphens. */
const isLabelChar = (text: string, i: number) => i < text.length && (isAlnum(text, i) || text[i] === "-");

/**
 * The next bare address at or after `from`: starting at a word boundary, dotted labels of
 * letters, digits and hyphens whose last is 2 to 63 letters, optionally followed by a slash
 * and non-blank characters up to the last word character. Each character is looked at a
 * bounded number of times: a failed chain is never scanned again.
 */
function nextBareAddress(text: string, from: number): [number, number] | undefined {
  let i = from;
  while (i < text.length) {
    if (!isAlnum(text, i) || isWordChar(text, i - 1)) {
      i++;
      continue;
    }
    const start = i;
    let ending = -1;
    let labelIndex = 0;
    for (;;) {
      const labelStart = i;
      while (isLabelChar(text, i)) i++;
      if (i === labelStart) break;
      const length = i - labelStart;
      if (labelIndex > 0 && length >= 2 && length <= 63 && !isWordChar(text, i)) {
        let letters = true;
        for (let j = labelStart; j < i && letters; j++) letters = isLetter(text, j);
        if (letters) ending = i;
      }
      labelIndex++;
      if (text[i] !== "." || !isLabelChar(text, i + 1)) break;
      i++;
    }
    if (ending < 0) continue;
    if (ending === i && text[i] === "/") {
      const pathEnd = nonBlankEnd(text, i);
      let last = pathEnd - 1;
      while (last > i && !isWordChar(text, last)) last--;
      if (last > i) return [start, last + 1];
    }
    return [start, ending];
  }
  return undefined;
}

/** The text that a link made from a pasted address shows: its host part. */
function hostPart(piece: string): string {
  let rest = piece.slice(httpSchemeLength(piece));
  if (rest.slice(0, 4).toLowerCase() === "www.") rest = rest.slice(4);
  const slash = rest.indexOf("/");
  return slash < 0 ? rest : rest.slice(0, slash);
}

/**
 * A link for a pasted address: it shows the host part, and keeps the whole address (with
 * "https://" in front when it came without a scheme) so that nothing pasted is lost and the
 * link never resolves inside the app.
 */
function linkFor(piece: string): LinkElement {
  const url = httpSchemeLength(piece) ? piece : `https://${piece}`;
  return { type: "Link", url, children: [{ text: hostPart(piece) }] };
}

/** Cuts a line into text and address pieces, left to right without overlap. */
function lineChildren(line: string): ParagraphElement["children"] {
  const children: ParagraphElement["children"] = [];
  const pushPiece = (piece: string, mayBeLink: boolean) => {
    if (!piece) return;
    children.push(mayBeLink && checkIfTextIsUrl(piece) ? linkFor(piece) : { text: piece });
  };
  let position = 0;
  let prefixed: number | undefined;
  let bare: [number, number] | undefined;
  while (position < line.length) {
    if (prefixed === undefined || prefixed < position) {
      PREFIXED_START.lastIndex = position;
      prefixed = PREFIXED_START.exec(line)?.index ?? line.length;
    }
    if (bare === undefined || bare[0] < position) bare = nextBareAddress(line, position) ?? [line.length, line.length];
    const [start, end] = prefixed <= bare[0] ? [prefixed, nonBlankEnd(line, prefixed)] : bare;
    if (start >= line.length) break;
    pushPiece(line.slice(position, start), false);
    pushPiece(line.slice(start, end), true);
    position = end;
  }
  pushPiece(line.slice(position), false);
  return children;
}

/**
 * Pasted text as paragraphs: one per line (an empty line holds one blank, a carriage return
 * before a line feed stays), each cut into text leaves and links for the addresses in it.
 */
export function normaliseAndParseText(text: string): ParagraphElement[] {
  return text.split("\n").map((line) => ({ type: "Paragraph", children: lineChildren(line === "" ? " " : line) }));
}

// ---------------------------------------------------------------------------------------
// Whole-note formatting of one note

/**
 * The note with `formatKey` set to `value` on every child (leaves and links) of each
 * top-level paragraph and in its style's `formattingOfTheEntireNote`. A note whose document
 * has no paragraph comes back as it is. Never writes into the given note.
 */
export function formateNote<T extends ItemData>(note: T, formatKey: BooleanMark, value: boolean): T {
  const document = note.content.slateContent;
  if (!Array.isArray(document) || !document.some((block) => block?.type === "Paragraph")) return note;
  const formatted = document.map((block) =>
    block?.type === "Paragraph" && Array.isArray(block.children)
      ? { ...block, children: block.children.map((child) => ({ ...child, [formatKey]: value })) }
      : block,
  );
  const style = note.style ?? {};
  return {
    ...note,
    content: { ...note.content, slateContent: asImmutable(formatted) },
    style: { ...style, formattingOfTheEntireNote: { ...style.formattingOfTheEntireNote, [formatKey]: value } },
  };
}

// ---------------------------------------------------------------------------------------
// Marks at the live editor's selection

/**
 * Whether the mark is on at the selection: the marks of the first selected leaf when the
 * selection is expanded, else those at the caret, including marks set for the next text.
 */
export function isMarkActive(editor: Editor, format: Mark): boolean {
  return (Editor.marks(editor) as Partial<CustomText> | null)?.[format] === true;
}

/** Removes an active mark, else sets it: on all selected text, or for the text typed next. */
export function toggleMarkorNode(editor: Editor, format: Mark): void {
  if (isMarkActive(editor, format)) Editor.removeMark(editor, format);
  else Editor.addMark(editor, format, true);
}
