/**
 * Routes a window to what the host opened it for. The host announces a new window's type once
 * ("window-type-set"), and brings an existing window forward for another map with
 * "window-content-update"; both move the page in place of the current history entry.
 */
import { useQueryClient } from "@tanstack/react-query";
import { logger } from "quillo-common-components";
import { useEffect, useRef } from "react";
import { matchPath, useLocation, useNavigate } from "react-router";
import { FOLDER_TREE_KEY } from "../../api/queryKeys";
import { saveOpenMapBeforeLeaving } from "../../hooks/api/useMapBeacon";
import type { FolderTree } from "../../stores/types";
import { onPageEvent } from "../../utils/host/events";
import { mapPath, routeForWindowType } from "../../utils/windows/windowRouting";

declare global {
  interface Window {
    /** Replaces the page with a map's page (for scripts that drive the window). */
    navigateToMap?: (mapId: string) => void;
    /** True while the window routing listens. */
    navigationReady?: boolean;
    /** A window type put on the window before the page started; routed like "window-type-set". */
    __window_type?: unknown;
  }
}

const wait = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/** The identifier of the map a path shows, if it is a map page. */
const shownMapId = (pathname: string) => matchPath("/map/:mapId", pathname)?.params.mapId;

export function WindowContentManager() {
  const navigate = useNavigate();
  const queryClient = useQueryClient();
  const { pathname } = useLocation();
  // Read when an event arrives; the listeners are installed once per mount.
  const pathnameRef = useRef(pathname);
  pathnameRef.current = pathname;
  const navigateRef = useRef(navigate);
  navigateRef.current = navigate;

  useEffect(() => {
    let mounted = true;
    const replaceWith = (path: string) => void navigateRef.current(path, { replace: true });
    const route = (type: unknown) => {
      const readTree = () => queryClient.getQueryData<FolderTree>([...FOLDER_TREE_KEY]);
      routeForWindowType(type, readTree, wait)
        .then((path) => {
          if (mounted && path) replaceWith(path);
        })
        .catch((error: unknown) => logger.error("Window routing failed:", error));
    };

    const stopTypes = onPageEvent("window-type-set", route);
    // A reused window is told which map it is now for; it follows unless it shows that map.
    const stopContent = onPageEvent("window-content-update", (detail) => {
      const id: unknown = (detail as { id?: unknown } | null | undefined)?.id;
      if (typeof id !== "string" || id === "" || id === shownMapId(pathnameRef.current)) return;
      saveOpenMapBeforeLeaving();
      replaceWith(mapPath(id));
    });
    window.navigateToMap = (mapId: string) => replaceWith(mapPath(mapId));
    window.navigationReady = true;

    if (window.__window_type !== undefined) {
      route(window.__window_type);
    } else {
      const mapId = new URLSearchParams(window.location.search).get("mapId");
      if (mapId) replaceWith(mapPath(mapId));
    }

    return () => {
      mounted = false;
      stopTypes();
      stopContent();
      delete window.navigateToMap;
      delete window.navigationReady;
    };
  }, [queryClient]);

  return null;
}
