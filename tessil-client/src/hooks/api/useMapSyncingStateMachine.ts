import { onlineManager, useQueryClient, type QueryClient, type QueryKey } from "@tanstack/react-query";
import { useMachine } from "@xstate/react";
import { createContext, useContext, useRef, useState } from "react";
import { toast } from "sonner";
import { getQueryOptions } from "../../api/queryConfig";
import { createMapSyncMachine, type MapSyncActor, type MapSyncSnapshot } from "../../api/sync/mapSyncMachine";
import { saveMapScreenshot } from "../../api/sync/saveMapScreenshot";
import type { SyncServices } from "../../api/sync/steps";
import { mergeStoredPendingChanges } from "../../utils/mapStoreFN/trackingChanges";
import { useGetLastSyncAndInteractionBE, useGetLoadedMap, useSaveMapToBackend } from "./maps";
import { fetchServiceData } from "./useGet";
import { toEpochMs } from "../../utils/helpers/dates";

/** A read that a cached copy never answers: the step needs what the service holds now. */
const freshRead = (queryClient: QueryClient, queryKey: QueryKey, endpoint: string) =>
  queryClient.fetchQuery({ ...getQueryOptions(queryKey), queryKey, staleTime: 0, queryFn: () => fetchServiceData(endpoint) });

const lastSyncOf = (value: unknown): number =>
  typeof value === "object" && value !== null ? toEpochMs((value as { lastSync?: string }).lastSync ?? undefined) : NaN;

/**
 * A read of the whole map is stale when the stamps read since say the service synchronised
 * after it (another window saved meanwhile); an unreadable stamp counts as stale.
 */
function olderThanStamps(map: unknown, stamps: unknown): boolean {
  if (stamps === undefined) return false;
  const read = lastSyncOf(map);
  const latest = lastSyncOf(stamps);
  return Number.isNaN(read) || Number.isNaN(latest) || read < latest;
}

/**
 * Creates and runs this page's synchronisation machine for a map. The full-map read stays in
 * use meanwhile, so the page also has the service's copy (its theme comes from it).
 */
export function useMapSyncingStateMachine(mapId: string) {
  const queryClient = useQueryClient();
  const loadedMap = useGetLoadedMap(mapId);
  useGetLastSyncAndInteractionBE(mapId);
  const save = useSaveMapToBackend();
  const saveRef = useRef(save.mutateAsync);
  saveRef.current = save.mutateAsync;

  const [machine] = useState(() => {
    const openedAt = Date.now();
    let openingReadUsed = false;
    const services: SyncServices = {
      isOnline: () => onlineManager.isOnline(),
      fetchStamps: (id) => freshRead(queryClient, ["lastSyncAndLastInteraction", id], `/api/map/${id}/lastSyncAndLastInteraction`),
      fetchMap: (id) => {
        const key = ["MapFromBackend", id];
        // The page reads the whole map as it opens; the first load may use that read, and
        // only it: any other cached copy may predate the service's latest change.
        const cached = queryClient.getQueryState(key);
        const useOpeningRead =
          !openingReadUsed && cached?.data && cached.dataUpdatedAt >= openedAt && !olderThanStamps(cached.data, queryClient.getQueryData(["lastSyncAndLastInteraction", id]));
        openingReadUsed = true;
        return useOpeningRead ? Promise.resolve(cached.data) : freshRead(queryClient, key, `/api/map/${id}?fields=full`);
      },
      // A write that was not sent (offline, or the session check stopped it) answers nothing:
      // that is no confirmation, so the changes it took must not be dropped.
      save: async (payload) => {
        const answer = await saveRef.current(payload);
        if (answer === undefined) throw new Error("The save was not sent");
        return answer;
      },
      saveMapScreenshot,
      takeOverLeftChanges: mergeStoredPendingChanges,
    };
    return createMapSyncMachine(mapId, services, { notify: (message) => toast(message) });
  });
  const [snapshot, send, actorRef] = useMachine(machine);
  return [snapshot, send, actorRef, loadedMap.data] as const;
}

export interface MapSyncValue {
  snapshot: MapSyncSnapshot;
  actorRef: MapSyncActor;
}

/** The map page's machine, for the page's children (the canvas sends its load trigger here). */
export const MapSyncContext = createContext<MapSyncValue | null>(null);

export function useMapSync(): MapSyncValue {
  const value = useContext(MapSyncContext);
  if (!value) throw new Error("useMapSync is used outside a map page");
  return value;
}
