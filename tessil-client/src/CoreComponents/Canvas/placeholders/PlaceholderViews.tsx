/**
 * Minimal views of the map's areas, drawn by the entity renderers until the areas
 * subsystem brings its own. They carry the identifiers, classes
 * and data attributes that selection, drops and the lost-in-space probe read, apply the click
 * rule, capture themselves when they become selected, and drag as the real views will.
 */
import { memo, useEffect, useRef } from "react";
import { cGeneralElClassName } from "../../../stores/constants";
import { updateRefStore } from "../../../stores/selectedContentRef";
import { selectedContentsStore, type SelectedContent } from "../../../stores/selectionStore";
import type { AreaData } from "../../../stores/types";
import { isClickAfterDrag, useAreaDrag, useNoteDropTarget } from "../../DragLayer/dragSources";
import type { AreaViewProps, Selectable } from "../renderers/entityViews";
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

export const AreaView = memo(function AreaView({ area, selectoRef, isSelected }: Selectable<AreaViewProps>) {
  const content: SelectedContent = { contentID: area.areaId, type: "Area", parentType: "AREA", parentID: area.areaId };
  const ref = useCaptureWhenSelected(isSelected, (element) =>
    updateRefStore(element, area as AreaData, { parentName: "AREA", parentId: area.areaId, type: "Area" }),
  );
  useAreaDrag(area as AreaData, ref);
  useNoteDropTarget(ref);
  return (
    <div
      ref={ref}
      id={area.areaId}
      className={`selectable-target ${cGeneralElClassName}`}
      aria-selected={isSelected}
      onClick={(event) => isClickAfterDrag() || onSelect(event, isSelected, content, selectoRef)}
      onPointerEnter={() => selectedContentsStore.setHoveredArea(area.areaId)}
      onPointerLeave={() => selectedContentsStore.setHoveredArea(null)}
      style={{
        position: "absolute",
        // Beneath the stacks it holds, so that their notes stay clickable.
        zIndex: -1,
        left: area.position.x,
        top: area.position.y,
        width: area.size.width,
        height: area.size.height,
        border: "1px solid rgba(255,255,255,0.3)",
        outline: outline(isSelected),
      }}
    />
  );
});
