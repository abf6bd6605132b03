/**
 * What the map's notes, areas and previews do when a drag starts and ends on them, and the
 * payload each carries. A thing dragged while unselected becomes the selection first, and is
 * captured, so the drag layer can show it and `Drop` moves it.
 */
import { useRef, type RefObject } from "react";
import { useDrag, useDrop, type ConnectDragSource, type ConnectDropTarget } from "react-dnd";
import { setDragging } from "../../stores/gestureStore";
import { hotKeyStateStore, resetHotKeys } from "../../stores/hotKeyStateStore";
import { updateRefStore } from "../../stores/selectedContentRef";
import { selectedContentsStore, type SelectedContent } from "../../stores/selectionStore";
import { themeStore } from "../../stores/themeStore";
import {
  DRAGABLES,
  type AreaData,
  type DraggedArea,
  type DraggedItem,
  type DraggedPreview,
  type ItemData,
  type PreviewData,
} from "../../stores/types";

type MaybeElement = HTMLElement | null | undefined;

// A release on the dragged thing itself also ends in a click there, which must not select.
let dragJustEnded = false;
function markDragEnd(): void {
  dragJustEnded = true;
  setTimeout(() => (dragJustEnded = false), 0);
}
/** True for the click that ends a drag. */
export const isClickAfterDrag = (): boolean => dragJustEnded;

function selectAlone(content: SelectedContent): boolean {
  if (selectedContentsStore.isSelected(content.contentID)) return false;
  selectedContentsStore.select(content, true);
  return true;
}

export interface NoteDragSource {
  item: ItemData;
  stackId: string;
  /** The stack's area, or "none". */
  isContainedInArea: string;
}

export function beginNoteDrag({ item, stackId, isContainedInArea }: NoteDragSource, element: MaybeElement): DraggedItem {
  const content: SelectedContent = { contentID: item.itemId, type: item.type, parentType: "STACK", parentID: stackId };
  if (selectAlone(content) && element) {
    updateRefStore(element, item, { parentName: "STACK", parentId: stackId, type: "Note", isContainedInArea });
  }
  // Multi: the insert and duplicate rules count what is dragged.
  setDragging(true, selectedContentsStore.getLength() > 1);
  return { type: item.type, id: item.itemId, item, parentID: stackId, isContainedInArea };
}

export function beginAreaDrag(area: AreaData, element: MaybeElement): DraggedArea {
  selectAlone({ contentID: area.areaId, type: "Area", parentType: "AREA", parentID: area.areaId });
  if (element) updateRefStore(element, area, { parentName: "AREA", parentId: area.areaId, type: "Area" });
  const style = area.style ?? {};
  return {
    type: "Area",
    id: area.areaId,
    style,
    areaId: area.areaId,
    width: area.size.width,
    height: area.size.height,
    position: { x: area.position.x, y: area.position.y },
    backgroundColor: style.fillColor,
    fillColor: style.fillColor,
    defaultTextColor: style.border?.color ?? themeStore.defaultColor,
    createDuplicate: hotKeyStateStore.current.isAltActive,
    encompassingStacks: [...area.encompassingStacks],
  };
}

export function beginPreviewDrag(preview: PreviewData, element: MaybeElement): DraggedPreview {
  selectAlone({ contentID: preview.previewId, type: "Preview", parentType: "PREVIEW", parentID: preview.previewId });
  if (element) updateRefStore(element, preview, { parentName: "PREVIEW", parentId: preview.previewId, type: "Preview" });
  return { type: "Preview", id: preview.previewId, style: {}, preview };
}

/** A drag source whose payload is built from the latest props when the drag starts. */
function useSource<P, T>(type: string, props: P, begin: (props: P, element: MaybeElement) => T, end: () => void, element?: RefObject<MaybeElement>): ConnectDragSource {
  const latest = useRef(props);
  latest.current = props;
  const [, drag] = useDrag<T, unknown, unknown>(
    () => ({
      type,
      item: () => begin(latest.current, element?.current),
      end: () => {
        end();
        markDragEnd();
      },
    }),
    [],
  );
  if (element) drag(element);
  return drag;
}

/** A note, an image or a link button of a stack; its drag sets the dragging flag. */
export const useNoteDrag = (source: NoteDragSource, element?: RefObject<MaybeElement>) =>
  useSource(DRAGABLES.NOTES, source, beginNoteDrag, () => setDragging(false), element);

/** An area; its drag does not set the dragging flag, its end clears it. */
export const useAreaDrag = (area: AreaData, element?: RefObject<MaybeElement>) =>
  useSource(DRAGABLES.AREA, area, beginAreaDrag, () => setDragging(false), element);

/** A preview; its drag end returns the modifier flags to rest. */
export const usePreviewDrag = (preview: PreviewData, element?: RefObject<MaybeElement>) =>
  useSource(DRAGABLES.PREVIEW, preview, beginPreviewDrag, resetHotKeys, element);

/**
 * A note or an area as a target for dragged notes. It takes the release, so that the canvas
 * under it makes no drop; what such a drop does belongs to the note and area views.
 */
export function useNoteDropTarget(element?: RefObject<MaybeElement>): ConnectDropTarget {
  const [, drop] = useDrop(() => ({ accept: DRAGABLES.NOTES }), []);
  if (element) drop(element);
  return drop;
}
