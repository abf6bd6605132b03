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
 * write checks it. The promise settles with the request (at once offline), never rejecting.
 */
export function useDashboardItemEdit() {
  const { folderId: routeFolderId } = useParams();
  const updateFolder = useUpdateFolder();
  const updateMap = useUpdateMap();
  return (kind: DashboardItemKind, id: string, fields: Omit<DashboardItemEdit, "folderId" | "mapId" | "networkStatus">): Promise<void> => {
    const online = isOnline();
    void addItemToPendingChangesStore(kind, { ...fields, [kind === "folder" ? "folderId" : "mapId"]: id, networkStatus: online ? "online" : "offline" });
    if (!online) {
      toast.error(OFFLINE_EDIT_TOAST);
      return Promise.resolve();
    }
    // Failures are reported by the request's own toast and settle the edit through its seams.
    const sent =
      kind === "folder"
        ? updateFolder.mutateAsync({ folderId: id, data: fields })
        : updateMap.mutateAsync({ data: { ...fields, mapId: id }, parentFolderId: routeFolderId ?? null });
    return sent.then(
      () => undefined,
      () => undefined,
    );
  };
}

/** The quick-access toggle of the cards and menus. */
export function useUpdateQuickAccess() {
  const edit = useDashboardItemEdit();
  const updateItem = (kind: DashboardItemKind, id: string, isInQuickAccess: boolean | undefined) => edit(kind, id, { isInQuickAccess: !isInQuickAccess });
  return { updateItem };
}
