import { useQueryClient } from "@tanstack/react-query";
import { useMemo } from "react";
import { folderTreeEdits, type FolderTreeEdits } from "../../api/folderTreeEdits";

/** The optimistic edits of the cached folder tree, for the dashboard's views. */
export function useClientDashboardMutation(): FolderTreeEdits {
  const queryClient = useQueryClient();
  return useMemo(() => folderTreeEdits(queryClient), [queryClient]);
}
