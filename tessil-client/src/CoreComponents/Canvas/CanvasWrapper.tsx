/**
 * The map page's canvas frame: the page area with the theme's canvas colour, the click layer
 * and the canvas, with the empty-map hints and the add-style-shortcut form over them.
 */
import { useContext, useLayoutEffect, useRef, type MouseEvent } from "react";
import { useParams } from "react-router";
import { useSnapshot } from "valtio";
import { TRIGGERS } from "../../api/sync/events";
import { QUERYCLIENT } from "../../api/queryClient";
import { QUERYKEYS } from "../../api/queryKeys";
import { EmptyMapOverlay } from "../../components/EmptyMapOverlay/EmptyMapOverlay";
import { MapSyncContext } from "../../hooks/api/useMapSyncingStateMachine";
import { hotKeyStateStore } from "../../stores/hotKeyStateStore";
import { mapEmptyStateStore } from "../../stores/mapStore";
import { addStyleShortcutMode, anchorMode } from "../../stores/modeStore";
import { selectedContentsStore } from "../../stores/selectionStore";
import { themeStore } from "../../stores/themeStore";
import type { UserRecord } from "quillo-common-components";
import { AddStyleShortcut } from "../Inspector/AddStyleShortcut";
import { OverlayMenuWrapper } from "../Overlays/OverlayMenuWrapper";
import { overlayMenuWrapperProps } from "../Overlays/overlayMenuWrapperProps";
import { Canvas } from "./Canvas";
import type { BandTargets } from "./selection/bandHandle";
import { useIsInPreview } from "./useDeepLinks";

export const EMBEDDED_BACKGROUND = "#1e1e1e";
export const STYLE_SHORTCUT_FORM_MAX_WIDTH = 500;

/** Clicks that reach the click layer stop there; the modifier with nothing selected opens the command input. */
function onClickLayer(event: MouseEvent<HTMLDivElement>): void {
  event.preventDefault();
  event.stopPropagation();
  if (hotKeyStateStore.current.isModActive && selectedContentsStore.getLength() === 0) anchorMode.activate("command");
}

export function CanvasWrapper() {
  const { mapId } = useParams();
  return mapId ? <MapCanvasFrame mapId={mapId} /> : null;
}

function MapCanvasFrame({ mapId }: { mapId: string }) {
  const inPreview = useIsInPreview();
  const selectoRef = useRef<BandTargets>(null);
  const { canvasBackgroundColor } = useSnapshot(themeStore);
  const isEmpty = useSnapshot(mapEmptyStateStore)[mapId] === true;
  const { isActive: addingStyleShortcut } = useSnapshot(addStyleShortcutMode);
  const showEmptyHints = isEmpty && QUERYCLIENT.getQueryData<UserRecord>([QUERYKEYS.USER])?.showEmptyMapOverlay === true;

  // The page's synchronisation machine compares the map as the canvas opens it; without a
  // map page around the canvas there is none to tell.
  const sync = useContext(MapSyncContext);
  useLayoutEffect(() => {
    sync?.actorRef.send({ type: "PREPARECOMPARISON", trigger: TRIGGERS.LOAD });
    // eslint-disable-next-line react-hooks/exhaustive-deps -- once per map opened, not again when the page's machine changes
  }, [mapId]);

  return (
    <div
      id="canvas-wrapper"
      className="fixed inset-0"
      style={{
        background: inPreview ? EMBEDDED_BACKGROUND : canvasBackgroundColor,
        userSelect: "none",
        WebkitUserSelect: "none",
        WebkitTouchCallout: "none",
      }}
    >
      {showEmptyHints && <EmptyMapOverlay />}
      {addingStyleShortcut && (
        <OverlayMenuWrapper
          {...overlayMenuWrapperProps}
          fitContentHeight
          maxWidth={STYLE_SHORTCUT_FORM_MAX_WIDTH}
          closeModal={() => addStyleShortcutMode.reset()}
        >
          <AddStyleShortcut />
        </OverlayMenuWrapper>
      )}
      <div id="selecto-wrapper" className="absolute inset-0" onClick={onClickLayer}>
        <Canvas mapId={mapId} inPreview={inPreview} selectoRef={selectoRef} />
      </div>
    </div>
  );
}
