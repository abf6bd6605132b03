/**
 * The resizer of an area: its box at the area's position and size, behind stacks and notes,
 * with handles on the right, the bottom and the bottom-right corner. The box follows the
 * pointer at the current zoom and the connections follow it; the record changes once, for
 * every selected area, when the handle is released.
 */
import { useContext, useState, type ReactNode, type RefObject } from "react";
import { Resizable, type Enable, type ResizeCallback, type ResizeStartCallback } from "re-resizable";
import { updateRefStore } from "../../stores/selectedContentRef";
import { setSelected } from "../../stores/selectionShims";
import type { AreaData } from "../../stores/types";
import { HandleRisizeAction } from "../CMS/resizeActions";
import { ConnectionContext } from "../Connections/ConnectionContext";
import { getDragScale } from "../Resize/dragScale";

const HANDLES: Enable = { right: true, bottom: true, bottomRight: true };

/** The narrowest an area's handle takes it, in world units. */
export const areaMinWidth = (area: Pick<AreaData, "style">): number => (area.style?.fontSize ?? 12) + 20;

export interface AreaResizeProps {
  area: AreaData;
  isSelected: boolean;
  mapId: string;
  areaRef: RefObject<HTMLDivElement | null>;
  children: ReactNode;
}

export function AreaResize({ area, isSelected, mapId, areaRef, children }: AreaResizeProps) {
  const redrawConnections = useContext(ConnectionContext);
  const [scale, setScale] = useState(1);
  const content = { contentID: area.areaId, parentID: area.areaId, type: "Area" as const, parentType: "AREA" as const };

  const onResizeStart: ResizeStartCallback = (event) => {
    event.stopPropagation();
    getDragScale(setScale, mapId);
    if (!isSelected) setSelected(content, mapId);
  };

  const onResize: ResizeCallback = (event) => {
    event.stopPropagation();
    redrawConnections();
  };

  const onResizeStop: ResizeCallback = (event, _direction, _element, delta) => {
    event.stopPropagation();
    if (areaRef.current) updateRefStore(areaRef.current, area, { parentName: "AREA", parentId: area.areaId, type: "Area" });
    HandleRisizeAction({ width: delta.width, height: delta.height }, { targetElement: "AREA" });
    redrawConnections();
  };

  return (
    <Resizable
      data-area-resizer={area.areaId}
      style={{ position: "absolute", left: area.position.x, top: area.position.y, zIndex: -1 }}
      size={{ width: area.size.width, height: area.size.height }}
      scale={scale}
      minWidth={areaMinWidth(area)}
      enable={HANDLES}
      onResizeStart={onResizeStart}
      onResize={onResize}
      onResizeStop={onResizeStop}
    >
      {children}
    </Resizable>
  );
}
