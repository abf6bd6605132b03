import { RUNNING_IN_HOST } from "quillo-common-components";
import { folderRoute, mapRoute, openAppRouteInNewWindow } from "../../../utils/host/openAppRouteInNewWindow";
import openMapInWindow from "../../../utils/windows/openMapInWindow";
import type { DashboardItemKind } from "./menuTargets";

/** Whether the page runs inside the desktop host (a test sets it; the page's flag decides otherwise). */
export const menuEnvironment = { inHost: RUNNING_IN_HOST };

/**
 * Opens a card elsewhere: a map inside the host in the host's general map window, a map in a
 * browser in a new tab; a folder always as its dashboard route in a new window or tab (the map
 * window opener knows only maps).
 */
export function openCardInNewWindow(kind: DashboardItemKind, id: string, inHost = menuEnvironment.inHost): void {
  if (kind === "folder") openAppRouteInNewWindow(folderRoute(id));
  else if (inHost) void openMapInWindow(`/map/${id}`);
  else openAppRouteInNewWindow(mapRoute(id));
}
