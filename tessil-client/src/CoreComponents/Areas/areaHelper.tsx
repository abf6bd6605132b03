/** The inner surface of an area, which takes dropped notes and double-clicks, and the hint of an empty area. */
import { useRef, type ReactNode } from "react";
import type { AreaViewProps } from "../Canvas/renderers/entityViews";
import { CANVAS_ELEMENT_ID } from "../Canvas/selection/bandRules";
import { Drop } from "../CMS/drop";
import { storedZoom } from "../DragLayer/canvasDrop";
import { useNoteDropTarget } from "../DragLayer/dragSources";
import { hotKeyStateStore, type HotKeysState } from "../../stores/hotKeyStateStore";
import type { AreaData } from "../../stores/types";
import { handleCreateItemInArea } from "./areaOperations";

export const AREA_HINT = "double click 🖱️ or drop ⬇️ notes into area to add";
/** Areas narrower than this show the hint in tiny text. */
export const SMALL_AREA_WIDTH = 200;

export interface AreaDropZoneProps extends AreaViewProps {
  children?: ReactNode;
  hotkey: Pick<HotKeysState, "isAltActive" | "isShiftActive">;
}

/**
 * Bears the canvas background's identifier, so that a band may start from it, except while
 * Shift or Alt is held: then a press drags the area. Dropped notes move (with Alt, copy) into
 * the area.
 */
export function AreaDropZone({ area, mapId, hotkey, children }: AreaDropZoneProps) {
  const element = useRef<HTMLDivElement>(null);
  const areaId = area.areaId;
  useNoteDropTarget(element, {
    drop: (payload, monitor) =>
      Drop(
        { posDiff: monitor.getDifferenceFromInitialOffset() ?? { x: 0, y: 0 }, zoomlevel: storedZoom(mapId), draggedItemProps: { ...payload } },
        { dropZone: "area", dropTargetDetails: { id: areaId } },
        hotKeyStateStore.current.isAltActive,
      ),
  });
  return (
    <div
      ref={element}
      id={hotkey.isAltActive || hotkey.isShiftActive ? "" : CANVAS_ELEMENT_ID}
      data-area-surface={areaId}
      onDoubleClick={(event) => {
        event.stopPropagation();
        event.preventDefault();
        handleCreateItemInArea(event, mapId, areaId);
      }}
      style={{ width: "100%", height: "100%", display: "flex", alignItems: "center", justifyContent: "center", minWidth: 0 }}
    >
      {children}
    </div>
  );
}

/** Whether an area shows the hint: only while it lists no stack and has no headline stack. */
export const showsHint = (area: Pick<AreaData, "encompassingStacks" | "isAreaAndStack">): boolean =>
  area.encompassingStacks.length === 0 && !area.isAreaAndStack;

export function AreaInfo({ area }: Pick<AreaViewProps, "area">) {
  if (!showsHint(area as AreaData)) return null;
  return (
    <p id={`text-${area.areaId}`} className="area-hint" style={{ fontSize: area.size.width < SMALL_AREA_WIDTH ? "5px" : "0.75rem" }}>
      {AREA_HINT}
    </p>
  );
}
