import { useCallback, useEffect, useRef } from "react";
import { useDrag, useDrop } from "react-dnd";
import { useLocation } from "react-router";
import { toast } from "sonner";
import type { useMoveMapFolder } from "../../../hooks/api/folders";
import { useClientDashboardMutation } from "../../../hooks/api/useClientDashboardMutation";
import { DRAGABLES, type DraggedCard, type FolderData, type MapData } from "../../../stores/types";
import { canDragCard, dropAction, type CardRef } from "./dropRules";

/** A dashboard card's drag: a copy of its element for the drag layer, and the folder or map record. */
export interface DraggedDashboardCard extends DraggedCard {
  type: "Map" | "Folder";
  details: FolderData | MapData;
  name: string | undefined;
}

const ACCEPTED = [DRAGABLES.MAP, DRAGABLES.FOLDER];
const kindOf = (type: DraggedDashboardCard["type"]) => (type === DRAGABLES.MAP ? "map" : "folder");

/**
 * The card's drag source and drop target on one element. `moveRequest` is the write into this
 * card's folder (map cards have none: nothing moves onto them).
 */
export function useCardDragAndDrop(card: CardRef, item: FolderData | MapData, moveRequest: ReturnType<typeof useMoveMapFolder> | undefined) {
  const { pathname } = useLocation();
  const edits = useClientDashboardMutation();
  const element = useRef<HTMLDivElement | null>(null);

  const [{ isDragging }, drag] = useDrag<DraggedDashboardCard, unknown, { isDragging: boolean }>(
    () => ({
      type: card.kind === "map" ? DRAGABLES.MAP : DRAGABLES.FOLDER,
      item: () => {
        const node = element.current!;
        const copy = node.cloneNode(true) as HTMLElement;
        const { width, height } = node.getBoundingClientRect();
        Object.assign(copy.style, { width: `${width}px`, height: `${height}px` });
        return { type: card.kind === "map" ? "Map" : "Folder", id: card.id, item: copy, details: item, name: card.name };
      },
      canDrag: () => canDragCard(card, pathname),
      collect: (monitor) => ({ isDragging: monitor.isDragging() }),
    }),
    [card.kind, card.id, card.name, item, pathname],
  );

  const onDrop = (dragged: DraggedDashboardCard) => {
    const action = dropAction({ kind: kindOf(dragged.type), id: dragged.id, name: dragged.name }, card);
    if (action.do === "refuse") return void toast.info(action.message);
    if (action.do !== "move" || !moveRequest) return;
    const to = { folderId: action.targetFolderId };
    const edit =
      action.kind === "map"
        ? edits.moveMap({ to, map: { mapID: action.id, mapData: dragged.details as MapData } })
        : edits.moveFolder({ to, folder: { folderID: action.id, folderData: dragged.details as FolderData } });
    const write = moveRequest.mutateAsync(action.kind === "map" ? { mapIds: [action.id] } : { folderIds: [action.id] });
    // The request's toast reports a refusal; the edit puts the tree back.
    void (edit ? edit.follow(write) : write).catch(() => undefined);
  };

  const [{ isOver }, drop] = useDrop<DraggedDashboardCard, void, { isOver: boolean }>(
    () => ({ accept: ACCEPTED, drop: onDrop, collect: (monitor) => ({ isOver: monitor.isOver({ shallow: true }) }) }),
    [card.kind, card.id, card.name, moveRequest, edits],
  );

  // While a card is dragged, a mouse-down anywhere starts nothing else.
  useEffect(() => {
    if (!isDragging) return;
    const swallow = (event: MouseEvent) => {
      event.preventDefault();
      event.stopPropagation();
    };
    document.addEventListener("mousedown", swallow, true);
    return () => document.removeEventListener("mousedown", swallow, true);
  }, [isDragging]);

  const ref = useCallback(
    (node: HTMLDivElement | null) => {
      element.current = node;
      drag(drop(node));
    },
    [drag, drop],
  );

  return { ref, isDragging, isOver };
}
