/**
 * The map route's deep links: "stack" centres a world point at zoom 2; "position" with
 * "zoomLevel" opens a mapshot's viewport. Both are removed from the address once applied
 * (replacing the history entry, so going back does not apply them again); values that are
 * not usable are removed the same way and the map keeps its stored viewport.
 */
import { useEffect, useRef, type RefObject } from "react";
import { useSearchParams } from "react-router";
import { scrollToMapShotPosition } from "../MapTools/mapShotPosition";
import { showAndStore } from "./contentLayer";
import { parseLinkNumber, parseLinkPoint, stackLinkMatrix } from "./viewportGestures";

export const LINK_STACK = "stack";
export const LINK_POSITION = "position";
export const LINK_ZOOM = "zoomLevel";
export const LINK_IN_PREVIEW = "inpreview";

/** Whether the page shows a map inside a preview of another map. */
export function useIsInPreview(): boolean {
  const [params] = useSearchParams();
  return Boolean(params.get(LINK_IN_PREVIEW));
}

export function useDeepLinks(mapId: string, layerRef: RefObject<HTMLElement | null>): void {
  const [params, setParams] = useSearchParams();
  // The window's size when the canvas was first shown.
  const windowSize = useRef({ width: globalThis.innerWidth, height: globalThis.innerHeight });
  const stack = params.get(LINK_STACK);
  const position = params.get(LINK_POSITION);
  const zoomLevel = params.get(LINK_ZOOM);

  const remove = (...names: string[]) =>
    setParams(
      (previous) => {
        const next = new URLSearchParams(previous);
        for (const name of names) next.delete(name);
        return next;
      },
      { replace: true },
    );

  useEffect(() => {
    if (stack === null) return;
    const point = parseLinkPoint(stack);
    const layer = layerRef.current;
    if (!point) console.warn(`Ignored the deep link "${LINK_STACK}": not a point.`);
    else if (layer) showAndStore(mapId, layer, stackLinkMatrix(point, windowSize.current.width, windowSize.current.height));
    remove(LINK_STACK);
    // Applied again whenever the value changes, and only then.
    // eslint-disable-next-line react-hooks/exhaustive-deps -- a link is applied when it appears, not when the map or the layer changes
  }, [stack]);

  useEffect(() => {
    if (position === null) return;
    const point = parseLinkPoint(position);
    const zoom = parseLinkNumber(zoomLevel);
    if (!point || zoom === undefined) console.warn(`Ignored the deep link "${LINK_POSITION}": not a point with a zoom level.`);
    else scrollToMapShotPosition(point, zoom, mapId);
    remove(LINK_POSITION, LINK_ZOOM);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- a link is applied when it appears; its zoom arrives with it
  }, [position]);
}
