/**
 * A stack on the canvas: its root at the stack's position, the body that clears the selection
 * when clicked between items, and its items, each drawn through the renderer. In insert mode a
 * stack of several items shows as a translucent panel where dropped notes can go.
 */
import { memo, type CSSProperties, type MouseEvent, type ReactNode } from "react";
import { cGeneralElClassName } from "../../stores/constants";
import { resetSelected } from "../../stores/selectionShims";
import type { TPosition } from "../../stores/types";
import { RenderSelectedContent } from "../Canvas/renderers/RenderSelectedContent";
import type { StackViewProps } from "../Canvas/renderers/entityViews";

const PANEL_BODY: CSSProperties = {
  width: "auto",
  height: "auto",
  boxShadow: "0px 4px 15px rgba(0, 0, 0, 0.1)",
  padding: "8px",
  border: "0.5px solid rgba(255, 255, 255, 0.2)",
  borderRadius: "20px",
  background: "rgba(255, 255, 255, 0.1)",
  backdropFilter: "blur(10px)",
  boxSizing: "border-box",
};
const PLAIN_BODY: CSSProperties = { width: "auto", height: "auto" };
const PANEL_INNER: CSSProperties = {
  maxWidth: "auto",
  background: "#ffffff1f",
  backdropFilter: "blur(3px)",
  borderRadius: "12px",
  width: "max-content",
  padding: "8px",
  border: "1px solid #ffffff24",
};

export interface StackContainerProps {
  children: ReactNode;
  position: TPosition;
  /** Insert mode is on and the stack holds more than one item. */
  insertModeActive: boolean;
  mapID: string;
  isCollapsed?: boolean;
}

export function StackContainer({ children, insertModeActive, mapID, isCollapsed }: StackContainerProps) {
  // A click between items: items stop their own clicks, so this one reached the body.
  const onClick = (event: MouseEvent) => {
    event.stopPropagation();
    resetSelected(mapID);
  };
  const visibility = isCollapsed ? "hidden pointer-events-none" : "unset pointer-events-auto";
  return (
    <div
      className={`${cGeneralElClassName} stack stack-container-parent ${visibility}`}
      onClick={onClick}
      style={{ ...(insertModeActive ? PANEL_BODY : PLAIN_BODY), pointerEvents: "inherit" }}
    >
      <div style={insertModeActive ? PANEL_INNER : undefined}>{children}</div>
    </div>
  );
}

export const Stack = memo(function Stack({ stack, insertModeActive, selectoRef, mapId, index }: StackViewProps) {
  const isContainedInArea = stack.isContainedInArea || "none";
  const total = stack.items.length;
  return (
    <div
      id={stack.stackId}
      data-contained-area-id={isContainedInArea}
      data-index={index}
      data-drag={stack.stackId}
      className={`${isContainedInArea} stack-root s3k`}
      // Paint containment: nothing of the stack draws outside its box, so panning the content
      // layer repaints no stack. The drag layer lifts it while a note is dragged out.
      style={{ position: "absolute", left: stack.position?.x ?? 0, top: stack.position?.y ?? 0, pointerEvents: "inherit", contain: "paint" }}
    >
      <StackContainer position={stack.position} insertModeActive={insertModeActive && total > 1} mapID={mapId} isCollapsed={stack.isCollapsed}>
        {stack.items.map((item, itemIndex) => (
          <RenderSelectedContent
            key={item.itemId}
            mapID={mapId}
            ID={item.itemId}
            renderComponentType="STACK"
            childprops={{
              item,
              parentID: stack.stackId,
              parentType: "STACK",
              lastInteraction: item.lastInteraction,
              mapId,
              selectoRef,
              isContainedInArea,
              totalItemsInStack: total,
              itemIndexPosition: itemIndex,
              insertModeActive,
              isPanning: false,
            }}
          />
        ))}
      </StackContainer>
    </div>
  );
});
