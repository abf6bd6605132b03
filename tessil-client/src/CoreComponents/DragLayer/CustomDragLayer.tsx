/**
 * The drag layer, mounted once with the drag-and-drop provider: while map content is dragged
 * it shows see-through copies of everything selected following the pointer (the dragged
 * things stay in place until the drop); while a dashboard or mapshot card is dragged it shows
 * the card at the pointer.
 */
import { useLayoutEffect, useRef } from "react";
import { useDragLayer, type XYCoord } from "react-dnd";
import { selectedContentRef } from "../../stores/selectedContentRef";
import { selectedContentsStore } from "../../stores/selectionStore";
import type { DraggedCard } from "../../stores/types";
import { storedZoom } from "./canvasDrop";
import { freshCopy, makeDragClones, moveDragClones, removeDragClones, type DragClones } from "./dragClones";

export const DRAG_LAYER_ID = "drag-layer";
const CONTENT_KINDS = new Set<unknown>(["Area", "Note", "Preview"]);
const CARD_KINDS = new Set<unknown>(["MapShot", "Folder", "Map"]);

export function CustomDragLayer() {
  const { isDragging, kind, payload, travel, sourceOffset } = useDragLayer((monitor) => ({
    isDragging: monitor.isDragging(),
    kind: monitor.getItemType(),
    payload: monitor.getItem() as unknown,
    travel: monitor.getDifferenceFromInitialOffset(),
    sourceOffset: monitor.getSourceClientOffset(),
  }));
  const copies = useRef<{ made: DragClones; zoom: number } | null>(null);
  const showsContent = isDragging && CONTENT_KINDS.has(kind);

  // Made once per drag, from the captures taken at selection time; removed at its end.
  useLayoutEffect(() => {
    if (!showsContent) return;
    const made = makeDragClones(selectedContentsStore.getAllSelected().queriedSelectedContent, selectedContentRef);
    copies.current = { made, zoom: storedZoom() };
    return () => {
      removeDragClones(made);
      copies.current = null;
    };
  }, [showsContent]);

  useLayoutEffect(() => {
    if (copies.current && travel) moveDragClones(copies.current.made.clones, travel.x, travel.y, copies.current.zoom);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the copies move when the distance changes, not when a new object carries the same one
  }, [showsContent, travel?.x, travel?.y]);

  return (
    <div
      id={DRAG_LAYER_ID}
      className="map-container"
      style={{ position: "fixed", inset: 0, zIndex: 100, pointerEvents: "none", display: isDragging ? undefined : "none" }}
    >
      {isDragging && CARD_KINDS.has(kind) && sourceOffset && <CardPreview card={(payload as DraggedCard).item} at={sourceOffset} />}
    </div>
  );
}

/** A copy of the card's element, put in by hand: the payload is a page element, not markup to parse. */
function CardPreview({ card, at }: { card: HTMLElement | undefined; at: XYCoord }) {
  const box = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    if (box.current && card) box.current.replaceChildren(freshCopy(card));
  }, [card]);
  return <div ref={box} data-testid="drag-card" style={{ transform: `translate(${at.x}px, ${at.y}px)`, userSelect: "none", WebkitUserSelect: "none" }} />;
}
