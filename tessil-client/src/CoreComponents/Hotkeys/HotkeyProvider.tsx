/**
 * Wraps every page: arranges the hotkey tables for the current route, registers the combined
 * table as commands while someone is signed in, tracks the modifier keys and hosts the
 * application-wide dialogs.
 */
import { useMemo, type ReactNode } from "react";
import { matchPath, useLocation } from "react-router";
import { useSnapshot } from "valtio";
import { isUserLoggedIn } from "quillo-common-components";
import { dashboardStore, toggleNewMapModal, toggleShortCutModal } from "../../stores/dashboardStore";
import { hotKeysStore } from "../../stores/hotKeysStore";
import { ContextMenuManager } from "../../components/contextMenu/ContextMenuManager";
import { NewMapAndFolder } from "../../views/Dashboard/newMap/NewMapAndFolder";
import { OverlayMenuWrapper } from "../Overlays/OverlayMenuWrapper";
import { overlayMenuWrapperProps } from "../Overlays/overlayMenuWrapperProps";
import { combineTables, registrationsOf } from "./arrangement";
import type { CommandBody } from "./commands";
import { MouseMoveListener, useAnyModifierActive, useKeyHandlers } from "./trackModifiers";
import { useCommands } from "./useCommands";
import { useHotkeysArrangement } from "./useHotkeysArrangement";

const MAP_ROUTE = "/map/:mapId";

/** Registers the combined tables; nothing while the stored session has no account. */
function useRegisteredHotkeys(): void {
  const tables = useSnapshot(hotKeysStore);
  const { rows, bodies } = useMemo(() => {
    const registrations = registrationsOf(combineTables(tables));
    return {
      rows: registrations.map(({ row }) => row),
      bodies: Object.fromEntries(registrations.map(({ row, body }) => [row.name, body])) as Record<string, CommandBody>,
    };
  }, [tables]);
  useCommands(rows, bodies, isUserLoggedIn());
}

export function HotkeyProvider({ children }: { children?: ReactNode }) {
  const { pathname } = useLocation();
  const general = !matchPath(MAP_ROUTE, pathname)?.params.mapId;
  useHotkeysArrangement({ general });
  useRegisteredHotkeys();
  useKeyHandlers();
  const modifierHeld = useAnyModifierActive();
  const dialogs = useSnapshot(dashboardStore);
  return (
    <div id="tessil" style={{ width: "100%", height: "100%" }}>
      <ContextMenuManager />
      {modifierHeld && <MouseMoveListener />}
      {dialogs.showShortCutModal && (
        <OverlayMenuWrapper {...overlayMenuWrapperProps} backdropDarkening={0.95} width={0.65} closeModal={toggleShortCutModal} />
      )}
      {dialogs.newMapModal && (
        <OverlayMenuWrapper {...overlayMenuWrapperProps} borderRadius={17.5} fitContentWidth fitContentHeight closeModal={toggleNewMapModal}>
          <NewMapAndFolder />
        </OverlayMenuWrapper>
      )}
      {children}
    </div>
  );
}
