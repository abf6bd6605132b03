import { Profiler, useContext, useEffect } from "react";
import { createRoot } from "react-dom/client";
import { BrowserRouter, Route, Routes, useNavigate, type NavigateFunction } from "react-router";
import { Toaster } from "sonner";
import { subscribe } from "valtio/vanilla";
import { CanvasWrapper } from "../CoreComponents/Canvas/CanvasWrapper";
import { actionManager } from "../CoreComponents/CMS/actionManager";
import { ConnectionProvider } from "../CoreComponents/Connections/ConnectionProvider";
import { ConnectedNodesContext, type RedrawConnections } from "../CoreComponents/Connections/ConnectionContext";
import { DragAndDropProvider } from "../app/DragAndDropProvider";
import { QueryProvider } from "../api";
import { ActionConfirmationProvider } from "../components/ActionConfirmation/ActionConfirmationProvider";
import { HotkeyProvider } from "../CoreComponents/Hotkeys/HotkeyProvider";
import { dashboardStore } from "../stores/dashboardStore";
import { contextMenuStore, generalStore } from "../stores/generalStore";
import { wireApp } from "../app/wiring";
import * as mapStore from "../stores/mapStore";
import * as templates from "../CoreComponents/Templates/templatesAndSnippets";
import { getPendingChanges } from "../utils/mapStoreFN/trackingChanges";
import type { MapData } from "../stores/types";

export interface CanvasPageHooks {
  /** Seeds a map into the per-map stores and opens its canvas with the given query. */
  open(map: MapData, query?: string): Promise<void>;
  mapStore: typeof mapStore;
  subscribe: typeof subscribe;
  /** The window's history, for undo and redo until the keyboard reaches them. */
  history: typeof actionManager;
  /** The pointer position the map page records, and the context-menu state. */
  generalStore: typeof generalStore;
  contextMenuStore: typeof contextMenuStore;
  /** Which page-wide dialogs are open. */
  dashboardStore: typeof dashboardStore;
  /** React commits inside the canvas so far (development builds only). */
  commits: number;
  /** The connection redraw a resized note calls, as the open map's provider hands it out. */
  redrawConnections: RedrawConnections;
  /** The slash-command look-up's records, and the templates it was asked to place. */
  templates: typeof templates;
  /** The content store's pending changes of a map. */
  getPendingChanges: typeof getPendingChanges;
}

declare global {
  interface Window {
    __canvasPage: CanvasPageHooks;
  }
}

let navigate: NavigateFunction | undefined;

window.__canvasPage = {
  mapStore,
  subscribe,
  history: actionManager,
  generalStore,
  contextMenuStore,
  dashboardStore,
  commits: 0,
  redrawConnections: () => {},
  templates,
  getPendingChanges,
  async open(map, query = "") {
    await mapStore.mapStoresReady;
    mapStore.updateCmcsAndCmssWithLoadedMapData(map.mapId, map);
    navigate?.(`/map/${map.mapId}${query}`);
  },
};

function Waiting() {
  const go = useNavigate();
  useEffect(() => {
    navigate = go;
  }, [go]);
  return <p data-testid="canvas-page-ready">Waiting for a map</p>;
}

const countCommit = () => void window.__canvasPage.commits++;

/** Hands the provider's latest redraw function to the tests. */
function ExposeRedraw() {
  window.__canvasPage.redrawConnections = useContext(ConnectedNodesContext);
  return null;
}

export function mountCanvasPage(root: HTMLElement): void {
  wireApp();
  createRoot(root).render(
    <QueryProvider>
      <BrowserRouter>
        <DragAndDropProvider>
          <Toaster position="bottom-right" theme="dark" duration={4000} />
          <ActionConfirmationProvider>
            <HotkeyProvider>
              <Routes>
                <Route
                  path="/map/:mapId"
                  element={
                    <ConnectionProvider>
                      <ExposeRedraw />
                      <Profiler id="canvas" onRender={countCommit}>
                        <CanvasWrapper />
                      </Profiler>
                    </ConnectionProvider>
                  }
                />
                <Route path="*" element={<Waiting />} />
              </Routes>
            </HotkeyProvider>
          </ActionConfirmationProvider>
        </DragAndDropProvider>
      </BrowserRouter>
    </QueryProvider>,
  );
}
