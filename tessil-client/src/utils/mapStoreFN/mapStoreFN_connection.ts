/**
 * Making and toggling connections. A note dragged onto another node makes a connection
 * between them, one undo step; dragging between the same two nodes again toggles it (removes
 * it or changes its form) outside the history.
 */
import type { AreaData, ConnectionData, IconnectionNode, StackData, TconnectionSvgType } from "../../stores/types";
import { generalStore } from "../../stores/generalStore";
import { getMapContent } from "../../stores/mapDocument";
import { setField, storeEntity, updateItem } from "../../stores/entityValues";
import { ConnectionObj } from "../factoryFunctions/connection/connections";
import { TessilAction, recordChange, recordOf, type TAction } from "../../CoreComponents/CMS/actions";
import { addToStep, inOneStep } from "../../CoreComponents/CMS/historySteps";
import { getAreaData, getConnectionNodeId, getStackData } from "../../CoreComponents/CMS/lookups";
import { removeConnectionAndConnectingNode } from "../../CoreComponents/CMS/removal";
import { connectionIdForPair, findConnectionBetween } from "./connectionIds";

export * from "./connectionIds";

const isArea = (end: IconnectionNode): boolean => end.nodeType === "AREA";

const withId = (list: readonly string[] | undefined, id: string): string[] => (list?.includes(id) ? [...list] : [...(list ?? []), id]);

/**
 * Gives both ends of a new connection its identifier, `from` first: an area in its
 * `connection` list, a note in its `connections` list (each made when missing). An end
 * whose area, stack or note is not found is skipped. The holders' "New Connection" records.
 */
export function updateConnectionNode(connection: ConnectionData): TAction[] {
  const id = connection.connectionId;
  const actions: TAction[] = [];
  for (const end of [connection.from, connection.to]) {
    if (isArea(end)) {
      const { area } = getAreaData(end.nodeId);
      if (area) actions.push(recordChange("AREA", "New Connection", area, (live: AreaData) => setField(live, "connection", withId(live.connection, id))));
      continue;
    }
    const { stack } = getStackData(end.parentID);
    if (!stack?.items.some((item) => item.itemId === end.nodeId)) continue;
    actions.push(
      recordChange("STACK", "New Connection", stack, (live: StackData) =>
        updateItem(live, end.nodeId, (item) => ({ ...item, connections: withId(item.connections, id) })),
      ),
    );
  }
  return actions;
}

/** Whether a drag of `dragged` with the `incoming` form removes the connection instead of changing it. */
export function shouldDelete(incoming: TconnectionSvgType, connection: ConnectionData, dragged: IconnectionNode): boolean {
  if (incoming === "line") return connection.type === "line";
  const { from, to } = connection;
  return (from.nodeId === dragged.nodeId && from.pointing === true) || (to.nodeId === dragged.nodeId && to.pointing === true);
}

/** Whether the node of a connection end is in the open map (a note inside its `parentID` stack). */
function endFound(end: IconnectionNode): boolean {
  const { proxyObj } = getConnectionNodeId(end);
  if (!proxyObj) return false;
  return isArea(end) || (proxyObj as StackData).items.some((item) => item.itemId === end.nodeId);
}

/**
 * Removes a connection and its identifier from both ends' lists, tracking it as deleted;
 * only when both ends are found, else nothing changes. False when nothing was removed.
 */
export function removeConnection(connection: ConnectionData): boolean {
  if (!endFound(connection.from) || !endFound(connection.to)) return false;
  // The records are dropped: a toggle makes no history step.
  const { actions } = removeConnectionAndConnectingNode([connection.connectionId]);
  return actions.some((action) => action.contentType === "CONNECTION");
}

/**
 * Toggles an existing connection by a drag of `dragged` with the `incoming` form: removes it
 * (`shouldDelete`), or makes it a line (neither end pointing) or an arrow (the dragged end
 * points as well). Nothing of it is recorded in the history.
 */
export function handleConnectedItem(incoming: TconnectionSvgType, connection: ConnectionData, dragged: IconnectionNode): void {
  if (shouldDelete(incoming, connection, dragged)) {
    removeConnection(connection);
    return;
  }
  const { from, to } = connection;
  if (incoming === "line") {
    setField(connection, "from", { ...from, pointing: false });
    setField(connection, "to", { ...to, pointing: false });
  } else if (from.nodeId === dragged.nodeId) {
    setField(connection, "from", { ...from, pointing: true });
  } else if (to.nodeId === dragged.nodeId) {
    setField(connection, "to", { ...to, pointing: true });
  }
  setField(connection, "type", incoming);
  setField(connection, "lastInteraction", new Date());
}

/**
 * Makes the connection between the dragged note (`pair[0]`) and the node it was dropped on,
 * or toggles the pair's existing connection. Only a connection whose ends are this very pair
 * counts as the pair's; a new one takes the pair's free identifier. A new connection is one
 * history step holding its ends' records and its own. Works on the open map only.
 */
export function createConnection(
  pair: [IconnectionNode, IconnectionNode],
  mapID: string | null,
  type: TconnectionSvgType,
  _connectionColor?: string,
): void {
  const [from, to] = pair;
  const content = mapID && mapID === generalStore.mapID ? getMapContent(mapID) : undefined;
  if (!content || from.nodeId === to.nodeId) return;
  content.connections ??= [];
  const connections = content.connections;
  const existing = findConnectionBetween(from.nodeId, to.nodeId, connections);
  if (existing) {
    handleConnectedItem(type, existing, from);
    return;
  }
  const record = ConnectionObj([{ ...from }, { ...to }], { type });
  record.connectionId = connectionIdForPair(from.nodeId, to.nodeId, connections);
  storeEntity(record);
  inOneStep(() => {
    addToStep(updateConnectionNode(record));
    addToStep([new TessilAction("CONNECTION", "New Connection", null, recordOf(record))]);
    connections.push(record);
  });
}
