/**
 * Entity lookups by identifier in the live open map, the internal clipboard or the template
 * buffer. A live lookup of a stack or an area stamps what it finds: views redraw only when
 * `lastInteraction` changes, and change tracking then records the entity.
 */
import type { AreaData, ConnectionData, IconnectionNode, StackData, TSource } from "../../stores/types";
import { generalStore } from "../../stores/generalStore";
import { ensureMapContent, getMapContent } from "../../stores/mapDocument";
import { setField, updateItems } from "../../stores/entityValues";
import { warnFallback } from "../../utils/helpers/fallback";

export type LookupKind = "STACK" | "AREA" | "CONNECTION";
/** Reads an entity stored under an identifier in a source other than the live map. */
export type SourceReader = (id: string, kind: LookupKind) => unknown;
type OtherSource = Exclude<TSource, "selectedStore">;

const readers = new Map<OtherSource, SourceReader>();

/**
 * Lets the clipboard ("TessilClipboard") and the template buffer ("Template") answer
 * lookups; until a reader is registered, lookups from that source find nothing.
 */
export function registerLookupSource(source: OtherSource, reader: SourceReader | undefined): void {
  if (reader) readers.set(source, reader);
  else readers.delete(source);
}

export interface LookupOptions {
  source?: TSource;
}

// Per live list, identifier → index, built once and checked on every use: an entry that
// no longer holds the identifier (the list changed) rebuilds it. The store's proxies have
// no read traps, so the identifiers are read straight from the list: a snapshot of a list
// that has changed since its last one is rebuilt element by element, which costs more.
const listIndexes = new WeakMap<object, Map<string, number>>();

function indexIn<T extends object>(list: readonly T[], id: string, key: keyof T): number {
  const cached = listIndexes.get(list)?.get(id);
  if (cached !== undefined && (list[cached] as T | undefined)?.[key] === id) return cached;
  const index = new Map<string, number>();
  for (let i = 0; i < list.length; i++) {
    const entityId = list[i]![key] as unknown as string;
    if (!index.has(entityId)) index.set(entityId, i);
  }
  listIndexes.set(list, index);
  return index.get(id) ?? -1;
}

function fromSource<T>(source: OtherSource, id: string, kind: LookupKind): T | undefined {
  const reader = readers.get(source);
  if (!reader) warnFallback(`the lookup source "${source}"`);
  return id ? (reader?.(id, kind) as T | undefined) : undefined;
}

/**
 * Stamps every item of a stack: the stack's items are replaced once, by stamped copies.
 * A copy differs from its item only by the stamp, so freezing its shell keeps it immutable.
 */
function stampItems(stack: StackData, now: Date): void {
  Object.freeze(now);
  updateItems(stack, (item) => (Object.isFrozen(item) ? Object.freeze({ ...item, lastInteraction: now }) : { ...item, lastInteraction: now }));
}

export function getStackData(
  stackId: string,
  { source = "selectedStore" }: LookupOptions = {},
): { stack: StackData | undefined; stackIndex: number | undefined } {
  if (source !== "selectedStore") {
    const stack = fromSource<StackData>(source, stackId, "STACK");
    return { stack, stackIndex: stack ? 0 : undefined };
  }
  const stacks = stackId ? getMapContent()?.stacks : undefined;
  const stackIndex = stacks ? indexIn(stacks, stackId, "stackId") : -1;
  if (stackIndex < 0) return { stack: undefined, stackIndex: undefined };
  const stack = stacks![stackIndex]!;
  stampItems(stack, new Date());
  return { stack, stackIndex };
}

export function getAreaData(
  areaId: string,
  { source = "selectedStore" }: LookupOptions = {},
): { area: AreaData | undefined; areaIndex: number | undefined } {
  if (source !== "selectedStore") {
    const area = fromSource<AreaData>(source, areaId, "AREA");
    return { area, areaIndex: area ? 0 : undefined };
  }
  const areas = areaId ? getMapContent()?.areas : undefined;
  const areaIndex = areas ? indexIn(areas, areaId, "areaId") : -1;
  if (areaIndex < 0) return { area: undefined, areaIndex: undefined };
  const area = areas![areaIndex]!;
  setField(area, "lastInteraction", new Date());
  return { area, areaIndex };
}

/** The map named by the page address "/map/:mapId", when the window shows one. */
function mapIdFromPath(): string | undefined {
  const path = globalThis.location?.pathname ?? "";
  const match = /\/map\/([^/?#]+)/.exec(path);
  return match?.[1] ? decodeURIComponent(match[1]) : undefined;
}

/** Changes nothing. Without an open map, reads the map named by the page address. */
export function getConnectionData(
  connectionId: string,
  { source = "selectedStore" }: LookupOptions = {},
): { connection: ConnectionData | undefined; connectionIndex: number } {
  if (source !== "selectedStore") {
    const connection = fromSource<ConnectionData>(source, connectionId, "CONNECTION");
    return { connection, connectionIndex: connection ? 0 : -1 };
  }
  const mapId = generalStore.mapID || mapIdFromPath();
  const connections = connectionId && mapId ? ensureMapContent(mapId)?.value.connections : undefined;
  const connectionIndex = connections ? indexIn(connections, connectionId, "connectionId") : -1;
  return { connection: connectionIndex < 0 ? undefined : connections![connectionIndex], connectionIndex };
}

/**
 * The connection identifiers that a connection end keeps, with their holder: the item's
 * `connections` and its stack for a "STACK" end, the area's `connection` and the area for
 * an "AREA" end. Empty when the end is not found. The list is an immutable value: changing
 * it means replacing the field on its holder.
 */
export function getConnectionNodeId(end: IconnectionNode): {
  connectionsArray: string[];
  proxyObj: StackData | AreaData | undefined;
} {
  if (end.nodeType === "AREA") {
    const { area } = getAreaData(end.nodeId);
    if (!area) return { connectionsArray: [], proxyObj: undefined };
    return { connectionsArray: area.connection ?? [], proxyObj: area };
  }
  const { stack } = getStackData(end.parentID);
  const item = stack?.items.find((candidate) => candidate.itemId === end.nodeId);
  if (!item) return { connectionsArray: [], proxyObj: stack };
  return { connectionsArray: item.connections ?? [], proxyObj: stack };
}
