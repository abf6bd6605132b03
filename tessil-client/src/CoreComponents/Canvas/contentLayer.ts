/**
 * The viewport lives in two places: the content layer's transform (what is shown, changed
 * live during a gesture) and the map's stored transform (changed when a gesture ends).
 */
import { getCmss } from "../../stores/mapDocument";
import { matrixText, parseMatrix, type Matrix2D } from "./matrix";

export const CONTENT_LAYER_ID = "infiniteCanvas";

export const shownMatrix = (layer: HTMLElement): Matrix2D => parseMatrix(layer.style.transform);

export function showMatrix(layer: HTMLElement, m: Matrix2D): void {
  layer.style.transform = matrixText(m);
}

export function storeTransform(mapId: string, transform: string): void {
  const state = getCmss(mapId);
  if (state) state.canvas = { CanvasTransform: transform };
}

/** Stores what the content layer shows (the end of a gesture). */
export function storeShownTransform(mapId: string, layer: HTMLElement): void {
  storeTransform(mapId, matrixText(shownMatrix(layer)));
}

/** Shows and stores at once (deep links, zoom to content). */
export function showAndStore(mapId: string, layer: HTMLElement, m: Matrix2D): void {
  showMatrix(layer, m);
  storeTransform(mapId, matrixText(m));
}
