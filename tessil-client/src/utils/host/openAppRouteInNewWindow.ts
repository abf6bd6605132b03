/**
 * Opens one of the app's own pages in a new browsing window: a new tab in a browser, a new
 * dashboard window inside the desktop host (which accepts only the dashboard's routes and
 * drops every other app address). The new page gets no opener and no referrer.
 */
export function openAppRouteInNewWindow(route: string): void {
  window.open(route, "_blank", "noopener,noreferrer");
}

/** One path segment that stays one: "/" and "?" are encoded, and so are the dot segments, which a URL would resolve. */
const segment = (id: string): string => {
  const encoded = encodeURIComponent(id);
  return encoded === "." || encoded === ".." ? "%2E".repeat(encoded.length) : encoded;
};

/** A folder's dashboard route. */
export const folderRoute = (folderId: string): string => `/dashboard/folder/${segment(folderId)}`;

/** A map's page route. */
export const mapRoute = (mapId: string): string => `/map/${segment(mapId)}`;
