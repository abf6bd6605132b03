import { useEffect, useRef, useState, type ChangeEvent, type KeyboardEvent } from "react";
import { useDashboardItemEdit } from "../../../hooks/dashboard/useUpdateQuickAccess";
import { dashboardStore } from "../../../stores/dashboardStore";
import { setItemInContext } from "../../../stores/generalStore";
import type { FolderData, MapData } from "../../../stores/types";
import { useProxyValue } from "../../../utils/hooks/useProxyValue";

const idOf = (item: FolderData | MapData) => ("mapId" in item ? item.mapId : item.folderId);

/** Ends rename mode: the card menu's item in context and the item to rename are cleared. */
export function resetRenamingMode(): void {
  setItemInContext(undefined);
  dashboardStore.largeItems.itemToRename = null;
}

/** Whether the card of `id` is in rename mode; re-renders only when that changes. */
export function useIsItemInRenamingMode(id: string): boolean {
  return useProxyValue(dashboardStore.largeItems, () => {
    const item = dashboardStore.largeItems.itemToRename;
    return item !== null && idOf(item) === id;
  });
}

/**
 * Rename in place. The card menu starts it by naming the item to rename; Enter saves a name
 * that is not blank (a blank one would blank the item on the service) and the card shows the
 * new title while the request runs; leaving the field ends it without saving.
 */
export function useLargeItemEditing(title: string, id: string, kind: "folder" | "map") {
  const isItemInRenamingMode = useIsItemInRenamingMode(id);
  const [localTitle, setLocalTitle] = useState(title);
  // Editing: the title field is shown. It ends at Enter, while rename mode lasts until the save settles.
  const [editing, setEditing] = useState(isItemInRenamingMode);
  const inputRef = useRef<HTMLInputElement>(null);
  const saving = useRef(false);
  const edit = useDashboardItemEdit();

  useEffect(() => {
    if (!isItemInRenamingMode) setLocalTitle(title);
  }, [title, isItemInRenamingMode]);
  useEffect(() => setEditing(isItemInRenamingMode), [isItemInRenamingMode]);
  useEffect(() => {
    if (editing) inputRef.current?.focus();
  }, [editing]);

  const handleChange = (event: ChangeEvent<HTMLInputElement>) => setLocalTitle(event.target.value);

  const handleKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    event.stopPropagation();
    if (event.key !== "Enter") return;
    event.preventDefault();
    if (localTitle.trim() === "") {
      setLocalTitle(title);
      return resetRenamingMode();
    }
    // The field loses the focus when rename mode ends; that blur must not end it a second time.
    saving.current = true;
    setEditing(false);
    edit(kind, id, { name: localTitle }, () => {
      saving.current = false;
      resetRenamingMode();
    });
  };

  const handleBlur = () => {
    if (!saving.current) resetRenamingMode();
  };

  return { localTitle, inputRef, isItemInRenamingMode, isEditing: isItemInRenamingMode && editing, handleChange, handleKeyDown, handleBlur, resetRenamingMode };
}
