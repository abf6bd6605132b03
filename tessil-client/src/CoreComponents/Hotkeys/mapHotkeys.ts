/** The action tables of the map and style categories, used while a map is open. Empty until their actions are built. */
import { useMemo } from "react";
import type { HotkeysProps } from "../../stores/hotKeysStore";

/** The map table; gives `defaultMapKeys`. */
export function useMapHotkeys(_mapId: string | null): HotkeysProps {
  return useMemo(() => ({}), []);
}

/** The style table; gives `defaultKeys`. */
export function useItemKeys(_mapId: string | null): HotkeysProps {
  return useMemo(() => ({}), []);
}
