/**
 * The viewport arithmetic of panning and zooming: pure functions of the shown or stored
 * matrix and the gesture, so the canvas only wires events to them.
 */
import { parseCappedJson } from "quillo-common-components";
import type { Position } from "../../stores/types";
import { MAX_ZOOM, MIN_ZOOM_FACTOR, ZOOM_SPEED_FACTOR } from "../../utils/constants";
import type { Matrix2D } from "./matrix";

/** The zoom path follows the browser's platform text: "Win" takes the Windows path. */
export const isWindowsPlatform = (platform: string | undefined): boolean => (platform ?? "").includes("Win");

export const WINDOWS_ZOOM = { min: MIN_ZOOM_FACTOR / 10, max: ZOOM_SPEED_FACTOR * 10, smoothing: 0.1 } as const;
export const PINCH_OFFSET = { min: 1 / MAX_ZOOM, max: ZOOM_SPEED_FACTOR * MAX_ZOOM } as const;
const ZOOM_BASE = MIN_ZOOM_FACTOR / MAX_ZOOM;

const clamp = (value: number, min: number, max: number) => Math.min(Math.max(value, min), max);

/** Wheel deltas in pixels: a line counts 40, a page 800. */
export function wheelPixels(delta: number, deltaMode = 0): number {
  return deltaMode === 1 ? delta * 40 : deltaMode === 2 ? delta * 800 : delta;
}

/**
 * The matrix zoomed to `zoom` about a window point: the world point under `pivot` stays
 * under it. `origin` is where the world origin is drawn (the content layer's top-left).
 */
export function zoomAbout(m: Matrix2D, zoom: number, pivot: Position, origin: Position): Matrix2D {
  const current = m.a;
  const keep = 1 - zoom / current;
  return { a: zoom, b: 0, c: 0, d: zoom, e: m.e + (pivot.x - origin.x) * keep, f: m.f + (pivot.y - origin.y) * keep };
}

/** The Windows zoom step of one pinch event: from its gesture scale, else its wheel delta. */
export function windowsZoomStep({ scale, deltaY }: { scale?: number; deltaY: number }): number {
  return scale !== undefined && Number.isFinite(scale) ? (scale - 1) * 0.5 : deltaY * -0.005;
}

/** The zoom a Windows pinch event leads to from the shown zoom, held within its limits. */
export function windowsZoom(shown: number, step: number): number {
  return clamp(shown * (1 + WINDOWS_ZOOM.smoothing * step), WINDOWS_ZOOM.min, WINDOWS_ZOOM.max);
}

/** Other systems: the pinch offset for a zoom and the zoom of an offset, both held within the offset bounds. */
export const pinchOffsetOf = (zoom: number): number => clamp((zoom - ZOOM_BASE) * ZOOM_SPEED_FACTOR, PINCH_OFFSET.min, PINCH_OFFSET.max);
export const zoomOfPinchOffset = (offset: number): number => ZOOM_BASE + clamp(offset, PINCH_OFFSET.min, PINCH_OFFSET.max) / ZOOM_SPEED_FACTOR;

/**
 * The movement a wheel event adds to a pan gesture. With Shift the gesture moves along the
 * horizontal axis only, whichever axis the browser reports the turn on.
 */
export function wheelPanStep(
  { deltaX, deltaY, deltaMode = 0 }: { deltaX: number; deltaY: number; deltaMode?: number },
  shift: boolean,
): Position | undefined {
  const x = wheelPixels(deltaX, deltaMode);
  const y = wheelPixels(deltaY, deltaMode);
  if (!Number.isFinite(x) || !Number.isFinite(y)) return undefined;
  return shift ? { x: x !== 0 ? x : y, y: 0 } : { x, y };
}

/** The pan matrix: the stored translation minus the gesture's accumulated movement, at the stored zoom. */
export const panned = (stored: Matrix2D, moved: Position): Matrix2D => ({ ...stored, e: stored.e - moved.x, f: stored.f - moved.y });

/** A deep link's "stack" point drawn at the window's centre at zoom 2. */
export const stackLinkMatrix = (point: Position, width: number, height: number): Matrix2D => ({
  a: 2,
  b: 0,
  c: 0,
  d: 2,
  e: width / 2 - 2 * point.x,
  f: height / 2 - 2 * point.y,
});

/** JSON text of a deep-link value, or undefined when it is not JSON or nests too deeply. */
export function parseLinkValue(text: string | null | undefined): unknown {
  return text ? parseCappedJson(text) : undefined;
}

/** A point with finite coordinates, or undefined. */
export function parseLinkPoint(text: string | null | undefined): Position | undefined {
  const value = parseLinkValue(text) as { x?: unknown; y?: unknown } | undefined;
  if (!value || typeof value !== "object") return undefined;
  const { x, y } = value;
  return typeof x === "number" && typeof y === "number" && Number.isFinite(x) && Number.isFinite(y) ? { x, y } : undefined;
}

/** A finite number, or undefined. */
export function parseLinkNumber(text: string | null | undefined): number | undefined {
  const value = parseLinkValue(text);
  return typeof value === "number" && Number.isFinite(value) ? value : undefined;
}
