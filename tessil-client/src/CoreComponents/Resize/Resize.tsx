/**
 * The resizer around every item's frame. Notes and link buttons get a handle on each side
 * for their width; images get all sides and corners with their aspect ratio kept. While a
 * handle moves, the other selected notes follow on the page only; the store changes once,
 * when the handle is released.
 */
import { useContext, useLayoutEffect, useRef, useState, type ReactNode } from "react";
import { Resizable, type Enable, type ResizeCallback, type ResizeStartCallback } from "re-resizable";
import { cNoteConfig, imageTag } from "../../stores/constants";
import { setSelected } from "../../stores/selectionShims";
import { themeStore } from "../../stores/themeStore";
import type { ItemData, ParentType } from "../../stores/types";
import { resizeAllSelected, type ResizableKind } from "../../utils/resizable/resizableUtils";
import { ConnectedNodesContext, type RedrawConnections } from "../Connections/ConnectionContext";
import type { NoteStates } from "../Item/noteStates";
import { getDragScale } from "./dragScale";

export interface ResizeProps {
  item: ItemData;
  isEditing: boolean;
  parentID: string;
  /** The kind of the item's parent: an area's title note is selected under its area. */
  parentType?: ParentType;
  actionRef: NoteStates;
  mapId: string;
  isSelected: boolean;
  children: ReactNode;
}

const SIDES: Enable = { left: true, right: true };
const ALL_SIDES: Enable = { top: true, right: true, bottom: true, left: true, topRight: true, bottomRight: true, bottomLeft: true, topLeft: true };

/** The size below which a handle cannot take the item, in world pixels. */
export function minimumSize(item: ItemData): { width: number; height: number } {
  const byFont = (item.style?.fontSize ?? 12) + 20;
  return { width: item.style?.isTask === true ? 120 : byFont, height: byFont };
}

/**
 * Hands the latest connection redraw function to the item being resized. Only that item
 * reads the context: every call renders its readers again, and a reader in each item's
 * resizer would render every item's resizer on every move.
 */
function RedrawReader({ into }: { into: { current: RedrawConnections } }) {
  const redraw = useContext(ConnectedNodesContext);
  useLayoutEffect(() => {
    into.current = redraw;
  });
  return null;
}

const noRedraw: RedrawConnections = () => {};

export function Resize({ item, children, parentID, parentType = "STACK", actionRef, mapId, isSelected }: ResizeProps) {
  const redrawConnections = useRef(noRedraw);
  const [scale, setScale] = useState(1);
  const [active, setActive] = useState(false);
  const kind: ResizableKind = item.content?.textContent === imageTag ? "Image" : "Note";
  const min = minimumSize(item);
  // A note without a width of its own keeps the theme's item width, as the frame draws it.
  const customWidth = item.style?.customWidth;
  const imageHeight = kind === "Image" ? item.style?.height : undefined;

  const onResizeStart: ResizeStartCallback = (event) => {
    event.stopPropagation();
    event.preventDefault();
    actionRef.resizing = true;
    setActive(true);
    getDragScale(setScale, mapId);
    if (!isSelected) setSelected({ contentID: item.itemId, type: "Note", parentType, parentID }, mapId);
  };

  const onResize: ResizeCallback = (event, direction, element, delta) => {
    event.stopPropagation();
    event.preventDefault();
    resizeAllSelected(false, item.itemId, mapId, scale, kind, event, direction, element, delta);
    redrawConnections.current();
  };

  const onResizeStop: ResizeCallback = (event, direction, element, delta) => {
    event.stopPropagation();
    event.preventDefault();
    try {
      resizeAllSelected(true, item.itemId, mapId, scale, kind, event, direction, element, delta);
    } finally {
      actionRef.resizing = false;
      setActive(false);
    }
  };

  return (
    <Resizable
      className="resizable"
      data-resizable={item.itemId}
      data-minwidth={min.width}
      data-element-type={kind}
      style={{ position: "relative" }}
      size={{ width: customWidth ?? themeStore.defaultItemWidth, height: imageHeight ?? "auto" }}
      scale={scale}
      maxWidth={cNoteConfig.MAXWIDTH}
      minWidth={min.width}
      minHeight={min.height}
      lockAspectRatio={kind === "Image"}
      enable={kind === "Image" ? ALL_SIDES : SIDES}
      onResizeStart={onResizeStart}
      onResize={onResize}
      onResizeStop={onResizeStop}
    >
      {active && <RedrawReader into={redrawConnections} />}
      {children}
    </Resizable>
  );
}
