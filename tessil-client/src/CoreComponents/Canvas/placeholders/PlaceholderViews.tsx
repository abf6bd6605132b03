/**
 * A minimal view of the map's previews, drawn by the entity renderers until the previews
 * subsystem brings its own. It carries the identifiers, classes
 * and data attributes that selection, drops and the lost-in-space probe read, apply the click
 * rule, captures itself when it becomes selected, and drags as the real view will.
 */
import { memo, useEffect, useRef } from "react";
import { cGeneralElClassName } from "../../../stores/constants";
import { updateRefStore } from "../../../stores/selectedContentRef";
import type { SelectedContent } from "../../../stores/selectionStore";
import type { PreviewData } from "../../../stores/types";
import { usePreviewDrag } from "../../DragLayer/dragSources";
import type { PreviewViewProps, Selectable } from "../renderers/entityViews";
import { onSelect } from "../selection/onSelect";

const SELECTED_OUTLINE = "2px solid #f0ead6";
const outline = (isSelected: boolean) => (isSelected ? SELECTED_OUTLINE : undefined);

/** Captures the view's element each time it becomes selected. */
function useCaptureWhenSelected(isSelected: boolean, capture: (element: HTMLElement) => void) {
  const ref = useRef<HTMLDivElement>(null);
  const latest = useRef(capture);
  latest.current = capture;
  useEffect(() => {
    if (isSelected && ref.current) latest.current(ref.current);
  }, [isSelected]);
  return ref;
}

export const PreviewView = memo(function PreviewView({ preview, isSelected }: Selectable<PreviewViewProps>) {
  const content: SelectedContent = { contentID: preview.previewId, type: "Preview", parentType: "PREVIEW", parentID: preview.previewId };
  const ref = useCaptureWhenSelected(isSelected, (element) =>
    updateRefStore(element, preview as PreviewData, { parentName: "PREVIEW", parentId: preview.previewId, type: "Preview" }),
  );
  usePreviewDrag(preview as PreviewData, ref);
  return (
    <div
      ref={ref}
      id={preview.previewId}
      className={cGeneralElClassName}
      aria-selected={isSelected}
      onClick={(event) => onSelect(event, isSelected, content)}
      style={{
        position: "absolute",
        left: preview.position.x,
        top: preview.position.y,
        width: preview.size.width,
        height: preview.size.height,
        background: "rgba(255,255,255,0.05)",
        outline: outline(isSelected),
      }}
    />
  );
});
