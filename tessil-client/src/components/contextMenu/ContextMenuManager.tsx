import type { ComponentType } from "react";
import { useSnapshot } from "valtio";
import { contextMenuStore, setContextMenuForItem, type ItemInContext } from "../../stores/generalStore";
import { mapShotStore } from "../../stores/mapshots/mapShotStore";
import type { ContextMenuContext } from "../../stores/types";
import { LargeItemsCM } from "./LargeItemsCM";
import { MapItemsCM } from "./MapItemsCM";
import { MapShotItemsCM } from "./MapShotItemsCM";
import type { ManagedMenuProps } from "./menuProps";
import { QuickAccessItemsCM } from "./QuickAccessItemsCM";
import { SequenceItemsCM } from "./SequenceItemsCM";

/** Closes whatever menu is open; the item in context stays for the inspector. */
export const handleClose = () => setContextMenuForItem();

interface Route {
  Menu: ComponentType<ManagedMenuProps>;
  /** Menus of one key are one instance: switching between their contexts keeps its state. */
  key: string;
}

/** Which menu draws a context; none for a context that has no menu. */
export function routeContextMenu(context: ContextMenuContext | undefined, item: ItemInContext | undefined, mapshotDialogOpen: boolean): Route | null {
  switch (context) {
    case "largeItem":
      return { Menu: LargeItemsCM, key: "largeItem" };
    case "quickAccess":
      return { Menu: QuickAccessItemsCM, key: "quickAccess" };
    case "mapshotItem":
      return { Menu: MapShotItemsCM, key: "mapshotItem" };
    case "sequenceItem":
      return { Menu: SequenceItemsCM, key: "sequenceItem" };
    case "selectedItems":
    case "nothingSelected":
      return { Menu: MapItemsCM, key: "map" };
    case "customComponent":
      if (mapshotDialogOpen) return { Menu: MapShotItemsCM, key: "custom" };
      return item && "type" in item ? { Menu: MapItemsCM, key: "map" } : { Menu: LargeItemsCM, key: "custom" };
    default:
      return null;
  }
}

/** Draws the menu the context-menu state names, at its position; nothing while it names none. */
export function ContextMenuManager() {
  const state = useSnapshot(contextMenuStore);
  const { mapshotModal } = useSnapshot(mapShotStore);
  const route = routeContextMenu(state.context, state.itemPassedFromContext as ItemInContext | undefined, mapshotModal);
  if (!route || !state.context) return null;
  const { Menu, key } = route;
  return <Menu key={key} context={state.context} rawPosition={state.position} closeFn={handleClose} />;
}
