/**
 * The resizer of a preview window: right, bottom and bottom-right handles while expanded, the
 * width held between 50 and 800 world units. Pointer travel is divided by the zoom, and the
 * size change is applied to every selected preview in one step when the handle is released.
 */
import { useState, type MutableRefObject, type ReactNode } from "react";
import { Resizable, type Enable, type ResizeCallback, type ResizeStartCallback } from "re-resizable";
import type { Snapshot } from "valtio";
import { setSelected } from "../../stores/selectionShims";
import type { PreviewData, TSize } from "../../stores/types";
import { HandleRisizeAction } from "../CMS/resizeActions";
import { getDragScale } from "../Resize/dragScale";

export const PREVIEW_MIN_WIDTH = 50;
export const PREVIEW_MAX_WIDTH = 800;
export const COLLAPSED_HEIGHT = 56;

/** The window's shared gesture flags: no drag starts while a resize is under way. */
export interface PreviewAction {
  dragging: boolean;
  resizing: boolean;
}

export interface PreviewResizableComponentProps {
  children: ReactNode;
  previewId: string;
  mapId: string;
  previewData: PreviewData | Snapshot<PreviewData>;
  isSelected: boolean;
  isCollapsed: boolean;
  previewAction: PreviewAction;
  /** The size shown while a handle moves, and null when it is released. */
  onLiveResize?: (size: TSize | null) => void;
  /** Receives the window's element. */
  windowRef?: MutableRefObject<HTMLElement | null>;
}

const EXPANDED_HANDLES: Enable = { right: true, bottom: true, bottomRight: true };
const NO_HANDLES: Enable = {};
const HANDLE_STYLES = { right: { cursor: "ew-resize" } };

export function PreviewResizableComponent({
  children,
  previewId,
  mapId,
  previewData,
  isSelected,
  isCollapsed,
  previewAction,
  onLiveResize,
  windowRef,
}: PreviewResizableComponentProps) {
  const [scale, setScale] = useState(1);
  const { position, size } = previewData;

  const onResizeStart: ResizeStartCallback = (event) => {
    event.stopPropagation();
    event.preventDefault();
    if (!isSelected) setSelected({ contentID: previewId, type: "Preview", parentType: "PREVIEW", parentID: previewId }, mapId);
    previewAction.resizing = true;
    getDragScale(setScale, mapId);
  };

  const onResize: ResizeCallback = (_event, _direction, element) => {
    onLiveResize?.({ width: element.offsetWidth, height: element.offsetHeight });
  };

  const onResizeStop: ResizeCallback = (event, _direction, _element, delta) => {
    event.stopPropagation();
    event.preventDefault();
    try {
      HandleRisizeAction({ width: delta.width, height: delta.height }, { targetElement: "PREVIEW" });
    } finally {
      previewAction.resizing = false;
      onLiveResize?.(null);
    }
  };

  return (
    <Resizable
      ref={(instance) => {
        if (windowRef) windowRef.current = instance?.resizable ?? null;
      }}
      className="preview-resizable"
      data-resizable={previewId}
      style={{ position: "absolute", left: position.x, top: position.y }}
      size={{ width: size.width, height: isCollapsed ? COLLAPSED_HEIGHT : size.height }}
      scale={scale}
      minWidth={PREVIEW_MIN_WIDTH}
      maxWidth={PREVIEW_MAX_WIDTH}
      enable={isCollapsed ? NO_HANDLES : EXPANDED_HANDLES}
      handleStyles={HANDLE_STYLES}
      onResizeStart={onResizeStart}
      onResize={onResize}
      onResizeStop={onResizeStop}
    >
      {children}
    </Resizable>
  );
}

export default PreviewResizableComponent;
