/**
 * The element around the map view: it measures the map's connections again after every
 * change of the map's content, and hands out the redraw function (see ConnectionContext).
 * Its renders never reach the map view: its child is the same element on every render, and
 * the function it hands out is the same one for its whole life, so no reader renders again.
 */
import { useContext, useEffect, useLayoutEffect, useState, type ReactNode } from "react";
import { UNSAFE_DataRouterStateContext as DataRouterStateContext, useParams } from "react-router";
import { useSnapshot } from "valtio";
import { currentMapContentStore } from "../../stores/mapDocument";
import { MAP_ROUTE_ID, type MapLoaderData } from "../../app/loaders/loadMap";
import { ConnectedNodesContext, ConnectionContext, type RedrawConnections } from "./ConnectionContext";
import { requestConnectionDraw } from "./connectionDrawing";

export function ConnectionProvider({ children }: { children?: ReactNode }) {
  const mapId = useMapId();
  // Any change of the map's content is a new snapshot of it, and renders this again.
  const content = useSnapshot(currentMapContentStore)[mapId ?? ""]?.value;
  const [committed, setCommitted] = useState(0);

  // A change of the content is measured once it is committed, and once more after the page
  // has taken it (the views of its nodes may commit after this provider).
  useLayoutEffect(() => requestConnectionDraw(), [content, committed]);
  useEffect(() => setCommitted((n) => n + 1), [content]);

  return (
    <ConnectionContext.Provider value={requestConnectionDraw}>
      <ConnectedEleProvider redraw={requestConnectionDraw}>{children}</ConnectedEleProvider>
    </ConnectionContext.Provider>
  );
}

/**
 * The map of the route: its loader's `mapId`, else the route parameter. The router state is
 * read as `useRouteLoaderData` reads it, without its demand for a data router, so that the
 * provider also serves pages that route without loaders.
 */
function useMapId(): string | undefined {
  const routerState = useContext(DataRouterStateContext);
  const loaded = routerState?.loaderData[MAP_ROUTE_ID] as MapLoaderData | undefined;
  const { mapId } = useParams();
  return loaded?.mapId || mapId;
}

/** Provides the redraw function to the nodes whose size changes (`ConnectedNodesContext`). */
export function ConnectedEleProvider({ redraw, children }: { redraw: RedrawConnections; children?: ReactNode }) {
  return <ConnectedNodesContext.Provider value={redraw}>{children}</ConnectedNodesContext.Provider>;
}
