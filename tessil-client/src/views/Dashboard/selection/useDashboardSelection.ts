import { useCallback, useMemo, useRef, type MouseEvent as ReactMouseEvent } from "react";
import { dashboardStore } from "../../../stores/dashboardStore";
import type { FolderData, MapData } from "../../../stores/types";
import { nextSelection, type SelectModifiers, type ShownCard } from "./selectionRules";

export type HandleItemSelection = (id: string, event: Pick<ReactMouseEvent | MouseEvent, keyof SelectModifiers>) => void;

/** Selection over the shown cards; the hook remembers the card it handled last. */
export function useDashboardSelection(folders: readonly FolderData[] = [], maps: readonly MapData[] = []) {
  const cards = useMemo<ShownCard[]>(
    () => [
      ...folders.map((folder) => ({ id: folder.folderId, kind: "folder" as const })),
      ...maps.map((map) => ({ id: map.mapId, kind: "map" as const })),
    ],
    [folders, maps],
  );
  const latest = useRef(cards);
  latest.current = cards;
  const last = useRef<string | undefined>(undefined);
  const handleItemSelection = useCallback<HandleItemSelection>((id, event) => {
    const clicked = latest.current.find((card) => card.id === id);
    if (!clicked) return;
    const { selectedFolderIds, selectedMapIds } = dashboardStore;
    const next = nextSelection(latest.current, { selectedFolderIds, selectedMapIds }, last.current, clicked, event);
    dashboardStore.selectedFolderIds = next.selectedFolderIds;
    dashboardStore.selectedMapIds = next.selectedMapIds;
    last.current = id;
  }, []);
  return { handleItemSelection };
}
