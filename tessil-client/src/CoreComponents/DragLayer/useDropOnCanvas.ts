/**
 * The canvas element as a drop target for dragged notes, areas and previews. It acts only
 * for a release over the canvas element itself: a note or an area under the pointer that
 * takes the dragged kind handles the release.
 */
import { logger } from "quillo-common-components";
import { useDrop, type ConnectDropTarget } from "react-dnd";
import type { RefObject } from "react";
import { DRAGABLES, type TDraggedProperties } from "../../stores/types";
import { dropOnCanvas } from "./canvasDrop";

export const CANVAS_DROP_KINDS: readonly string[] = [DRAGABLES.AREA, DRAGABLES.NOTES, DRAGABLES.PREVIEW];

/** A gesture of the canvas under way (a pan): no drop is taken meanwhile. */
export interface GestureFlag {
  active: boolean;
}

/** Attaches itself to `element` when given; else the caller connects the returned handle. */
export function useDropOnCanvas(mapId: string, gestureFlag?: GestureFlag, element?: RefObject<HTMLElement | null>): ConnectDropTarget {
  const [, drop] = useDrop<TDraggedProperties, void, unknown>(
    () => ({
      accept: CANVAS_DROP_KINDS as string[],
      canDrop: () => !gestureFlag?.active,
      drop: (payload, monitor) => {
        if (!monitor.isOver({ shallow: true })) return;
        // A failure must not leave the drag framework mid-drop: the drag still ends.
        try {
          dropOnCanvas(mapId, payload, monitor.getDifferenceFromInitialOffset());
        } catch (error) {
          logger.error("The drop on the canvas failed:", error);
        }
      },
    }),
    [mapId, gestureFlag],
  );
  if (element) drop(element);
  return drop;
}
