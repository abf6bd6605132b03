/**
 * The user's templates and snippets: the records, the three built-in snippets, the command
 * rules and look-up, and the placing of a template at the pointer. The records are the query
 * cache's list under "template-snippet" (filled by the map page's loader or the dialog's
 * read); the built-ins are made afresh at every call and never stored.
 */
import { logger, parseCappedJson } from "quillo-common-components";
import { QUERYCLIENT } from "../../api/queryClient";
import { QUERYKEYS } from "../../api/queryKeys";
import { generalStore } from "../../stores/generalStore";
import { anchorMode } from "../../stores/modeStore";
import { selectedContentsStore } from "../../stores/selectionStore";
import type { AreaData, ConnectionData, Position, StackData } from "../../stores/types";
import { calculateMidPoint } from "../../utils/copyCutAndPaste/copyAndCut";
import { deepClone } from "../../utils/helpers/deepClone";
import { transformedMouseCordinates } from "../Canvas/viewport";
import { handlePasteOnCanvas } from "../CMS/pasteActions";

export type TemplateKind = "template" | "snippet";

export interface TemplateBoundingBox {
  minPosition: Position;
  maxPosition: Position;
}

/** A template's entities, with the identifiers they had on the map it was made from. */
export interface TemplateItems {
  areas: AreaData[];
  connections: ConnectionData[];
  stacks: StackData[];
}

export interface TemplateItem {
  items: TemplateItems;
  boundingBox: TemplateBoundingBox;
}

/** A template or snippet record of the user's account, or a built-in snippet. */
export interface TemplateAndSnippet {
  templateAndSnippetId: string;
  /** Position in the list, ascending; the built-ins have -3, -2 and -1. */
  order: number;
  type: TemplateKind;
  command: string;
  /** True for the read-only built-ins. */
  isSystem?: boolean;
  content: {
    /** A snippet's blocks as JSON text. */
    snippetText?: string;
    templateItem?: TemplateItem;
  };
  /** The template's picture; empty for snippets. */
  imageUrl: string;
}

/** The body that creates a snippet. */
export interface NewSnippetFormData {
  type: "snippet";
  command: string;
  content: { snippetText: string };
}

/** The body that creates a template. */
export interface NewTemplate {
  type: "template";
  command: string;
  content: { templateItem: TemplateItem };
  imageUrl: string;
}

/** A text leaf and a block of a snippet's text, in the note editor's stored form. */
export interface SnippetLeaf {
  text: string;
  [mark: string]: unknown;
}
export interface SnippetBlock {
  type: string;
  children: (SnippetLeaf | SnippetBlock)[];
  [property: string]: unknown;
}

export const COMMAND_TAKEN = "This command is already in use. Please choose a different one.";

/** Where a placed template's midpoint lands, up and left of the pointer's map point. */
export const TEMPLATE_POINTER_OFFSET: Position = { x: 20, y: 20 };

// ---- built-ins -------------------------------------------------------------------------

// The day starts at 00: with the 12-hour clock merely switched off, some engines print "24:05"
// five minutes after midnight. Made at each call, so a changed time zone counts at once.
const TIME: Intl.DateTimeFormatOptions = { hour: "2-digit", minute: "2-digit", hourCycle: "h23" };
const DATE: Intl.DateTimeFormatOptions = { weekday: "short", month: "short", day: "numeric", year: "numeric" };

const builtIn = (command: string, order: number, text: string): TemplateAndSnippet => ({
  templateAndSnippetId: `system-${command.slice(1)}`,
  order,
  type: "snippet",
  command,
  isSystem: true,
  content: { snippetText: JSON.stringify([{ type: "paragraph", children: [{ text }] }]) },
  imageUrl: "",
});

/** "/td", "/tt" and "/ttd" with the date and time of `now`. */
export function getDefaultSnippets(now: Date = new Date()): TemplateAndSnippet[] {
  const time = now.toLocaleTimeString("en-US", TIME);
  const date = now.toLocaleDateString("en-US", DATE);
  return [builtIn("/td", -3, date), builtIn("/tt", -2, time), builtIn("/ttd", -1, `${time} - ${date}`)];
}

// ---- the list and the command rules ----------------------------------------------------

/** The cached list as the service gave it; anything but a list (a failed load) is none. */
export function cachedRecords(): unknown {
  return QUERYCLIENT.getQueryData([QUERYKEYS.TEMPLATEANDSNIPPET]);
}

const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null && !Array.isArray(value);
const isTemplateAndSnippet = (value: unknown): value is TemplateAndSnippet =>
  isRecord(value) && typeof value.command === "string" && (value.type === "template" || value.type === "snippet") && isRecord(value.content);

/** The built-ins, then the user's records by `order` (a stable sort: equal orders keep their place). */
export function getAllSnippets(records: unknown = cachedRecords(), now: Date = new Date()): TemplateAndSnippet[] {
  const own = Array.isArray(records) ? records.filter(isTemplateAndSnippet) : [];
  const orderOf = (record: TemplateAndSnippet) => (Number.isFinite(record.order) ? record.order : 0);
  return [...getDefaultSnippets(now), ...[...own].sort((a, b) => orderOf(a) - orderOf(b))];
}

export interface CommandCheck {
  isValid: boolean;
  error: string;
}

/** Refuses a command that another record (built-ins included) has, letter case ignored. */
export function validateCommand(command: string, editedId?: string, records: unknown = cachedRecords()): CommandCheck {
  const wanted = command.toLowerCase();
  const taken = getAllSnippets(records).some((record) => record.templateAndSnippetId !== editedId && record.command.toLowerCase() === wanted);
  return taken ? { isValid: false, error: COMMAND_TAKEN } : { isValid: true, error: "" };
}

/** The first record whose command equals `command`, letter case ignored. */
export function extractTemplateAndSnippetByCommand(command: string, records: unknown = cachedRecords()): TemplateAndSnippet | undefined {
  const wanted = command.toLowerCase();
  return getAllSnippets(records).find((record) => record.command.toLowerCase() === wanted);
}

/** A new random command of the kind; whether it is free is `validateCommand`'s question. */
export function generateUniqueCommand(kind: TemplateKind, random: () => number = Math.random): string {
  return `${kind === "template" ? "/tmpl" : "/snip"}${Math.floor(random() * 1000)}`;
}

/** Replaces the cached list (tests and harness pages seed it this way). */
export function setTemplatesAndSnippets(list: readonly unknown[]): void {
  QUERYCLIENT.setQueryData([QUERYKEYS.TEMPLATEANDSNIPPET], list);
}

// ---- snippet text ----------------------------------------------------------------------

const isBlock = (value: unknown): value is SnippetBlock => isRecord(value) && Array.isArray(value.children);

/** A snippet's stored text as blocks; null when it is not a list of blocks with `children` lists. */
export function readSnippetBlocks(snippetText: unknown): SnippetBlock[] | null {
  const parsed = typeof snippetText === "string" ? parseCappedJson(snippetText) : undefined;
  return Array.isArray(parsed) && parsed.every(isBlock) ? parsed : null;
}

const nodeText = (node: SnippetLeaf | SnippetBlock): string =>
  isBlock(node) ? node.children.map(nodeText).join("") : typeof node.text === "string" ? node.text : "";

/** One line per block: the concatenated text of its leaves. */
export function blockLines(blocks: readonly SnippetBlock[]): string[] {
  return blocks.map(nodeText);
}

// ---- placing a template ----------------------------------------------------------------

const listOf = <T>(value: unknown, hasId: (entity: Record<string, unknown>) => boolean): T[] =>
  Array.isArray(value) ? (value.filter((entity) => isRecord(entity) && hasId(entity)) as T[]) : [];
const isPosition = (value: unknown): value is Position => isRecord(value) && Number.isFinite(value.x) && Number.isFinite(value.y);

/** The template's entities, deep-copied so that placing never touches the cached record. */
export function readTemplateItems(templateItem: unknown): TemplateItems {
  const items = isRecord(templateItem) && isRecord(templateItem.items) ? templateItem.items : {};
  return deepClone({
    areas: listOf<AreaData>(items.areas, (area) => typeof area.areaId === "string"),
    connections: listOf<ConnectionData>(items.connections, (connection) => typeof connection.connectionId === "string"),
    stacks: listOf<StackData>(items.stacks, (stack) => typeof stack.stackId === "string" && Array.isArray(stack.items)).map((stack) => ({
      ...stack,
      items: stack.items.filter((item) => isRecord(item) && typeof item.itemId === "string"),
    })),
  });
}

/** The stored bounds, or, when they are unreadable, the corners of the entities themselves. */
function boundsOf(templateItem: unknown, items: TemplateItems): TemplateBoundingBox {
  const box = isRecord(templateItem) ? templateItem.boundingBox : undefined;
  if (isRecord(box) && isPosition(box.minPosition) && isPosition(box.maxPosition)) return { minPosition: box.minPosition, maxPosition: box.maxPosition };
  const corners = [...items.stacks, ...items.areas].map((entity) => entity.position).filter(isPosition);
  if (!corners.length) return { minPosition: { x: 0, y: 0 }, maxPosition: { x: 0, y: 0 } };
  const xs = corners.map((p) => p.x);
  const ys = corners.map((p) => p.y);
  return { minPosition: { x: Math.min(...xs), y: Math.min(...ys) }, maxPosition: { x: Math.max(...xs), y: Math.max(...ys) } };
}

const byId = <T>(list: readonly T[], id: (entity: T) => string) => new Map(list.map((entity) => [id(entity), entity] as const));

/**
 * Places a copy of the template named by `command` so that its bounds' midpoint lands 20 units
 * up and left of the pointer: new identifiers, selected, one undo step. A snippet, an unknown
 * command or a template without entities places nothing. From the command input, the input
 * closes once the command names a template.
 */
export function extractAndArrangeTemplateItems(command: string, fromCommandInput = false): void {
  const record = extractTemplateAndSnippetByCommand(command);
  if (record?.type !== "template") return;
  if (fromCommandInput) anchorMode.reset();
  const items = readTemplateItems(record.content.templateItem);
  if (!items.areas.length && !items.stacks.length && !items.connections.length) return;

  const pointer = transformedMouseCordinates(generalStore.mousePosition.mouse);
  const { minPosition, maxPosition } = boundsOf(record.content.templateItem, items);
  const mid = calculateMidPoint(minPosition, maxPosition);
  const offset = { x: pointer.x - TEMPLATE_POINTER_OFFSET.x - mid.x, y: pointer.y - TEMPLATE_POINTER_OFFSET.y - mid.y };
  try {
    selectedContentsStore.setTemplateBuffer(selectedContentsStore.extractToSelectedContent({ AREA: items.areas, STACK: items.stacks }), {
      AREA: byId(items.areas, (area) => area.areaId),
      STACK: byId(items.stacks, (stack) => stack.stackId),
      CONNECTION: byId(items.connections, (connection) => connection.connectionId),
    });
    handlePasteOnCanvas({}, offset, true, "Template");
  } catch (error) {
    logger.error("The template could not be placed:", error);
  } finally {
    selectedContentsStore.resetTemplateBuffer();
  }
}
