/**
 * The Windows zoom path coalesces bursts of pinch events: an update waits 5 ms after the
 * last event (a later event replaces it) and is written in the next animation frame.
 */
export const ZOOM_WAIT_MS = 5;

let waiting: ReturnType<typeof setTimeout> | undefined;
let frame: number | undefined;

/** Replaces any pending zoom update with `write`. */
export function deferZoomUpdate(write: () => void): void {
  cleanupPinchZoom();
  waiting = setTimeout(() => {
    waiting = undefined;
    frame = requestAnimationFrame(() => {
      frame = undefined;
      write();
    });
  }, ZOOM_WAIT_MS);
}

/** Cancels a pending zoom update (the pinch ended, or the canvas unmounts). */
export function cleanupPinchZoom(): void {
  if (waiting !== undefined) clearTimeout(waiting);
  if (frame !== undefined) cancelAnimationFrame(frame);
  waiting = undefined;
  frame = undefined;
}
