/**
 * Minimal views of the map's entities, drawn by the entity renderers until the notes and the
 * stacks, areas and previews subsystems bring their own. They carry the identifiers, classes
 * and data attributes that selection, drops and the lost-in-space probe read, apply the click
 * rule and capture themselves when they become selected.
 */
import { memo, useEffect, useRef, type MouseEvent } from "react";
import { cGeneralElClassName } from "../../../stores/constants";
import { resetSelected } from "../../../stores/mapStore";
import { updateRefStore } from "../../../stores/selectedContentRef";
import { selectedContentsStore, type SelectedContent } from "../../../stores/selectionStore";
import type { AreaData, ItemData, PreviewData } from "../../../stores/types";
import { RenderSelectedContent } from "../renderers/RenderSelectedContent";
import type { AreaViewProps, ItemViewProps, PreviewViewProps, Selectable, StackViewProps } from "../renderers/entityViews";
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

export const NoteView = memo(function NoteView({ item, stackId, isContainedInArea, selectoRef, isSelected }: Selectable<ItemViewProps>) {
  const content: SelectedContent = { contentID: item.itemId, type: item.type, parentType: "STACK", parentID: stackId };
  const ref = useCaptureWhenSelected(isSelected, (element) =>
    updateRefStore(element, item as ItemData, { parentName: "STACK", parentId: stackId, type: "Note", isContainedInArea }),
  );
  const selectable = item.role === "Default" ? " selectable-target selectable" : "";
  // Link buttons pass no band handle.
  const onClick = (event: MouseEvent) => onSelect(event, isSelected, content, item.type === "Button" ? undefined : selectoRef);
  return (
    <div className="placeholder-note-wrapper">
      <div
        ref={ref}
        id={item.itemId}
        className={`placeholder-note${selectable}`}
        data-parentid={stackId}
        data-encompassing-area={isContainedInArea}
        aria-selected={isSelected}
        onClick={onClick}
        style={{
          width: item.style?.customWidth ?? 250,
          minHeight: 24,
          padding: "2px 6px",
          color: "white",
          background: "rgba(255,255,255,0.08)",
          outline: outline(isSelected),
        }}
      >
        {item.content?.textContent ?? ""}
      </div>
    </div>
  );
});

export const StackView = memo(function StackView({ stack, insertModeActive, selectoRef, mapId }: StackViewProps) {
  const isContainedInArea = stack.isContainedInArea || "none";
  // Only a click on the container itself: clicks on its notes bubble through it.
  const onClick = (event: MouseEvent) => {
    if (event.target === event.currentTarget) resetSelected(mapId);
  };
  return (
    <div
      id={stack.stackId}
      className={`${cGeneralElClassName} stack`}
      data-contained-area-id={isContainedInArea}
      onClick={onClick}
      // Paint containment tells the browser nothing of the stack draws outside its box, so
      // moving the content layer does not repaint every stack of the map each frame.
      style={{ position: "absolute", left: stack.position.x, top: stack.position.y, padding: "18px 12px", contain: "paint" }}
    >
      {stack.items.map((item) => (
        <RenderSelectedContent
          key={item.itemId}
          mapID={mapId}
          ID={item.itemId}
          renderComponentType="STACK"
          childprops={{ item, stackId: stack.stackId, isContainedInArea, lastInteraction: item.lastInteraction, insertModeActive, selectoRef, mapId }}
        />
      ))}
    </div>
  );
});

export const AreaView = memo(function AreaView({ area, selectoRef, isSelected }: Selectable<AreaViewProps>) {
  const content: SelectedContent = { contentID: area.areaId, type: "Area", parentType: "AREA", parentID: area.areaId };
  const ref = useCaptureWhenSelected(isSelected, (element) =>
    updateRefStore(element, area as AreaData, { parentName: "AREA", parentId: area.areaId, type: "Area" }),
  );
  return (
    <div
      ref={ref}
      id={area.areaId}
      className={`selectable-target ${cGeneralElClassName}`}
      aria-selected={isSelected}
      onClick={(event) => onSelect(event, isSelected, content, selectoRef)}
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

export const PreviewView = memo(function PreviewView({ preview, isSelected }: Selectable<PreviewViewProps>) {
  const content: SelectedContent = { contentID: preview.previewId, type: "Preview", parentType: "PREVIEW", parentID: preview.previewId };
  const ref = useCaptureWhenSelected(isSelected, (element) =>
    updateRefStore(element, preview as PreviewData, { parentName: "PREVIEW", parentId: preview.previewId, type: "Preview" }),
  );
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
