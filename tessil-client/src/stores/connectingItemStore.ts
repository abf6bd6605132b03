/**
 * The connection a note drag may make: its first end is set when the drag starts, its second
 * when the note is dropped on another stack's note; the drag's end makes it and resets.
 */
import { proxy } from "valtio";
import { createConnection } from "../utils/mapStoreFN/mapStoreFN_connection";
import type { IconnectionNode } from "./types";

export interface ConnectingNotesValue {
  mapID: string | null;
  isDragging: boolean;
  connectPairs: [IconnectionNode | null, IconnectionNode | null];
  type: "line" | "arrow";
  /** The dragged note's border colour; the connection record does not take it over. */
  connectionColor?: string;
}

export interface ConnectItemsStore {
  connectionNode: ConnectingNotesValue;
  creatingConnection: boolean;
  /** Called at the end of every note drag. */
  connectNode(): void;
}

const idle = (): ConnectingNotesValue => ({ mapID: null, isDragging: false, connectPairs: [null, null], type: "line" });

export function resetConnectItems(): void {
  connectItemsStore.connectionNode = idle();
  connectItemsStore.creatingConnection = false;
}

export const connectItemsStore: ConnectItemsStore = proxy<ConnectItemsStore>({
  connectionNode: idle(),
  creatingConnection: false,
  connectNode() {
    const { connectPairs, mapID, type, connectionColor } = connectItemsStore.connectionNode;
    const [from, to] = connectPairs;
    if (from && to) createConnection([{ ...from }, { ...to }], mapID, type, connectionColor);
    resetConnectItems();
  },
});
