/**
 * The view of one connection. It finds its nodes' anchor elements when it is placed and
 * again whenever its `lastInteraction` changes (an operation that re-creates a node's
 * element renews it); until both are found it draws nothing. Its measuring is done by the
 * page's connection passes (connectionDrawing), so a redraw renders only the views whose
 * ends moved.
 */
import { useLayoutEffect, useState, useSyncExternalStore } from "react";
import type { DateLike, IconnectionNode, TconnectionSvgType } from "../../stores/types";
import { CONNECTIONANCHOR } from "./ConnectionContext";
import { ConnectionSlot, addConnectionSlot, requestConnectionDraw } from "./connectionDrawing";
import { arrowHeads } from "./geometry";
import { SvgConnection } from "./SvgConnection";

export interface ConnectionViewProps {
  connectionId: string;
  from: IconnectionNode;
  to: IconnectionNode;
  type: TconnectionSvgType;
  isDouble: boolean;
  lastInteraction: DateLike;
}

const stampOf = (value: DateLike): string | number => (value instanceof Date ? value.getTime() : String(value));

export function ConnectionV2({ connectionId, from, to, type, isDouble, lastInteraction }: ConnectionViewProps) {
  const [slot] = useState(() => new ConnectionSlot());
  useLayoutEffect(() => addConnectionSlot(slot), [slot]);

  const stamp = stampOf(lastInteraction);
  useLayoutEffect(() => {
    const fromAnchor = document.getElementById(CONNECTIONANCHOR + from.nodeId);
    const toAnchor = document.getElementById(CONNECTIONANCHOR + to.nodeId);
    if (fromAnchor && toAnchor) slot.anchors = { from: fromAnchor, to: toAnchor };
    requestConnectionDraw();
  }, [slot, stamp, from.nodeId, to.nodeId]);

  const geometry = useSyncExternalStore(slot.subscribe, slot.read);
  if (!geometry) return null;
  const { arrowStart, arrowEnd } = arrowHeads(type, from, to, isDouble);
  return (
    <SvgConnection
      connectionId={connectionId}
      path={geometry.path}
      containerStyle={geometry.containerStyle}
      arrowPoints={geometry.arrowPoints}
      arrowStart={arrowStart}
      arrowEnd={arrowEnd}
      svg={type === "arrow" ? "solid" : "dashed"}
    />
  );
}
