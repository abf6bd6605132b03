/**
 * The writes of the style-shortcut rows, made once for the whole dialog: a list of a hundred
 * rows then holds four request hooks, not four per row, and each row gets the same functions.
 */
import { useMemo } from "react";
import {
  useDeleteFromMapStyleShortcuts,
  useDeleteFromMyGlobalStyleShortcuts,
  useUpdateSingleGlobalStyleShortcut,
  useUpdateSingleMapStyleShortcut,
} from "../../hooks/api/styles";
import type { StyleShortcut } from "../../stores/types";

export type SectionTitle = "Global" | "Map";

export interface StyleShortcutWrites {
  /** Sends the whole style shortcut: the global change for "Global" rows, the map change for "Map" rows. */
  update: (section: SectionTitle, shortcut: StyleShortcut) => Promise<unknown>;
  /** Deletes one style shortcut from the user's global list or from the map. */
  remove: (section: SectionTitle, shortcutId: string) => Promise<unknown>;
}

export function useStyleShortcutWrites(mapId: string): StyleShortcutWrites {
  const { mutateAsync: updateGlobal } = useUpdateSingleGlobalStyleShortcut();
  const { mutateAsync: updateMap } = useUpdateSingleMapStyleShortcut();
  const { mutateAsync: deleteGlobal } = useDeleteFromMyGlobalStyleShortcuts();
  const { mutateAsync: deleteMap } = useDeleteFromMapStyleShortcuts();
  return useMemo(
    () => ({
      update: (section, shortcut) =>
        section === "Global"
          ? updateGlobal({ shortcutId: shortcut.id, data: { shortcut } })
          : updateMap({ mapId, shortcutId: shortcut.id, data: { shortcut } }),
      remove: (section, shortcutId) => (section === "Global" ? deleteGlobal({ data: { shortcutIds: [shortcutId] } }) : deleteMap({ mapId, shortcutId })),
    }),
    [mapId, updateGlobal, updateMap, deleteGlobal, deleteMap],
  );
}
