import { logger } from "quillo-common-components";
import { useEffect, useLayoutEffect, useState, type PointerEvent } from "react";
import { useParams } from "react-router";
import { useSnapshot } from "valtio";
import { TRIGGERS } from "../../api/sync/events";
import { mapPageSeams } from "../../api/sync/seams";
import { SyncingModal } from "../../components/SyncingModal/SyncingModal";
import { MapSyncContext, useMapSyncingStateMachine } from "../../hooks/api/useMapSyncingStateMachine";
import { useMapBeacon } from "../../hooks/api/useMapBeacon";
import { useStoreStatus } from "../../hooks/api/useStoreStatus";
import { addMapBeingLoaded, generalStore } from "../../stores/generalStore";
import { dashboardStore, toggleTemplateAndSnippetModal, toggleThemeModal } from "../../stores/dashboardStore";
import { currentMapStateStore, reloadMapFromStorage } from "../../stores/mapStore";
import { themeStore } from "../../stores/themeStore";
import { CanvasWrapper } from "../../CoreComponents/Canvas/CanvasWrapper";
import { OverlayMenuWrapper } from "../../CoreComponents/Overlays/OverlayMenuWrapper";
import { overlayMenuWrapperProps } from "../../CoreComponents/Overlays/overlayMenuWrapperProps";
import { ThemeAndStyleModal } from "../../components/themeAndStyleSettings/ThemeAndStyleModal";
import { CustomTemplatesAndSnippetsModal } from "../../components/templatesAndSnippets/CustomTemplatesAndSnippetsModal";
import { setMapID } from "./getMapID";
import { useSyncTriggers } from "./useSyncTriggers";

export const NOT_AVAILABLE_OFFLINE = "This map is not available offline.";

/** The map page at "/map/:mapId". */
export function MapView() {
  const { mapId } = useParams();
  if (!mapId) return <p>No map ID provided</p>;
  return <MapPage key={mapId} mapId={mapId} />;
}

const accessKind = (title: string) => {
  const lower = title.toLowerCase();
  if (lower.includes("daily notes")) return "dailyNotes" as const;
  if (lower.includes("tasks")) return "tasks" as const;
  return undefined;
};

function MapPage({ mapId }: { mapId: string }) {
  useLayoutEffect(() => {
    addMapBeingLoaded(mapId);
    setMapID(mapId);
  }, [mapId]);

  const [snapshot, send, actorRef, loadedMap] = useMapSyncingStateMachine(mapId);
  mapPageSeams.useMapTheme(loadedMap);
  useMapBeacon(mapId);
  useSyncTriggers(actorRef, snapshot);

  // The load pass starts once the stores are restored and this map's records re-read (another
  // window may have saved newer ones).
  const { isBothStoresReady } = useStoreStatus();
  const [loadSent, setLoadSent] = useState(false);
  useEffect(() => {
    if (!isBothStoresReady) return;
    let cancelled = false;
    reloadMapFromStorage(mapId)
      .catch((error: unknown) => logger.error("Could not re-read the map from storage:", error))
      .then(() => {
        if (cancelled) return;
        send({ type: "PREPARECOMPARISON", trigger: TRIGGERS.LOAD });
        setLoadSent(true);
      });
    return () => {
      cancelled = true;
    };
  }, [isBothStoresReady, mapId, send]);

  const { context } = snapshot;
  const ready = loadSent && context.isReadyToRender && isBothStoresReady;
  useEffect(() => {
    if (ready) mapPageSeams.trackMapAccess(mapId, accessKind(document.title));
  }, [ready, context, mapId]);

  const { canvasBackgroundColor } = useSnapshot(themeStore);
  const { themeStyleShortcutModal, templateAndSnippetModal } = useSnapshot(dashboardStore);
  // Only whether the record exists: the canvas writes the record's fields during gestures.
  const hasLocalCopy = mapId in useSnapshot(currentMapStateStore);

  if (!ready) {
    return (
      <div className="fixed inset-0" style={{ background: canvasBackgroundColor }} data-testid="map-loading">
        <SyncingModal isOpen />
      </div>
    );
  }

  const trackPointer = (event: PointerEvent) => {
    generalStore.mousePosition = { mouse: { x: event.clientX, y: event.clientY } };
  };
  const overlayOpen = context.syncing && (context.trigger === TRIGGERS.LOAD || context.trigger === TRIGGERS.NETWORK);
  return (
    <MapSyncContext.Provider value={{ snapshot, actorRef }}>
      <div className="fixed inset-0" style={{ background: canvasBackgroundColor }} onPointerMove={trackPointer} data-testid="map-view" data-sync-state={String(snapshot.value)}>
        <SyncingModal isOpen={overlayOpen} />
        {hasLocalCopy ? <CanvasWrapper /> : <p className="p-8 text-white">{NOT_AVAILABLE_OFFLINE}</p>}
        {themeStyleShortcutModal && (
          <OverlayMenuWrapper {...overlayMenuWrapperProps} width={0.65} closeModal={toggleThemeModal}>
            <ThemeAndStyleModal mapId={mapId} />
          </OverlayMenuWrapper>
        )}
        {templateAndSnippetModal && (
          <OverlayMenuWrapper {...overlayMenuWrapperProps} width={0.7} backdropDarkening={0.4} closeModal={toggleTemplateAndSnippetModal}>
            <CustomTemplatesAndSnippetsModal />
          </OverlayMenuWrapper>
        )}
      </div>
    </MapSyncContext.Provider>
  );
}
