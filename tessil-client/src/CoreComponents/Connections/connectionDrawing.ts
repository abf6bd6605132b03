/**
 * Measures every connection view of the page in one pass. A pass reads all anchors'
 * rectangles first and only then tells the views whose drawing changed, which React draws
 * in one commit: reads and style writes never interleave, so a pass forces at most one
 * layout however many connections the map holds, and views whose ends did not move do not
 * render at all. Passes are requested (by the connection provider after each of its
 * renders, and by a view that found its anchors) and run once per burst of requests, in a
 * microtask: after the commit that asked, before the page is painted.
 */
import { generalStore } from "../../stores/generalStore";
import { currentMapStateStore } from "../../stores/mapDocument";
import { applyMatrix, invertMatrix } from "../Canvas/matrix";
import { getScaleFromMatrix, getStoredMatrix } from "../Canvas/viewport";
import { getSvgConnection, type Normalise, type SvgGeometry } from "./geometry";

/** One connection view's part in the passes. */
export class ConnectionSlot {
  /** The two anchor elements the view found; none while it is pending. */
  anchors: { from: Element; to: Element } | undefined;
  private geometry: SvgGeometry | undefined;
  private readonly listeners = new Set<() => void>();

  /** The last measured drawing; none while pending, hidden or without an open map. */
  readonly read = (): SvgGeometry | undefined => this.geometry;

  readonly subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  /** Keeps the new drawing; true when it differs from the last one. */
  update(next: SvgGeometry | undefined): boolean {
    if (sameDrawing(this.geometry, next)) return false;
    this.geometry = next;
    return true;
  }

  notify(): void {
    for (const listener of this.listeners) listener();
  }
}

const sameDrawing = (a: SvgGeometry | undefined, b: SvgGeometry | undefined): boolean => {
  if (!a || !b) return a === b;
  const s = a.containerStyle;
  const t = b.containerStyle;
  return a.path === b.path && s.left === t.left && s.top === t.top && s.height === t.height && s.transform === t.transform;
};

const slots = new Set<ConnectionSlot>();
let queued = false;

export function addConnectionSlot(slot: ConnectionSlot): () => void {
  slots.add(slot);
  return () => slots.delete(slot);
}

/** Measures every view now: reads all anchors, then tells the changed views. */
export function drawConnections(): void {
  queued = false;
  const mapId = generalStore.mapID;
  const transform = mapId ? currentMapStateStore[mapId]?.canvas?.CanvasTransform : undefined;
  const matrix = getStoredMatrix(mapId);
  const z = getScaleFromMatrix(matrix);
  // `getNormalizedCoordinates` with the transform read and inverted once for the pass.
  const inverse = invertMatrix(matrix);
  const normalise: Normalise = (_transform, x, y) => applyMatrix(inverse, x, y);
  const changed: ConnectionSlot[] = [];
  for (const slot of slots) {
    const { anchors } = slot;
    const next = mapId && anchors ? getSvgConnection(anchors.from, anchors.to, z, normalise, transform) : undefined;
    if (slot.update(next)) changed.push(slot);
  }
  for (const slot of changed) slot.notify();
}

/** Asks for a pass; the requests of one task make one pass. */
export function requestConnectionDraw(): void {
  if (queued) return;
  queued = true;
  queueMicrotask(drawConnections);
}
