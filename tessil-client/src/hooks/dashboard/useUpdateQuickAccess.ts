import { useParams } from "react-router";
import { isOnline } from "quillo-common-components";
import { toast } from "sonner";
import { useUpdateFolder } from "../api/folders";
import { useUpdateMap } from "../api/maps";
import { addItemToPendingChangesStore, type DashboardItemKind, type DashboardItemEdit } from "../../stores/dashboardItemPendingChanges";

export const OFFLINE_EDIT_TOAST = "Changes saved offline and will sync when back online";

/**
 * Records a rename or quick-access change as a pending edit (so it shows at once) and, online,
 * sends it; offline it stays for the synchroniser. Online is read as the edit is made, as the
 * write checks it. `onSettled` runs when the request has settled, or at once offline.
 */
export function useDashboardItemEdit() {
  const { folderId: routeFolderId } = useParams();
  const updateFolder = useUpdateFolder();
  const updateMap = useUpdateMap();
  return (kind: DashboardItemKind, id: string, fields: Omit<DashboardItemEdit, "folderId" | "mapId" | "networkStatus">, onSettled?: () => void) => {
    const online = isOnline();
    void addItemToPendingChangesStore(kind, { ...fields, [kind === "folder" ? "folderId" : "mapId"]: id, networkStatus: online ? "online" : "offline" });
    if (!online) {
      toast.error(OFFLINE_EDIT_TOAST);
      onSettled?.();
      return;
    }
    if (kind === "folder") updateFolder.mutate({ folderId: id, data: fields }, { onSettled });
    else updateMap.mutate({ data: { ...fields, mapId: id }, parentFolderId: routeFolderId ?? null }, { onSettled });
  };
}

/** The quick-access toggle of the cards and menus. */
export function useUpdateQuickAccess() {
  const edit = useDashboardItemEdit();
  const updateItem = (kind: DashboardItemKind, id: string, isInQuickAccess: boolean | undefined) => edit(kind, id, { isInQuickAccess: !isInQuickAccess });
  return { updateItem };
}
