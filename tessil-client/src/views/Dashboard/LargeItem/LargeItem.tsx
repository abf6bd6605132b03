import { memo, useMemo, type MouseEvent } from "react";
import { useNavigate } from "react-router";
import { RUNNING_IN_HOST } from "quillo-common-components";
import { AnimateText } from "../../../components/animate/AnimateText";
import { FolderMapIconRenderer } from "../../../components/EmojiAndIconSelector/FolderMapIconRenderer";
import { getMapPreview } from "../../../CoreComponents/MapTools/mapShot";
import { apiSeams } from "../../../api/seams";
import type { useMoveMapFolder } from "../../../hooks/api/folders";
import { PlasmicLargeItem } from "../../../PlasmicComponents/plasmic/tessil/PlasmicLargeItem";
import { PlasmicMapFolderIcon } from "../../../PlasmicComponents/plasmic/tessil/PlasmicMapFolderIcon";
import { dashboardStore } from "../../../stores/dashboardStore";
import { setContextMenuForItem, setItemInContext } from "../../../stores/generalStore";
import type { FolderData, MapData } from "../../../stores/types";
import { LARGE_ITEM_ID_PREFIX } from "../selection/useClickOutsideLargeItem";
import { ROOT_PSEUDO_FOLDER_ID } from "../titleChain";
import { cardClickAction, cardDoubleClickAction, type CardClickInput } from "./cardClicks";
import { useCardDragAndDrop } from "./useCardDragAndDrop";
import { useIsItemInRenamingMode, useLargeItemEditing } from "./useLargeItemEditing";

export type CardSelect = (id: string, event: MouseEvent) => void;

export interface LargeItemProps {
  /** The folder's or map's identifier. */
  id: string | undefined;
  item: FolderData | MapData;
  isSelected: boolean;
  onSelect: CardSelect;
  itemType: "folder" | "map";
  /** The move request into this card's folder; map cards have none. */
  moveRequest?: ReturnType<typeof useMoveMapFolder>;
}

/** Whether the host's own window should open (a test sets it; the page's flag decides otherwise). */
export const cardEnvironment = { inHost: RUNNING_IN_HOST };

/** A card of the dashboard grids: a click opens, a modified click selects, a right click opens the card menu. */
export const LargeItem = memo(function LargeItem(props: LargeItemProps) {
  if (!props.id) return null;
  return <DrawnLargeItem {...props} id={props.id} />;
});

const DRAG_FADE = { transition: "opacity 0.4s ease-in-out" };

function DrawnLargeItem({ id, item, isSelected, onSelect, itemType, moveRequest }: LargeItemProps & { id: string }) {
  const navigate = useNavigate();
  const title = item.name ?? "";
  const card = useMemo(() => ({ kind: itemType, id, name: item.name }), [itemType, id, item.name]);
  const dnd = useCardDragAndDrop(card, item, moveRequest);
  const renaming = useIsItemInRenamingMode(id);
  const clickInput = (event: MouseEvent): CardClickInput => ({ kind: itemType, id, item, renaming, event });

  const run = (action: ReturnType<typeof cardClickAction>, event: MouseEvent) => {
    switch (action.do) {
      case "select":
        return onSelect(id, event);
      case "navigate":
        return void navigate(action.to);
      case "openMapInWindow":
        return apiSeams.openMapInWindow(action.mapId, item as MapData);
      case "windowOpen":
        return void window.open(action.url);
    }
  };

  const onContextMenu = (event: MouseEvent) => {
    event.preventDefault();
    if (!dashboardStore.selectedFolderIds.length && !dashboardStore.selectedMapIds.length) onSelect(id, event);
    setContextMenuForItem({ position: { x: event.clientX, y: event.clientY }, context: "largeItem" });
    setItemInContext(item);
  };

  const isRoot = id === ROOT_PSEUDO_FOLDER_ID;
  const preview = itemType === "map" ? getMapPreview(id, item as MapData) : undefined;
  const graphic =
    itemType === "folder" ? (
      <PlasmicMapFolderIcon color={isRoot ? "white" : undefined} />
    ) : preview ? (
      <img src={preview} alt="" width={154} height={100} loading="eager" draggable={false} style={{ width: 154, height: 100, objectFit: "cover", borderRadius: 10 }} />
    ) : null;

  return (
    <PlasmicLargeItem
      ref={dnd.ref}
      style={DRAG_FADE}
      opacity={dnd.isDragging ? "hidden" : undefined}
      dropTarget={dnd.isOver}
      id={LARGE_ITEM_ID_PREFIX + id}
      data-testid="large-item"
      data-item-type={itemType}
      data-selected={isSelected || undefined}
      itemType={itemType}
      isSelected={isSelected}
      isEditing={renaming}
      graphic={graphic}
      icon={<FolderMapIconRenderer icon={item.icon} />}
      title={<CardTitle text={title} />}
      titleInput={renaming ? <RenameField title={title} id={id} itemType={itemType} /> : null}
      onClick={(event: MouseEvent) => run(cardClickAction(clickInput(event)), event)}
      onDoubleClick={(event: MouseEvent) => run(cardDoubleClickAction(clickInput(event), cardEnvironment.inHost), event)}
      onContextMenu={onContextMenu}
    />
  );
}

function CardTitle({ text }: { text: string }) {
  return <AnimateText text={text} maxWidth={130} showEllipsis={false} />;
}

/** The card's title while it is renamed: the focused field, then the new title while the save runs. */
function RenameField({ title, id, itemType }: { title: string; id: string; itemType: "folder" | "map" }) {
  const editing = useLargeItemEditing(title, id, itemType);
  if (!editing.isEditing) return <CardTitle text={editing.localTitle} />;
  return (
    <input
      ref={editing.inputRef}
      value={editing.localTitle}
      placeholder="Enter title"
      autoComplete="off"
      onChange={editing.handleChange}
      onKeyDown={editing.handleKeyDown}
      onBlur={editing.handleBlur}
      onClick={(event) => event.stopPropagation()}
    />
  );
}
