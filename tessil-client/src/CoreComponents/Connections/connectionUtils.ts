/** Connection removal and the bump of connections whose notes moved to another stack. */
import type { ItemData } from "../../stores/types";
import { generalStore } from "../../stores/generalStore";
import { getMapContent } from "../../stores/mapDocument";
import { setField } from "../../stores/entityValues";
import { trackDeletedData } from "../../utils/mapStoreFN/trackingChanges";
import { recordChange, type TAction } from "../CMS/actions";
import { getConnectionData } from "../CMS/lookups";

/**
 * Removes a connection from the open map and tracks its identifier as deleted. Without an
 * index the connection is looked up first; false when it is not there.
 */
export function deleteConnection({ connectionId, connectionIndex }: { connectionId: string; connectionIndex?: number }): boolean {
  const connections = getMapContent()?.connections;
  let index = connectionIndex;
  if (index === undefined) {
    index = getConnectionData(connectionId).connectionIndex;
    if (index < 0) return false;
  }
  if (!connections || connections[index]?.connectionId !== connectionId) return false;
  trackDeletedData("connections", connectionId, generalStore.mapID ?? undefined);
  connections.splice(index, 1);
  return true;
}

/**
 * For notes moved into the stack `stackId`: renews each of their connections'
 * `lastInteraction` (their views look the moved elements up again) and points the moved
 * note's end at its new stack, so the connection can still be found and removed through
 * that end. One "Drop" record per connection.
 */
export function updateConnectingNodeparentID(items: readonly ItemData[], stackId: string): TAction[] {
  const connections = getMapContent()?.connections;
  if (!connections?.length) return [];
  const byId = new Map(connections.map((connection) => [connection.connectionId, connection]));
  const actions: TAction[] = [];
  const now = new Date();
  for (const item of items) {
    for (const id of item.connections ?? []) {
      const connection = byId.get(id);
      if (!connection) continue;
      const record = recordChange("CONNECTION", "Drop", connection, () => {
        setField(connection, "lastInteraction", now);
        for (const side of ["from", "to"] as const) {
          const end = connection[side];
          if (end.nodeId === item.itemId && end.nodeType !== "AREA") setField(connection, side, { ...end, parentID: stackId });
        }
      });
      actions.push(record);
    }
  }
  return actions;
}
