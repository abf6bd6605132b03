/**
 * The resizer around every item's frame. Notes and link buttons get a handle on each side
 * for their width; images get all sides and corners with their aspect ratio kept. While a
 * handle moves, the other selected notes follow on the page only; the store changes once,
 * when the handle is released.
 */
import { useContext, useState, type ReactNode } from "react";
import { Resizable, type Enable, type ResizeCallback, type ResizeStartCallback } from "re-resizable";
import { cNoteConfig, imageTag } from "../../stores/constants";
import { setSelected } from "../../stores/selectionShims";
import { themeStore } from "../../stores/themeStore";
import type { ItemData, ParentType } from "../../stores/types";
import { resizeAllSelected, type ResizableKind } from "../../utils/resizable/resizableUtils";
import { ConnectedNodesContext } from "../Connections/ConnectionContext";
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

export function Resize({ item, children, parentID, parentType = "STACK", actionRef, mapId, isSelected }: ResizeProps) {
  const redrawConnections = useContext(ConnectedNodesContext);
  const [scale, setScale] = useState(1);
  const kind: ResizableKind = item.content?.textContent === imageTag ? "Image" : "Note";
  const min = minimumSize(item);
  // A note without a width of its own keeps the theme's item width, as the frame draws it.
  const customWidth = item.style?.customWidth;
  const imageHeight = kind === "Image" ? item.style?.height : undefined;

  const onResizeStart: ResizeStartCallback = (event) => {
    event.stopPropagation();
    event.preventDefault();
    actionRef.resizing = true;
    getDragScale(setScale, mapId);
    if (!isSelected) setSelected({ contentID: item.itemId, type: "Note", parentType, parentID }, mapId);
  };

  const onResize: ResizeCallback = (event, direction, element, delta) => {
    event.stopPropagation();
    event.preventDefault();
    resizeAllSelected(false, item.itemId, mapId, scale, kind, event, direction, element, delta);
    redrawConnections();
  };

  const onResizeStop: ResizeCallback = (event, direction, element, delta) => {
    event.stopPropagation();
    event.preventDefault();
    try {
      resizeAllSelected(true, item.itemId, mapId, scale, kind, event, direction, element, delta);
    } finally {
      actionRef.resizing = false;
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
      {children}
    </Resizable>
  );
}
