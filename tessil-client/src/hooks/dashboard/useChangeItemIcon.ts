import { useParams } from "react-router";
import { useUpdateFolder } from "../api/folders";
import { useUpdateMap } from "../api/maps";
import { setItemInContext } from "../../stores/generalStore";
import type { DashboardItemKind } from "../../stores/dashboardItemPendingChanges";
import type { IconType } from "../../stores/types";

/** Changes a folder's or map's icon; icon changes are sent only, never held offline. */
export function useChangeItemIcon() {
  const { folderId: routeFolderId } = useParams();
  const updateFolder = useUpdateFolder();
  const updateMap = useUpdateMap();
  const editItemIcon = (kind: DashboardItemKind, id: string, icon: IconType) => {
    if (kind === "folder") updateFolder.mutate({ folderId: id, data: { icon } });
    else updateMap.mutate({ data: { icon, mapId: id }, parentFolderId: routeFolderId ?? null }, { onSuccess: () => setItemInContext(undefined) });
  };
  return { editItemIcon };
}
