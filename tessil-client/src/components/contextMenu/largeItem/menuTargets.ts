/**
 * Which cards a dashboard card menu acts on. The selection counts only when the right-clicked
 * card is part of it; otherwise the menu acts on that card alone, so a menu never renames,
 * recolours or deletes a card other than the one the user pointed at unless it is selected
 * together with it. The set is taken when the menu opens: a press on an entry empties the
 * selection before the entry runs.
 */
import type { FolderData, MapData } from "../../../stores/types";

export type DashboardItem = FolderData | MapData;
export type DashboardItemKind = "folder" | "map";

export interface MenuTargets {
  selectedFolderIds: string[];
  selectedMapIds: string[];
}

/** A folder has `folderId` and no `mapId`; everything else is a map. */
export function itemKind(item: Partial<FolderData & MapData>): DashboardItemKind {
  return item.folderId !== undefined && item.mapId === undefined ? "folder" : "map";
}

export function itemId(item: Partial<FolderData & MapData>): string {
  return (itemKind(item) === "folder" ? item.folderId : item.mapId) ?? "";
}

export function menuTargets(selection: Readonly<MenuTargets>, clicked: DashboardItem): MenuTargets {
  const kind = itemKind(clicked);
  const id = itemId(clicked);
  const selected = (kind === "folder" ? selection.selectedFolderIds : selection.selectedMapIds).includes(id);
  if (selected) return { selectedFolderIds: [...selection.selectedFolderIds], selectedMapIds: [...selection.selectedMapIds] };
  return kind === "folder" ? { selectedFolderIds: [id], selectedMapIds: [] } : { selectedFolderIds: [], selectedMapIds: [id] };
}

export const targetCount = (targets: MenuTargets): number => targets.selectedFolderIds.length + targets.selectedMapIds.length;
