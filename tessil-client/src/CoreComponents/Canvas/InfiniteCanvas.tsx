/**
 * The canvas element and its content layer. The content layer carries the map at the
 * viewport matrix; it has no size of its own, so its transform applies about its top-left.
 */
import { useEffect, useLayoutEffect, useRef, useState, type HTMLAttributes, type MouseEvent, type ReactNode } from "react";
import { useSnapshot } from "valtio";
import { contextMenuStore } from "../../stores/generalStore";
import { gestureStore } from "../../stores/gestureStore";
import { getCmss } from "../../stores/mapStore";
import { currentMode } from "../../stores/modeStore";
import { hotKeyStateStore } from "../../stores/hotKeyStateStore";
import { useDropOnCanvas } from "../DragLayer/useDropOnCanvas";
import { CONTENT_LAYER_ID } from "./contentLayer";
import { handleCreateNewNote } from "./handleCreateNewNote";
import { LostInSpace } from "./lostInSpace";
import { matrixText, readMatrix, IDENTITY, type Matrix2D } from "./matrix";
import { cleanupPinchZoom } from "./pinchZoom";
import { useClipboardListeners } from "./useClipboardListeners";
import { useDeepLinks } from "./useDeepLinks";
import { useSpacePanning, type SpaceKey } from "./useSpacePanning";
import { useViewportGestures } from "./useViewportGestures";
import { getScaleFromMatrix, getStoredMatrix } from "./viewport";

export interface InfiniteCanvasProps extends Omit<HTMLAttributes<HTMLDivElement>, "children"> {
  mapId: string;
  children?: ReactNode;
  selectoRef?: unknown;
  /** The stored transform at mount. */
  canvasTransform?: string;
}

/** The stored transform rebuilt as matrix text from its zoom and translation. */
export function initialTransform(stored: string | undefined): string {
  const m: Matrix2D | undefined = stored ? readMatrix(stored) : { ...IDENTITY };
  if (!m) console.warn(`The map's stored viewport "${stored}" is not a transform; showing it at zoom 1.`);
  const zoom = m ? getScaleFromMatrix(m) : 1;
  return matrixText({ a: zoom, b: 0, c: 0, d: zoom, e: m?.e ?? 0, f: m?.f ?? 0 });
}

export function InfiniteCanvas({ mapId, children, selectoRef, canvasTransform, className, style, ...rest }: InfiniteCanvasProps) {
  const canvasRef = useRef<HTMLDivElement>(null);
  const layerRef = useRef<HTMLDivElement>(null);
  const [space] = useState<SpaceKey>(() => ({ held: false }));
  const lostInSpace = useRef<LostInSpace | undefined>(undefined);
  const { style: modeStyle } = useSnapshot(currentMode);
  const menuOpen = Boolean(useSnapshot(contextMenuStore).context);

  // Written to the element, never through React, so that re-renders never undo a gesture;
  // written again when the canvas is handed another map.
  useLayoutEffect(() => {
    if (layerRef.current) layerRef.current.style.transform = initialTransform(canvasTransform);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the stored transform follows every gesture; writing it back would undo none, so only a new map is written
  }, [mapId]);
  useEffect(() => {
    // A measurement flag left set by a page that is gone would block every later one.
    const state = getCmss(mapId);
    if (state?.isCalculatingDistance) state.isCalculatingDistance = false;
    const lost = new LostInSpace(mapId);
    lostInSpace.current = lost;
    lost.measure("mount");
    return () => {
      lost.cancel();
      lostInSpace.current = undefined;
    };
  }, [mapId]);
  useDeepLinks(mapId, layerRef);
  useClipboardListeners(mapId);
  useEffect(() => cleanupPinchZoom, []);

  useSpacePanning(space, canvasRef, layerRef);
  useViewportGestures({ mapId, canvasRef, layerRef, space, lostInSpace: () => lostInSpace.current });
  useDropOnCanvas(mapId, gestureStore.Panning, canvasRef);

  const onDoubleClick = (event: MouseEvent<HTMLDivElement>) => {
    // Only the background: content under the pointer has its own double-click.
    if (event.target !== event.currentTarget) return;
    handleCreateNewNote(event, getStoredMatrix(mapId), mapId, undefined, hotKeyStateStore.current.isShiftActive, selectoRef);
  };

  return (
    <div
      {...rest}
      ref={canvasRef}
      id="selecto-selectable"
      className={["map-container", className].filter(Boolean).join(" ")}
      style={{
        position: "absolute",
        inset: 0,
        overflow: "hidden",
        touchAction: "none",
        ...style,
        ...modeStyle,
        pointerEvents: menuOpen ? "none" : undefined,
      }}
      onDoubleClick={onDoubleClick}
    >
      <div
        ref={layerRef}
        id={CONTENT_LAYER_ID}
        style={{ position: "absolute", left: 0, top: 0, width: 0, height: 0, transformOrigin: "0 0" }}
      >
        {children}
      </div>
    </div>
  );
}
