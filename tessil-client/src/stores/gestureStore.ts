/** What the pointer is doing on the map: panning, dragging, editing, the range anchor. */
import { proxy } from "valtio/vanilla";
import type { Position } from "./types";

export interface GestureState {
  Panning: { active: boolean };
  Dragging: { isDragging: boolean; isMultiDrag: boolean };
  isEditing: boolean;
  /** The range anchor of shift-click selection, a window point. */
  prevSelectPos: Position | undefined;
}

export const gestureStore = proxy<GestureState>({
  Panning: { active: false },
  Dragging: { isDragging: false, isMultiDrag: false },
  isEditing: false,
  prevSelectPos: undefined,
});

export const setIsPanning = (active: boolean): void => {
  gestureStore.Panning.active = active;
};

export const setDragging = (isDragging: boolean, isMultiDrag = false): void => {
  gestureStore.Dragging.isDragging = isDragging;
  gestureStore.Dragging.isMultiDrag = isMultiDrag;
};

export const setIsEditing = (isEditing: boolean): void => {
  gestureStore.isEditing = isEditing;
};

export const setPrevSelectPos = (point: Position | undefined): void => {
  gestureStore.prevSelectPos = point;
};

export const getPrevSelectPos = (): Position | undefined => gestureStore.prevSelectPos;
