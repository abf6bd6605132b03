/** Small map content for tests of the edit operations. */
import type { AreaData, ConnectionData, IconnectionNode, ItemData, MapContentData, PreviewData, StackData } from "../stores/types";

const EPOCH = new Date(0);

export const note = (itemId: string, connections: string[] = []): ItemData => ({
  itemId,
  type: "Note",
  role: "Default",
  position: { x: 0, y: 0 },
  connections,
  style: { customWidth: 200 },
  lastInteraction: EPOCH,
  delete: false,
  newNote: false,
  content: { slateContent: null, textContent: itemId },
});

export const stack = (stackId: string, items: ItemData[], x = 0, y = 0, area = "none"): StackData => ({
  stackId,
  name: "STACK",
  position: { x, y },
  items,
  isContainedInArea: area,
  isTitleNote: false,
  lastInteraction: EPOCH,
});

export const area = (
  areaId: string,
  { x = 0, y = 0, width = 400, height = 400, stacks = [] as string[], connection = [] as string[], titleNote = null as ItemData | null } = {},
): AreaData => ({
  areaId,
  name: "AREA",
  position: { x, y },
  size: { width, height },
  style: {},
  stamps: [],
  encompassingStacks: stacks,
  isAreaAndStack: stacks.length > 0,
  connection,
  titleNote: titleNote as AreaData["titleNote"],
  lastInteraction: EPOCH,
});

export const end = (nodeId: string, parentID: string, nodeType: "STACK" | "AREA" = "STACK"): IconnectionNode => ({
  nodeId,
  parentID,
  nodeType,
});

export const connection = (connectionId: string, from: IconnectionNode, to: IconnectionNode): ConnectionData => ({
  connectionId,
  name: "CONNECTION",
  type: "line",
  from,
  to,
  lastInteraction: EPOCH,
});

/** A connection between two nodes that are their own parents, its ends without a node type. */
export const connectionBetween = (connectionId: string, a: string, b: string): ConnectionData => ({
  connectionId,
  name: "CONNECTION",
  type: "line",
  from: { nodeId: a, parentID: a },
  to: { nodeId: b, parentID: b },
  lastInteraction: EPOCH,
});

export const preview = (previewId: string, x = 0, y = 0): PreviewData => ({
  previewId,
  name: "PREVIEW",
  type: "Web Page",
  content: { type: "Web Page", link: "https://example.org", title: "x" },
  size: { width: 514, height: 321 },
  connections: [],
  scrollPosition: { x: 0, y: 0 },
  position: { x, y },
  lastInteraction: EPOCH,
});

/**
 * An entity or map as it is stored and sent: JSON, its dates as ISO text. Browser pages and the
 * service receive maps in this form.
 */
export const asStored = <T>(value: T): T => JSON.parse(JSON.stringify(value)) as T;

const idOf = (e: object): string => {
  const r = e as Record<string, string>;
  return r.stackId ?? r.areaId ?? r.connectionId ?? r.previewId ?? "";
};

/**
 * Content as undo must restore it: lists in identifier order (re-created entities go to the
 * end of their lists) and without the `lastInteraction` stamps that lookups renew.
 */
export function comparable(content: MapContentData | undefined): unknown {
  const strip = (value: unknown): unknown => {
    if (Array.isArray(value)) return value.map(strip);
    if (value instanceof Date) return value.getTime();
    if (value && typeof value === "object") {
      return Object.fromEntries(
        Object.entries(value)
          .filter(([key, v]) => key !== "lastInteraction" && v !== undefined)
          .map(([key, v]) => [key, strip(v)]),
      );
    }
    return value;
  };
  if (!content) return undefined;
  return Object.fromEntries(
    (["stacks", "areas", "connections", "previews"] as const).map((kind) => [
      kind,
      strip([...(content[kind] ?? [])].sort((a, b) => idOf(a).localeCompare(idOf(b)))),
    ]),
  );
}
