/**
 * Wheel, pinch and drag on the canvas element. During a gesture only the content layer's
 * transform changes; the stored transform is written once, when the gesture ends.
 */
import { useGesture } from "@use-gesture/react";
import type { RefObject } from "react";
import { gestureStore, setIsPanning } from "../../stores/gestureStore";
import { currentMode } from "../../stores/modeStore";
import type { Position } from "../../stores/types";
import { showMatrix, shownMatrix, storeShownTransform } from "./contentLayer";
import type { LostInSpace } from "./lostInSpace";
import type { Matrix2D } from "./matrix";
import { cleanupPinchZoom, deferZoomUpdate } from "./pinchZoom";
import type { SpaceKey } from "./useSpacePanning";
import { getScaleFromMatrix, getStoredMatrix } from "./viewport";
import {
  isWindowsPlatform,
  panned,
  PINCH_OFFSET,
  pinchOffsetOf,
  wheelPanStep,
  windowsZoom,
  windowsZoomStep,
  zoomAbout,
  zoomOfPinchOffset,
} from "./viewportGestures";

export interface GestureTargets {
  mapId: string;
  canvasRef: RefObject<HTMLElement | null>;
  layerRef: RefObject<HTMLElement | null>;
  space: SpaceKey;
  lostInSpace: () => LostInSpace | undefined;
}

interface PanMemo {
  stored: Matrix2D;
  moved: Position;
}

/** The window point at which the world origin is drawn: the content layer's top-left. */
function originOf(canvas: HTMLElement, shown: Matrix2D): Position {
  const rect = canvas.getBoundingClientRect();
  return { x: rect.left + shown.e, y: rect.top + shown.f };
}

const pointOf = ([x, y]: [number, number]): Position => ({ x, y });

/** The canvas's gesture handlers; bind the result to the canvas element. */
export function useViewportGestures({ mapId, canvasRef, layerRef, space, lostInSpace }: GestureTargets) {
  const windows = isWindowsPlatform(globalThis.navigator?.platform);

  const zoomTo = (layer: HTMLElement, canvas: HTMLElement, zoom: number, pivot: Position): Matrix2D => {
    const shown = shownMatrix(layer);
    return zoomAbout(shown, zoom, pivot, originOf(canvas, shown));
  };

  return useGesture(
    {
      onWheel: ({ event, first, last, memo }) => {
        const layer = layerRef.current;
        if (!layer) return memo;
        if (last) {
          if (memo) storeShownTransform(mapId, layer);
          return undefined;
        }
        // A Ctrl- or Meta-wheel is a pinch; a plain wheel never zooms.
        if (event.ctrlKey || event.metaKey) return memo;
        event.preventDefault();
        const step = wheelPanStep(event, event.shiftKey);
        if (!step) return memo;
        const pan: PanMemo = first || !memo ? { stored: getStoredMatrix(mapId), moved: { x: 0, y: 0 } } : (memo as PanMemo);
        pan.moved = { x: pan.moved.x + step.x, y: pan.moved.y + step.y };
        showMatrix(layer, panned(pan.stored, pan.moved));
        lostInSpace()?.measure("wheel");
        return pan;
      },
      onPinch: ({ event, origin, offset, last }) => {
        const layer = layerRef.current;
        const canvas = canvasRef.current;
        if (!layer || !canvas) return;
        if (last) {
          if (windows) cleanupPinchZoom();
          storeShownTransform(mapId, layer);
          return;
        }
        if (windows) {
          const { scale, deltaY } = event as Partial<WheelEvent> & { scale?: number };
          const step = windowsZoomStep({ scale, deltaY: deltaY ?? Number.NaN });
          if (!Number.isFinite(step)) return;
          const next = zoomTo(layer, canvas, windowsZoom(getScaleFromMatrix(shownMatrix(layer)), step), pointOf(origin));
          deferZoomUpdate(() => showMatrix(layer, next));
          return;
        }
        if ("deltaY" in event && !Number.isFinite((event as WheelEvent).deltaY)) return;
        showMatrix(layer, zoomTo(layer, canvas, zoomOfPinchOffset(offset[0]), pointOf(origin)));
      },
      onDrag: ({ first, last, movement: [mx, my], memo }) => {
        const layer = layerRef.current;
        const canvas = canvasRef.current;
        if (!layer || !canvas) return memo;
        let drag = memo as { stored: Matrix2D; panning: boolean } | undefined;
        if (first || !drag) {
          // The next drag with the space bar still held pans again.
          if (space.held) setIsPanning(true);
          drag = { stored: getStoredMatrix(mapId), panning: gestureStore.Panning.active };
          if (drag.panning) canvas.style.cursor = "grabbing";
        }
        if (drag.panning && !last) showMatrix(layer, { ...drag.stored, e: drag.stored.e + mx, f: drag.stored.f + my });
        if (last) {
          storeShownTransform(mapId, layer);
          canvas.style.cursor = space.held ? "grab" : currentMode.style.cursor;
          lostInSpace()?.measure("drag");
          // After the events of this moment, so a click that ends the drag still sees panning.
          setTimeout(() => setIsPanning(false), 0);
        }
        return drag;
      },
    },
    {
      target: canvasRef,
      eventOptions: { passive: false },
      drag: { threshold: 3, pointer: { capture: false } },
      pinch: {
        modifierKey: ["ctrlKey", "metaKey"],
        scaleBounds: { min: PINCH_OFFSET.min, max: PINCH_OFFSET.max },
        from: () => [layerRef.current ? pinchOffsetOf(getScaleFromMatrix(shownMatrix(layerRef.current))) : pinchOffsetOf(1), 0],
      },
    },
  );
}
