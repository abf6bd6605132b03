import type { LoaderFunctionArgs } from "react-router";
import type { UserRecord } from "quillo-common-components";
import { loaderUserProperties, loadUserStyles, loadUserTemplateAndSnippets } from "../../api";
import { setWindowTitleFromAddress } from "../windowTitle";

/** The route identifier under which the map page reads this loader's data. */
export const MAP_ROUTE_ID = "MAPVIEW";

export interface MapLoaderData {
  style: Record<string, unknown>;
  templateAndSnippet: Record<string, unknown>;
  user: Partial<UserRecord>;
  mapId: string;
}

const orEmpty = <T extends object>(value: unknown): T => (value && typeof value === "object" ? (value as T) : ({} as T));

/** Loader of "/map/:mapId": three never-stale reads at once; a part that fails is empty. */
export async function loadMap({ request, params }: LoaderFunctionArgs): Promise<MapLoaderData> {
  const [style, templateAndSnippet, user] = await Promise.all([loadUserStyles(), loadUserTemplateAndSnippets(), loaderUserProperties()]);
  setWindowTitleFromAddress(request.url);
  return {
    style: orEmpty(style),
    templateAndSnippet: orEmpty(templateAndSnippet),
    user: orEmpty(user),
    mapId: params.mapId ?? "",
  };
}
