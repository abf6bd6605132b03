import { useDeleteMultipleMapsAndFoldersFromBackend } from "../../../hooks/api/folders";
import { useClientDashboardMutation } from "../../../hooks/api/useClientDashboardMutation";
import { useQuickAccess } from "../../../hooks/dashboard/useQuickAccess";
import { dashboardStore } from "../../../stores/dashboardStore";
import { targetCount, type MenuTargets } from "./menuTargets";

const MONTHLY_FOLDER_TYPES = new Set(["currentTasks", "currentDailyNotes"]);

/**
 * Deletes cards without asking: the request runs in the background while the cards leave the
 * cached tree at once. A failed request puts the tree back as it was and reads it again.
 */
export function useDeleteCards() {
  const deleteRequest = useDeleteMultipleMapsAndFoldersFromBackend();
  const { deleteMapOrFolder } = useClientDashboardMutation();
  const { updateDailyNotesAndTasksStore } = useQuickAccess();

  return (targets: MenuTargets) => {
    if (targetCount(targets) > 0) {
      const write = deleteRequest.mutateAsync({ selectedMapIds: targets.selectedMapIds, selectedFolderIds: targets.selectedFolderIds });
      const edit = deleteMapOrFolder({ maps: targets.selectedMapIds, folders: targets.selectedFolderIds });
      // The request's own toast reports a failure; the edit only needs its outcome.
      if (edit) void edit.follow(write).catch(() => {});
      else void write.catch(() => {});
    }
    dashboardStore.selectedMapIds = [];
    dashboardStore.selectedFolderIds = [];
    const currentFolder = dashboardStore.breadcrumbs.at(-1);
    if (currentFolder?.folderType && MONTHLY_FOLDER_TYPES.has(currentFolder.folderType)) updateDailyNotesAndTasksStore();
  };
}
