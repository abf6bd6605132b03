/** The mapshot requests of the web service; each change shows its own loading, success and failure texts. */
import { useQueryClient } from "@tanstack/react-query";
import { useIsUserLoggedIn } from "quillo-common-components";
import { useGet } from "../../hooks/api/useGet";
import { useMutate } from "../../hooks/api/useMutate";
import { mapShotSequenceStore } from "./mapShotSequenceStore";
import type { IMapshot, MapShotSequence } from "./types";

export const MAPSHOT_PATH = "/api/snapshot/mapshot";
export const mapShotsKey = (mapId: string) => ["MapShots", mapId] as const;

/**
 * The map's mapshots in the service's order; read only when enabled, with a map id, online
 * and signed in (without a session the read would send the window to sign-in).
 */
export function useGetMapShotsForAMap(mapId: string | null | undefined, enabled: boolean) {
  const signedIn = useIsUserLoggedIn();
  return useGet<IMapshot[]>([...mapShotsKey(mapId ?? "")], `${MAPSHOT_PATH}?map_id=${encodeURIComponent(mapId ?? "")}`, {
    enabled: enabled && Boolean(mapId) && signedIn,
  });
}

/** The answer of an upload; `sequence` is the updated sequence when the mapshot went into one. */
export interface CreateMapShotAnswer {
  data: IMapshot;
  sequence?: MapShotSequence;
}

export function useCreateMapShot() {
  const queryClient = useQueryClient();
  return useMutate<{ data: FormData; mapId: string }, CreateMapShotAnswer>({
    url: MAPSHOT_PATH,
    method: "POST",
    data: (variables) => variables.data,
    headers: { "Content-Type": "multipart/form-data" },
    toastMessage: { message: "Creating MapShot", successMessage: "MapShot created successfully", errorMessage: "Failed to create MapShot" },
    onSuccess: (_answer, variables) => {
      void queryClient.refetchQueries({ queryKey: [...mapShotsKey(variables.mapId)] });
      const active = mapShotSequenceStore.actionBar.activeSequence;
      if (active) void queryClient.refetchQueries({ queryKey: ["MapShotSequence", active.item.id] });
    },
  });
}

export function useUpdateMapShot() {
  const queryClient = useQueryClient();
  return useMutate<{ id: string; mapId: string; data: { name: string } }>({
    url: (variables) => `${MAPSHOT_PATH}/${encodeURIComponent(variables.id)}`,
    method: "PUT",
    data: (variables) => variables.data,
    toastMessage: { message: "Updating MapShot", successMessage: "MapShot updated successfully", errorMessage: "Failed to update MapShot" },
    onSuccess: (_answer, variables) => void queryClient.invalidateQueries({ queryKey: [...mapShotsKey(variables.mapId)] }),
  });
}

export function useDeleteMapShot() {
  const queryClient = useQueryClient();
  return useMutate<{ id: string; mapId: string }>({
    url: (variables) => `${MAPSHOT_PATH}/${encodeURIComponent(variables.id)}`,
    method: "DELETE",
    toastMessage: { message: "Deleting MapShot", successMessage: "MapShot deleted successfully", errorMessage: "Failed to delete MapShot" },
    onSuccess: (_answer, variables) => void queryClient.invalidateQueries({ queryKey: [...mapShotsKey(variables.mapId)] }),
  });
}
