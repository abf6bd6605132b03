/**
 * Wraps every page: arranges the hotkey tables for the current route, registers the combined
 * table as commands while someone is signed in, tracks the modifier keys and hosts the
 * application-wide dialogs.
 */
import { useMemo, useRef, type ReactNode } from "react";
import { matchPath, useLocation } from "react-router";
import { useSnapshot } from "valtio";
import { isUserLoggedIn, RUNNING_IN_HOST } from "quillo-common-components";
import { dashboardStore, toggleNewMapModal, toggleShortCutModal } from "../../stores/dashboardStore";
import { hotKeysStore } from "../../stores/hotKeysStore";
import { ContextMenuManager } from "../../components/contextMenu/ContextMenuManager";
import { HostDesktopSearch } from "../../components/HostDesktopSearch/HostDesktopSearch";
import { ShortcutOverView, type ShortcutOverViewRef } from "../../components/shortCutOverview/ShortcutOverView";
import { ErrorBoundary } from "../../components/StartupFeedback/ErrorBoundary";
import { generalStore } from "../../stores/generalStore";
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
  const { customDesktopSearch } = useSnapshot(generalStore);
  const overview = useRef<ShortcutOverViewRef>(null);
  return (
    <div id="tessil" style={{ width: "100%", height: "100%" }}>
      <ContextMenuManager />
      {RUNNING_IN_HOST && customDesktopSearch.isActive && <HostDesktopSearch />}
      {modifierHeld && <MouseMoveListener />}
      {dialogs.showShortCutModal && (
        <OverlayMenuWrapper
          {...overlayMenuWrapperProps}
          backdropDarkening={0.95}
          width={0.65}
          closeModal={() => overview.current?.handleModalClose()}
        >
          <ShortcutOverView ref={overview} closeModal={toggleShortCutModal} />
        </OverlayMenuWrapper>
      )}
      {dialogs.newMapModal && (
        <OverlayMenuWrapper {...overlayMenuWrapperProps} borderRadius={17.5} fitContentWidth fitContentHeight closeModal={toggleNewMapModal}>
          <NewMapAndFolder />
        </OverlayMenuWrapper>
      )}
      {/* The find bar wraps page text in its highlights: a render error below must not take the page's keys and dialogs with it. */}
      <ErrorBoundary>{children}</ErrorBoundary>
    </div>
  );
}
