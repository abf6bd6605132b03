import { memo, useCallback, useDeferredValue, type MouseEvent } from "react";
import { useMoveMapFolder } from "../../../hooks/api/folders";
import { dashboardItemPendingChangesStateStore, resolveItemWithPendingChanges } from "../../../stores/dashboardItemPendingChanges";
import { dashboardStore } from "../../../stores/dashboardStore";
import type { FolderData, MapData } from "../../../stores/types";
import { useProxyValue } from "../../../utils/hooks/useProxyValue";
import { ROOT_PSEUDO_FOLDER_ID } from "../titleChain";
import { LargeItem, type LargeItemProps } from "./LargeItem";

type Item = FolderData | MapData;
export type ItemSelect = (id: string, event: MouseEvent) => void;

export interface LargeItemComplexRendererProps {
  items: readonly Item[];
  itemType: "folder" | "map";
  loading?: boolean;
  onItemSelect: ItemSelect;
}

const idOf = (item: Item, itemType: "folder" | "map"): string | undefined =>
  itemType === "map" ? (item as MapData).mapId : (item as FolderData).folderId;

/** Daily-notes and tasks folders (they have a `folderType`) and the root pseudo-folder cannot be selected. */
export const isSelectableFolder = (folder: FolderData) => folder.folderType == null && folder.folderId !== ROOT_PSEUDO_FOLDER_ID;

/** Cards a grid draws as it appears: more than a screenful. */
export const FIRST_PASS_CARDS = 60;

/**
 * The cards of one grid, in order. A large grid first draws a screenful, then the rest in a
 * render that yields to the page, so a folder of hundreds of maps never blocks it for long.
 */
export function LargeItemComplexRenderer({ items, itemType, onItemSelect }: LargeItemComplexRendererProps) {
  const drawn = useDeferredValue(items, items.length > FIRST_PASS_CARDS ? items.slice(0, FIRST_PASS_CARDS) : items);
  return (
    <>
      {drawn.map((item, index) => (
        <GridCard key={idOf(item, itemType) ?? `missing-${index}`} item={item} itemType={itemType} onItemSelect={onItemSelect} />
      ))}
    </>
  );
}

/**
 * One card with what only it reads: its offline edit and its selected flag. A change of the
 * selection or of one edit re-renders the cards it concerns, not the grid.
 */
const GridCard = memo(function GridCard({ item, itemType, onItemSelect }: { item: Item; itemType: "folder" | "map"; onItemSelect: ItemSelect }) {
  const id = idOf(item, itemType);
  const edit = useProxyValue(dashboardItemPendingChangesStateStore, () =>
    id === undefined ? undefined : dashboardItemPendingChangesStateStore[itemType][id],
  );
  const isSelected = useProxyValue(dashboardStore, () => {
    if (id === undefined) return false;
    return (itemType === "folder" ? dashboardStore.selectedFolderIds : dashboardStore.selectedMapIds).includes(id);
  });
  const selectable = itemType === "map" || isSelectableFolder(item as FolderData);
  const onSelect = useCallback(
    (cardId: string, event: MouseEvent) => {
      if (selectable) onItemSelect(cardId, event);
    },
    [selectable, onItemSelect],
  );
  // `edit` is read so the card follows its entry; the overlay itself reads the store.
  const shown = edit === undefined ? item : resolveItemWithPendingChanges(item);
  const props = { id, item: shown, isSelected, onSelect, itemType };
  return itemType === "folder" && id !== undefined ? <FolderCard {...props} folderId={id} /> : <LargeItem {...props} />;
});

/** A folder's card also gets the move request into that folder; a drop onto a map moves nothing. */
function FolderCard({ folderId, ...props }: LargeItemProps & { folderId: string }) {
  const moveRequest = useMoveMapFolder(folderId);
  return <LargeItem {...props} moveRequest={moveRequest} />;
}
