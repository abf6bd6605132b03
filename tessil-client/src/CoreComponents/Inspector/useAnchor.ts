/**
 * Where the anchored pop-up goes: beside the last thing of the selection listing, on its
 * left when there is room (200 px) and else on its right, in world points.
 */
import { useMemo, useSyncExternalStore } from "react";
import { useSnapshot } from "valtio";
import { subscribe } from "valtio/vanilla";
import type { AnchorPosition } from "../../stores/types";
import { currentMapStateStore, getContentType } from "../../stores/mapDocument";
import { selectedContentRef, type CaptureKind } from "../../stores/selectedContentRef";
import { selectedContentsStore, selectionChanges } from "../../stores/selectionStore";
import { getItemNormalisedPositon } from "../Canvas/viewport";

export type RenderPosition = "left" | "right";

export interface Anchor {
  anchorPosition: AnchorPosition | undefined;
  lastSelectedID: string | undefined;
  renderPosition: RenderPosition | undefined;
  canrenderAnchor: boolean;
}

/** Room the pop-up needs on the left of its item, in window pixels. */
export const LEFT_ROOM_PX = 200;

const CAPTURED: ReadonlySet<string> = new Set<CaptureKind>(["Note", "Area", "Preview"]);

export function computeAnchor(mapId: string | null | undefined): Anchor {
  const ids = selectedContentsStore.getAllSelected().querriedContentIDs;
  const lastSelectedID = ids.at(-1);
  if (!lastSelectedID) {
    return { anchorPosition: undefined, lastSelectedID: undefined, renderPosition: undefined, canrenderAnchor: false };
  }
  const kind = getContentType(lastSelectedID);
  const captured = kind && CAPTURED.has(kind) ? selectedContentRef.getNodeWithID(kind as CaptureKind, lastSelectedID) : undefined;
  const element = captured?.ref ?? globalThis.document?.getElementById(lastSelectedID);
  const { position, getDOMRef, RightPosition } = getItemNormalisedPositon(lastSelectedID, mapId, element);
  if (!getDOMRef || !position || !RightPosition) {
    return { anchorPosition: undefined, lastSelectedID, renderPosition: undefined, canrenderAnchor: true };
  }
  const left = getDOMRef.x >= LEFT_ROOM_PX;
  return {
    anchorPosition: left ? { x: position.x, y: position.y, midY: position.midY } : RightPosition,
    lastSelectedID,
    renderPosition: left ? "left" : "right",
    canrenderAnchor: true,
  };
}

const subscribeToSelection = (onChange: () => void) => subscribe(selectionChanges, onChange);
let version = 0;
subscribe(selectionChanges, () => void version++);
const readVersion = () => version;

/**
 * The anchor of a map's pop-up. Measuring reads the element's window rectangle, so it runs
 * once per change of the selection or of the map's stored transform (the end of a pan or
 * zoom), never on other renders of the caller or during a gesture.
 */
export function useAnchor(mapId: string | null | undefined): Anchor {
  const selection = useSyncExternalStore(subscribeToSelection, readVersion);
  const states = useSnapshot(currentMapStateStore);
  const transform = mapId ? states[mapId]?.canvas?.CanvasTransform : undefined;
  // eslint-disable-next-line react-hooks/exhaustive-deps -- the selection count and the transform text are what the measure depends on
  return useMemo(() => computeAnchor(mapId), [mapId, selection, transform]);
}
