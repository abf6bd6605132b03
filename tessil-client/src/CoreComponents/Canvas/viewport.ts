/**
 * Conversions between window points (client pixels) and world points (map pixels at zoom
 * 1) through a map's stored viewport, and the viewport operations built on them.
 */
import type { AnchorPosition, Position } from "../../stores/types";
import { generalStore } from "../../stores/generalStore";
import { currentMapStateStore, getCmss } from "../../stores/mapDocument";
import { applyMatrix, invertMatrix, matrixText, parseMatrix, type Matrix2D } from "./matrix";

export type { Matrix2D } from "./matrix";

/** The zoom of a matrix. */
export const getScaleFromMatrix = (m: Matrix2D): number => Math.hypot(m.a, m.b);

export const getTranslateFromMatrix = (m: Matrix2D): Position => ({ x: m.e, y: m.f });

/** A map's stored viewport (default the open map); identity when it has none. */
export function getStoredMatrix(mapId: string | null = generalStore.mapID): Matrix2D {
  return parseMatrix(mapId ? currentMapStateStore[mapId]?.canvas?.CanvasTransform : undefined);
}

/** The world point under a window point, through the given transform text. */
export function getNormalizedCoordinates(transform: string | null | undefined, x: number, y: number): Position {
  return applyMatrix(invertMatrix(parseMatrix(transform)), x, y);
}

/** The world point under a window point, through the map's stored viewport. */
export function transformedMouseCordinates(point: Position, mapId: string | null = generalStore.mapID): Position {
  const m = getStoredMatrix(mapId);
  const zoom = getScaleFromMatrix(m);
  return { x: (point.x - m.e) / zoom, y: (point.y - m.f) / zoom };
}

/** The stored translation divided by the stored zoom; the lost-in-space check measures movement with it. */
export function getCurrentPosition(mapId: string | null = generalStore.mapID): Position {
  const m = getStoredMatrix(mapId);
  const zoom = getScaleFromMatrix(m);
  return { x: m.e / zoom, y: m.f / zoom };
}

export interface NormalisedPosition {
  /** World point of the element's left edge at half its height. */
  position: AnchorPosition | null;
  getDOMRef: DOMRect | undefined;
  /** World point 2 screen px right of the right edge at half height; `midX` the edge itself. */
  RightPosition?: AnchorPosition;
}

/** Where an element stands in world points, from its window rectangle. */
export function getItemNormalisedPositon(
  id: string,
  mapId: string | null = generalStore.mapID,
  element?: Element | null,
): NormalisedPosition {
  const rect = (element ?? globalThis.document?.getElementById(id))?.getBoundingClientRect();
  if (!rect) return { position: null, getDOMRef: undefined };
  const middle = rect.top + rect.height / 2;
  const left = transformedMouseCordinates({ x: rect.left, y: middle }, mapId);
  const edge = transformedMouseCordinates({ x: rect.right, y: middle }, mapId);
  const beyond = transformedMouseCordinates({ x: rect.right + 2, y: middle }, mapId);
  return {
    position: { x: left.x, y: left.y, midY: left.y },
    getDOMRef: rect,
    RightPosition: { x: beyond.x, y: beyond.y, midX: edge.x, midY: edge.y },
  };
}

export const OVERSCROLL_CHECK_MS = 5000;

/**
 * Stores the current position as the start of an over-scroll check and resolves after five
 * seconds to the distance moved since. 0 for a map without a state record.
 */
export async function detectOverScroll(_start: unknown, mapId: string | null = generalStore.mapID): Promise<number> {
  const state = mapId ? getCmss(mapId) : null;
  if (!state) return 0;
  const initial = getCurrentPosition(mapId);
  state.initialPosition = initial;
  await new Promise((resolve) => setTimeout(resolve, OVERSCROLL_CHECK_MS));
  const now = getCurrentPosition(mapId);
  return Math.hypot(now.x - initial.x, now.y - initial.y);
}

/** Moves the canvas back to the origin at the current zoom, on the page and in the store. */
export function zoomToContent(mapId: string | null = generalStore.mapID, _initialCanvasState?: unknown): void {
  const canvas = globalThis.document?.querySelector<HTMLElement>("#infiniteCanvas");
  const state = mapId ? getCmss(mapId) : null;
  if (!canvas || !state) return;
  const zoom = getScaleFromMatrix(getStoredMatrix(mapId));
  const transform = matrixText({ a: zoom, b: 0, c: 0, d: zoom, e: 0, f: 0 });
  canvas.style.transform = transform;
  state.canvas = { CanvasTransform: transform };
}
