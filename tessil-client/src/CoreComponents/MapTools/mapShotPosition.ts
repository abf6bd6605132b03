import type { Position } from "../../stores/types";
import { CONTENT_LAYER_ID, showAndStore, showMatrix } from "../Canvas/contentLayer";
import { matrixText } from "../Canvas/matrix";

/** The window width at which a mapshot opens at its own zoom plus 0.1. */
const REFERENCE_WIDTH = 1920;

/**
 * Shows the open map with the map point whose negation is `position` in the window's middle,
 * at `baseZoom` plus a tenth per reference width of window (not held to the zoom limits), and
 * stores that view. Answers the matrix text, or nothing without the canvas.
 */
export function scrollToMapShotPosition(position: Position, baseZoom = 1.6, mapId?: string | null): string | undefined {
  const layer = document.getElementById(CONTENT_LAYER_ID);
  if (!layer) return undefined;
  const zoom = baseZoom + (window.innerWidth / REFERENCE_WIDTH) * 0.1;
  const matrix = { a: zoom, b: 0, c: 0, d: zoom, e: window.innerWidth / 2 + position.x * zoom, f: window.innerHeight / 2 + position.y * zoom };
  if (mapId) showAndStore(mapId, layer, matrix);
  else showMatrix(layer, matrix);
  return matrixText(matrix);
}
