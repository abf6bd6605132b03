import { useSnapshot } from "valtio";
import { currentMapContentStore } from "../../../stores/mapStore";
import { MemoConnection } from "../../Connections/MemoConnection";

export function RenderConnections({ mapId }: { mapId: string }) {
  const connections = useSnapshot(currentMapContentStore)[mapId]?.value?.connections;
  if (!connections) return null;
  return connections.map((connection) => (
    <MemoConnection
      key={connection.connectionId}
      connectionId={connection.connectionId}
      from={connection.from}
      to={connection.to}
      type={connection.type}
      isDouble={"isDouble" in connection ? Boolean(connection.isDouble) : false}
      lastInteraction={connection.lastInteraction}
    />
  ));
}
