/**
 * What the map's notes, areas and previews do when a drag starts and ends on them, and the
 * payload each carries. A thing dragged while unselected becomes the selection first, and is
 * captured, so the drag layer can show it and `Drop` moves it.
 */
import { useRef, type RefObject } from "react";
import { useDrag, useDrop, type ConnectDragSource, type ConnectDropTarget, type DropTargetMonitor } from "react-dnd";
import { connectItemsStore } from "../../stores/connectingItemStore";
import { gestureStore, setDragging } from "../../stores/gestureStore";
import { generalStore } from "../../stores/generalStore";
import type { NoteStates } from "../Item/noteStates";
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
  /** The item's pointer record: a drag during a resize is cancelled, and it notes the drag. */
  states?: NoteStates;
  /** With insert mode on, the drag inserts and arms no connection. */
  insertModeActive?: boolean;
}

/** Arms a connection from the dragged note: a line, or an arrow with Alt held at the start. */
function armConnection(item: ItemData, stackId: string): void {
  connectItemsStore.connectionNode = {
    mapID: generalStore.mapID,
    isDragging: true,
    connectPairs: [{ nodeType: "STACK", nodeId: item.itemId, parentID: stackId }, null],
    type: hotKeyStateStore.current.isAltActive ? "arrow" : "line",
    connectionColor: item.style?.border?.color,
  };
  connectItemsStore.creatingConnection = true;
}

/** Starts a note's drag; null (which cancels it) while the canvas pans or the note is resized. */
export function beginNoteDrag({ item, stackId, isContainedInArea, states, insertModeActive }: NoteDragSource, element: MaybeElement): DraggedItem | null {
  if (gestureStore.Panning.active || states?.resizing) return null;
  if (states) states.dragging = true;
  const content: SelectedContent = { contentID: item.itemId, type: item.type, parentType: "STACK", parentID: stackId };
  if (selectAlone(content) && element) {
    updateRefStore(element, item, { parentName: "STACK", parentId: stackId, type: "Note", isContainedInArea });
  }
  // Multi: the insert and duplicate rules count what is dragged.
  setDragging(true, selectedContentsStore.getLength() > 1);
  if (!insertModeActive) armConnection(item, stackId);
  return { type: item.type, id: item.itemId, item, parentID: stackId, isContainedInArea };
}

/** Ends a note's drag, dropped or not: makes the armed connection if both ends are set. */
export function endNoteDrag({ states }: NoteDragSource): void {
  connectItemsStore.connectNode();
  if (states) states.dragging = false;
  setDragging(false);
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

/**
 * A drag source whose payload is built from the latest props when the drag starts; `canDrag`
 * reads the latest props too.
 */
function useSource<P, T>(
  type: string,
  props: P,
  begin: (props: P, element: MaybeElement) => T | null,
  end: (props: P) => void,
  element?: RefObject<MaybeElement>,
  canDrag?: (props: P) => boolean,
): ConnectDragSource {
  const latest = useRef(props);
  latest.current = props;
  const [, drag] = useDrag<T, unknown, unknown>(
    () => ({
      type,
      item: () => begin(latest.current, element?.current) as T,
      canDrag: () => canDrag?.(latest.current) ?? true,
      end: () => {
        end(latest.current);
        markDragEnd();
      },
    }),
    [],
  );
  if (element) drag(element);
  return drag;
}

/**
 * A note, an image or a link button of a stack; its drag sets the dragging flag. It cannot
 * start while `blocked` (the canvas pans, or the note is edited).
 */
export const useNoteDrag = (source: NoteDragSource & { blocked?: boolean }, element?: RefObject<MaybeElement>) =>
  useSource(DRAGABLES.NOTES, source, beginNoteDrag, endNoteDrag, element, (props) => !props.blocked);

/**
 * An area; its drag does not set the dragging flag, its end clears it. The view connects the
 * returned connector to its handle of the moment; `captured` is the element the drag layer
 * shows, whichever handle started the drag.
 */
export function useAreaDrag(area: AreaData, captured: RefObject<MaybeElement>): { isDragging: boolean; drag: ConnectDragSource } {
  const latest = useRef(area);
  latest.current = area;
  const [isDragging, drag] = useDrag<DraggedArea, unknown, boolean>(
    () => ({
      type: DRAGABLES.AREA,
      item: () => beginAreaDrag(latest.current, captured.current),
      end: () => {
        setDragging(false);
        markDragEnd();
      },
      collect: (monitor) => monitor.isDragging(),
    }),
    [],
  );
  return { isDragging, drag };
}

/** A preview; its drag end returns the modifier flags to rest. */
/**
 * A preview, whose window `element` is captured for the drag. The drag starts on `handle` (the
 * window itself without one), and not while `canDrag` says no (a resize or a title edit).
 */
export function usePreviewDrag(preview: PreviewData, element?: RefObject<MaybeElement>, canDrag?: () => boolean, handle?: RefObject<MaybeElement>): ConnectDragSource {
  const drag = useSource(DRAGABLES.PREVIEW, preview, (props: PreviewData) => beginPreviewDrag(props, element?.current), resetHotKeys, undefined, canDrag && (() => canDrag()));
  const source = handle ?? element;
  if (source) drag(source);
  return drag;
}

/** What a view does with dragged notes over it; read from the latest props at each event. */
export interface NoteDropHandlers {
  /** The thing's own identifier: it is no target while it is itself dragged. */
  ownId?: string;
  /** Report a note over anything inside the target too, not only over the target itself. */
  deep?: boolean;
  hover?: (payload: DraggedItem, monitor: DropTargetMonitor<DraggedItem>) => void;
  drop?: (payload: DraggedItem, monitor: DropTargetMonitor<DraggedItem>) => void;
}

/**
 * A note or an area as a target for dragged notes. It takes the release, so that the canvas
 * under it makes no drop; what such a drop does belongs to the note and area views. Returns
 * whether a dragged note is over it and it is the topmost target (with `deep`, over it or
 * anything inside it).
 */
export function useNoteDropTarget(element?: RefObject<MaybeElement>, handlers: NoteDropHandlers = {}): [boolean, ConnectDropTarget] {
  const latest = useRef(handlers);
  latest.current = handlers;
  const [hovered, drop] = useDrop<DraggedItem, unknown, boolean>(
    () => ({
      accept: DRAGABLES.NOTES,
      canDrop: (payload) => payload.id !== latest.current.ownId,
      hover: (payload, monitor) => {
        if (monitor.isOver({ shallow: true }) && monitor.canDrop()) latest.current.hover?.(payload, monitor);
      },
      drop: (payload, monitor) => {
        if (monitor.isOver({ shallow: true })) latest.current.drop?.(payload, monitor);
      },
      collect: (monitor) => monitor.isOver({ shallow: !latest.current.deep }) && monitor.canDrop(),
    }),
    [],
  );
  if (element) drop(element);
  return [hovered, drop];
}
