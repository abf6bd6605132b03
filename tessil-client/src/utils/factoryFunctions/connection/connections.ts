import type { ConnectionData, IconnectionNode, TconnectionSvgType } from "../../../stores/types";
import { generateConnectionID } from "../../mapStoreFN/connectionIds";
import { recordFactory } from "../recordFactory";

export interface ConnectionOptions {
  type: TconnectionSvgType;
  isDouble?: boolean;
}

/**
 * The connection factory: `from` is a copy of the first end pointing for an arrow; `to` is
 * the second end as given. The record is not added to any map.
 */
export const ConnectionObj = recordFactory(
  ([from, to]: [IconnectionNode, IconnectionNode], { type, isDouble }: ConnectionOptions): ConnectionData => ({
    connectionId: generateConnectionID(from.nodeId, to.nodeId),
    type,
    from: { ...from, pointing: type === "arrow" },
    to,
    lastInteraction: new Date(),
    name: "CONNECTION",
    ...(isDouble === undefined ? {} : { isDouble }),
  }),
);
