import { useQueryClient } from "@tanstack/react-query";
import { apiClient } from "quillo-common-components";
import { useNavigate } from "react-router";
import { apiSeams } from "../../api/seams";
import { server_url } from "../../api/serverUrl";
import { QUERYKEYS } from "../../api/queryKeys";
import { updateCmcsAndCmssWithLoadedMapData } from "../../stores/mapStore";
import type { MapData } from "../../stores/types";
import { useGet } from "./useGet";
import { useMutate } from "./useMutate";

/** The service's two stamps of a map, as date text. */
export interface LastSyncAndLastInteraction {
  lastSync: string | null;
  lastInteraction: string | null;
}

/** The answer of writes that return a map. */
export interface MapAnswer {
  data: MapData;
}

export interface CreateMapVariables {
  data: Partial<MapData>;
  folderId?: string | null;
  redirect?: boolean;
}

const CREATE_MAP_TOASTS = { message: "Creating map", successMessage: "Map created successfully", errorMessage: "Failed to create map" };

const createMapPath = (folderId: string | null | undefined) => (folderId ? `/api/folder/${folderId}/map` : "/api/map");

/** Fetched on demand by the synchronisation machine, never by itself. */
export function useGetLastSyncAndInteractionBE(mapId: string) {
  return useGet<LastSyncAndLastInteraction>(["lastSyncAndLastInteraction", mapId], `/api/map/${mapId}/lastSyncAndLastInteraction`, {
    enabled: false,
  });
}

export function useGetLoadedMap(mapId: string | null | undefined) {
  return useGet<MapData>(["MapFromBackend", mapId], `/api/map/${mapId}?fields=full`, { enabled: Boolean(mapId) });
}

/** Creates a map; with `redirect`, the new map goes into the map stores and this window opens it. */
export function useCreateMap() {
  const navigate = useNavigate();
  return useMutate<CreateMapVariables, MapAnswer>({
    url: (variables) => createMapPath(variables.folderId),
    method: "POST",
    data: (variables) => variables.data,
    invalidateAllQueries: true,
    toastMessage: CREATE_MAP_TOASTS,
    onSuccess: (answer, variables) => {
      if (!variables.redirect || !answer?.data?.mapId) return;
      updateCmcsAndCmssWithLoadedMapData(answer.data.mapId, answer.data);
      void navigate(`/map/${answer.data.mapId}`);
    },
  });
}

/** Creates a map from the new-map dialog; with `redirect` it opens in a desktop window of its own. */
export function useCreateMapFromOverlay(redirect: boolean, folderId?: string | null) {
  return useMutate<Partial<MapData>, MapAnswer>({
    url: createMapPath(folderId),
    method: "POST",
    invalidateAllQueries: true,
    toastMessage: CREATE_MAP_TOASTS,
    onSuccess: (answer) => {
      if (!redirect || !answer?.data?.mapId) return;
      updateCmcsAndCmssWithLoadedMapData(answer.data.mapId, answer.data);
      apiSeams.openMapInWindow(answer.data.mapId, answer.data);
    },
  });
}

export interface UpdateMapVariables {
  data: Partial<MapData> & { mapId: string };
  /** The folder whose read shows the map, read again after the change. */
  parentFolderId?: string | null;
}

export function useUpdateMap() {
  const queryClient = useQueryClient();
  return useMutate<UpdateMapVariables>({
    url: "/api/map",
    method: "POST",
    data: (variables) => variables.data,
    toastMessage: { message: "Updating map", successMessage: "Map updated successfully", errorMessage: "Failed to update map" },
    onSuccess: (_answer, { data, parentFolderId }) => {
      void queryClient.invalidateQueries({ queryKey: [QUERYKEYS.FOLDERSTRUCTURE] });
      void queryClient.invalidateQueries({ queryKey: ["MapFromBackend", data.mapId] });
      if (parentFolderId) void queryClient.invalidateQueries({ queryKey: ["folder", parentFolderId] });
      apiSeams.dropOfflineDashboardEdit("map", data.mapId, data);
    },
    onError: (error, { data }) => apiSeams.failOfflineDashboardEdit("map", data.mapId, data, error),
  });
}

/** The synchronisation save; the variables go as they are. */
export function useSaveMapToBackend() {
  return useMutate<unknown>({
    // The full address: the service's base address (`server_url` unless a test points it elsewhere).
    url: () => `${apiClient.defaults.baseURL ?? server_url}/api/map`,
    method: "POST",
    invalidateAllQueries: true,
    logURL: "API Endpoint:",
    successLog: "Map saved successfully:",
    errorLog: "Error saving map:",
    toastMessage: { message: "Saving map...", successMessage: "Map saved successfully!", errorMessage: "Failed to save map." },
  });
}
