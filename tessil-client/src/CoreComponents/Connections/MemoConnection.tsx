/** The connection view; the connections subsystem draws the line between the two nodes. */
import { memo } from "react";
import type { DateLike, IconnectionNode, TconnectionSvgType } from "../../stores/types";

export interface ConnectionViewProps {
  connectionId: string;
  from: IconnectionNode;
  to: IconnectionNode;
  type: TconnectionSvgType;
  isDouble: boolean;
  lastInteraction: DateLike;
}

export const MemoConnection = memo(function MemoConnection(_props: ConnectionViewProps) {
  return null;
});
