/**
 * Taking content out of the open map: notes, stacks, areas, title notes, previews and
 * connections. Each function returns its history records for the caller to add.
 */
import type { AreaData, ConnectionData, IconnectionNode, ItemData, StackData } from "../../stores/types";
import { getMapContent } from "../../stores/mapDocument";
import { setField, updateItem } from "../../stores/entityValues";
import { getPreview } from "../../utils/mapStoreFN/mapStoreFN_previews";
import { deleteConnection } from "../Connections/connectionUtils";
import { TessilAction, recordChange, recordOf, type TAction } from "./actions";
import { getAreaData, getConnectionData, getConnectionNodeId, getStackData } from "./lookups";

/** Takes out the element at `index`; a list holding it. */
export function deleteWithIndex<T>(list: T[], index: number): T[] {
  return list.splice(index, 1);
}

/**
 * Takes out every item whose identifier is given; the removed items (immutable, so shared
 * safely) in reverse stack order.
 */
export function removeItemsFromStack(stack: StackData, itemIds: Iterable<string>): ItemData[] {
  const ids = new Set(itemIds);
  const removed = stack.items.filter((item) => ids.has(item.itemId)).reverse();
  if (removed.length) setField(stack, "items", stack.items.filter((item) => !ids.has(item.itemId)));
  return removed;
}

/** Removes one connection (by identifier, or as found with its index); its record, or null. */
export function deleteConnectionFromStore(
  target: string | { connection: ConnectionData; connectionIndex: number },
): TAction | null {
  const { connection, connectionIndex } = typeof target === "string" ? getConnectionData(target) : target;
  if (!connection || connectionIndex < 0) return null;
  const before = recordOf(connection);
  if (!deleteConnection({ connectionId: connection.connectionId, connectionIndex })) return null;
  return new TessilAction("CONNECTION", "Remove", before, null);
}

/** Takes a connection identifier off the node at one end; its holder's record, or none. */
function cleanEnd(end: IconnectionNode, connectionId: string): TAction | undefined {
  const { connectionsArray, proxyObj } = getConnectionNodeId(end);
  const index = connectionsArray.indexOf(connectionId);
  if (!proxyObj || index < 0) return undefined;
  const kept = connectionsArray.filter((_, i) => i !== index);
  return end.nodeType === "AREA"
    ? recordChange("AREA", "Remove", proxyObj as AreaData, (area) => setField(area, "connection", kept))
    : recordChange("STACK", "Remove", proxyObj as StackData, (stack) => updateItem(stack, end.nodeId, (item) => ({ ...item, connections: kept })));
}

/**
 * Removes connections and takes each identifier off every end that stays, with a record of
 * its holder: an end stays unless its node is among `removedNodes` (every node the calling
 * operation removes, so a node removed later in the same step gets no record of its own,
 * and a selected node that the operation keeps is still cleaned). With `isNewNote` (the
 * note editor dropping an emptied note made with its connection) the first connection
 * found is removed and nothing more is done or recorded.
 */
export function removeConnectionAndConnectingNode(
  connectionIds: readonly string[],
  isNewNote = false,
  removedNodes: ReadonlySet<string> = new Set(),
): { actions: TAction[] } {
  const actions: TAction[] = [];
  for (const id of connectionIds) {
    const found = getConnectionData(id);
    if (!found.connection) continue;
    if (isNewNote) {
      deleteConnectionFromStore({ connection: found.connection, connectionIndex: found.connectionIndex });
      return { actions: [] };
    }
    const { from, to } = found.connection;
    for (const end of [from, to]) {
      if (removedNodes.has(end.nodeId)) continue;
      const record = cleanEnd(end, id);
      if (record) actions.push(record);
    }
    // Cleaning an end may have moved the connection in its list: look it up again.
    const removed = deleteConnectionFromStore(id);
    if (removed) actions.push(removed);
  }
  return { actions };
}

export interface RemovedStack {
  actions: TAction[];
  stack: StackData;
  deletedNotes: ItemData[];
  deleteType: "Stack" | "notes";
}

export interface RemoveOptions {
  deleteStack?: boolean;
  isNewStack?: boolean;
  /** Every node the whole operation removes; their connection ends are not cleaned. */
  removing?: ReadonlySet<string>;
}

/**
 * Takes notes out of a live stack, or the whole stack when `deleteStack` is set or every
 * item is named, with their connections. The connection records come first, the stack's
 * ("Remove", before, after) last; null when the stack is not found.
 */
export function removeNoteOrStack(
  stackId: string,
  noteIds: readonly string[],
  { deleteStack = false, isNewStack = false, removing }: RemoveOptions = {},
): RemovedStack | null {
  const { stack, stackIndex } = getStackData(stackId);
  const stacks = getMapContent()?.stacks;
  if (!stack || stackIndex === undefined || !stacks) return null;
  const named = new Set(noteIds);
  const present = stack.items.filter((item) => named.has(item.itemId)).length;
  if (!deleteStack && present === 0) return null;
  const before = recordOf(stack);
  const whole = deleteStack || present === stack.items.length;
  let deletedNotes: ItemData[];
  if (whole) {
    deletedNotes = before.items;
    deleteWithIndex(stacks, stackIndex);
  } else {
    deletedNotes = removeItemsFromStack(stack, noteIds);
  }
  const connectionIds = [...new Set(deletedNotes.flatMap((item) => item.connections ?? []))];
  const removedNodes = new Set([...(removing ?? []), ...deletedNotes.map((item) => item.itemId)]);
  // Records of this stack's own remaining notes losing a connection are covered by the
  // stack's record below; kept, their `before` (taken after the removal) would win the
  // merge and an undo could not bring the removed notes back.
  const connectionActions = connectionIds.length
    ? removeConnectionAndConnectingNode(connectionIds, isNewStack, removedNodes).actions.filter(
        (action) => !(action.contentType === "STACK" && action.id === stackId),
      )
    : [];
  const after = whole ? null : recordOf(stack);
  return {
    actions: [...connectionActions, new TessilAction("STACK", "Remove", before, after)],
    stack,
    deletedNotes,
    deleteType: whole ? "Stack" : "notes",
  };
}

/** The item identifiers of the live stacks named. */
export function nodesOfStacks(stackIds: Iterable<string>): string[] {
  const stacks = getMapContent()?.stacks ?? [];
  const wanted = new Set(stackIds);
  return stacks.filter((stack) => wanted.has(stack.stackId)).flatMap((stack) => stack.items.map((item) => item.itemId));
}

/**
 * Removes an area with its stacks and its connections; every end that stays (neither the
 * area, nor a note of its stacks, nor among `removing`) loses the connection with a record,
 * whether it is the connection's `from` or its `to`. Removed stacks are put into
 * `removedStacks`. The area's record ("Remove", before, null) comes last.
 */
export function deleteArea(
  areaId: string,
  removedStacks: Map<string, StackData>,
  removing: ReadonlySet<string> = new Set(),
): { actions: TAction[] } | undefined {
  const { area } = getAreaData(areaId);
  if (!area) return undefined;
  const before = recordOf(area);
  const actions: TAction[] = [];
  const stackIds = [...area.encompassingStacks];
  const goes = new Set([...removing, areaId, ...nodesOfStacks(stackIds)]);
  for (const stackId of stackIds) {
    const removed = removeNoteOrStack(stackId, [], { deleteStack: true, removing: goes });
    if (!removed) continue;
    actions.push(...removed.actions);
    removedStacks.set(stackId, removed.stack);
  }
  if (area.connection?.length) {
    actions.push(...removeConnectionAndConnectingNode([...area.connection], false, goes).actions);
  }
  const areas = getMapContent()?.areas;
  const index = areas?.findIndex((candidate) => candidate.areaId === areaId) ?? -1;
  if (areas && index >= 0) deleteWithIndex(areas, index);
  actions.push(new TessilAction("AREA", "Remove", before, null));
  return { actions };
}

/** Clears an area's title note; the area stays. */
export function removeAreaTitleNote(areaId: string, _notes?: unknown): { action: TAction; area: AreaData } | undefined {
  const { area } = getAreaData(areaId);
  if (!area) return undefined;
  return { action: recordChange("AREA", "Remove", area, () => setField(area, "titleNote", null)), area };
}

/** Removes a preview; no record when it is not found. */
export function deletePreview(previewId: string): { action?: TAction } {
  const found = getPreview(previewId);
  const previews = getMapContent()?.previews;
  if (!found || !previews) return {};
  const before = recordOf(found.preview);
  deleteWithIndex(previews, found.previewIndex);
  return { action: new TessilAction("PREVIEW", "Remove", before, null) };
}
