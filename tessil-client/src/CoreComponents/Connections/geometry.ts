/**
 * The geometry of a drawn connection: a straight segment between the points where the line
 * through the two anchors' centres leaves their rectangles, drawn in a container that sits
 * in the canvas's content layer at the `from` edge point and is rotated onto the line. The
 * segment runs along the container's x axis, so its heads need no geometry of their own.
 */
import type { CSSProperties } from "react";
import type { Position, TconnectionSvgType } from "../../stores/types";

export const CONNECTION_COLOUR = "white";
export const STROKE_WIDTH = "2";
export const LINE_DASH = "5,5";
export const ARROW_SIZE = 3;
export const ARROW_WIDTH = 4;

/** What a connection's drawing needs of an anchor element: its on-screen rectangle. */
export type Measurable = Pick<Element, "getBoundingClientRect">;

/** Turns a window point into a world point through the transform text. */
export type Normalise = (transform: string | null | undefined, x: number, y: number) => Position;

export interface SvgGeometry {
  /** "M{a},0 L{d − a},0": the segment, `arrowSize` short of each edge point. */
  path: string;
  containerStyle: CSSProperties;
  /** The head polygon, tip on the axis at −2·size, base from (size, ±width). */
  arrowPoints: string;
}

interface Rect {
  left: number;
  top: number;
  width: number;
  height: number;
}

const centreOf = (r: Rect): Position => ({ x: r.left + r.width / 2, y: r.top + r.height / 2 });

/**
 * Where the ray from the rectangle's centre at angle `theta` leaves the rectangle: the
 * nearer of the crossings with its vertical and its horizontal sides.
 */
export function getIntersectionPoint(rect: Rect, theta: number): Position {
  const centre = centreOf(rect);
  const cos = Math.cos(theta);
  const sin = Math.sin(theta);
  const alongX = cos === 0 ? Infinity : rect.width / 2 / Math.abs(cos);
  const alongY = sin === 0 ? Infinity : rect.height / 2 / Math.abs(sin);
  const distance = Math.min(alongX, alongY);
  return { x: centre.x + distance * cos, y: centre.y + distance * sin };
}

/** A rectangle that is laid out: an element not in the document or not displayed has none. */
const hasBox = (r: Rect): boolean => r.width > 0 || r.height > 0;

/**
 * The drawing of a connection between two anchor elements, or undefined when either is
 * missing or has no layout box, or when the anchors share their centre or edge point. `z` is the canvas scale;
 * `normalise` and `transform` turn window points into world points. Only reads the page.
 */
export function getSvgConnection(
  from: Measurable | null | undefined,
  to: Measurable | null | undefined,
  z: number,
  normalise: Normalise,
  transform: string | null | undefined,
  arrowSize = ARROW_SIZE,
  arrowWidth = ARROW_WIDTH,
): SvgGeometry | undefined {
  if (!from || !to) return undefined;
  const fromRect = from.getBoundingClientRect();
  const toRect = to.getBoundingClientRect();
  if (!hasBox(fromRect) || !hasBox(toRect)) return undefined;
  const a = centreOf(fromRect);
  const b = centreOf(toRect);
  // One centre gives no direction to draw in.
  if (a.x === b.x && a.y === b.y) return undefined;
  const theta = Math.atan2(b.y - a.y, b.x - a.x);
  const start = getIntersectionPoint(fromRect, theta);
  const end = getIntersectionPoint(toRect, theta + Math.PI);
  const worldStart = normalise(transform, start.x, start.y);
  const worldEnd = normalise(transform, end.x, end.y);
  const d = Math.hypot(worldEnd.x - worldStart.x, worldEnd.y - worldStart.y);
  if (!(d > 0) || !Number.isFinite(d) || !Number.isFinite(worldStart.x) || !Number.isFinite(worldStart.y)) return undefined;
  const scale = z > 0 && Number.isFinite(z) ? z : 1;
  return {
    path: `M${arrowSize},0 L${d - arrowSize},0`,
    containerStyle: {
      position: "absolute",
      left: `${worldStart.x}px`,
      top: `${worldStart.y}px`,
      width: `${d}px`,
      height: `${Math.max(2 / scale, 2 * arrowWidth)}px`,
      transform: `rotate(${(theta * 180) / Math.PI}deg)`,
      transformOrigin: "0 0",
      overflow: "visible",
      pointerEvents: "none",
      zIndex: -1,
    },
    arrowPoints: `${-2 * arrowSize},0 ${arrowSize},${arrowWidth} ${arrowSize},${-arrowWidth}`,
  };
}

/**
 * The start and end points of a path text: the numbers after its first command, and those
 * after its last "L" or "M" command, or the last two numbers of a last "C" command.
 */
export function extractPathPoints(path: string): { start: Position; end: Position } | undefined {
  const commands = [...path.matchAll(/([MLC])([^MLC]*)/gi)].map(([, letter, body]) => ({
    letter: letter!.toUpperCase(),
    numbers: (body!.match(/-?\d*\.?\d+(?:e[-+]?\d+)?/gi) ?? []).map(Number),
  }));
  const first = commands[0];
  const last = commands.at(-1);
  if (!first || !last || first.numbers.length < 2 || last.numbers.length < 2) return undefined;
  const tail = last.letter === "C" ? last.numbers.slice(-2) : last.numbers.slice(0, 2);
  return { start: { x: first.numbers[0]!, y: first.numbers[1]! }, end: { x: tail[0]!, y: tail[1]! } };
}

/**
 * Which ends carry a head: the start (pointing at the `from` node) when the `to` end points
 * or the record is double; the end (at the `to` node) when the `from` end points, or when
 * neither points and the form is an arrow.
 */
export function arrowHeads(
  type: TconnectionSvgType,
  from: { pointing?: boolean },
  to: { pointing?: boolean },
  isDouble: boolean,
): { arrowStart: boolean; arrowEnd: boolean } {
  const fromPoints = from.pointing === true;
  const toPoints = to.pointing === true;
  return { arrowStart: toPoints || isDouble, arrowEnd: fromPoints || (!fromPoints && !toPoints && type === "arrow") };
}
