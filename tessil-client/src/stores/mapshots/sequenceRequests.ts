/**
 * The mapshot sequence requests of the web service. Answers serve each step's mapshot whole;
 * changes show their own loading, success and failure texts and act only on an answer.
 */
import { useQueryClient } from "@tanstack/react-query";
import { useIsUserLoggedIn } from "quillo-common-components";
import { useGet } from "../../hooks/api/useGet";
import { useMutate } from "../../hooks/api/useMutate";
import { setActiveSequence } from "./mapShotSequenceStore";
import type { MapShotSequence, MapshotSequenceStepRequest } from "./types";

export const SEQUENCE_PATH = "/api/mapshot/sequence";
export const sequencesKey = ["mapShotSequences"] as const;
export const sequenceKey = (id: string) => ["MapShotSequence", id] as const;

const sequencePath = (id: string) => `${SEQUENCE_PATH}/${encodeURIComponent(id)}`;

/** A changed sequence as the service answers it. */
export interface SequenceAnswer {
  data: MapShotSequence;
}

/** All of the user's sequences, whatever maps they include (read only when signed in). */
export function useGetAllMapShotsSequence() {
  const signedIn = useIsUserLoggedIn();
  return useGet<MapShotSequence[]>([...sequencesKey], SEQUENCE_PATH, { enabled: signedIn });
}

export function useGetMapShotsFromASequence(id: string | null | undefined, enabled: boolean) {
  const signedIn = useIsUserLoggedIn();
  return useGet<MapShotSequence>([...sequenceKey(id ?? "")], sequencePath(id ?? ""), { enabled: enabled && Boolean(id) && signedIn });
}

function useRefetch() {
  const queryClient = useQueryClient();
  return (queryKey: readonly string[]) => void queryClient.refetchQueries({ queryKey: [...queryKey] });
}

export function useCreateMapShotSequence() {
  const refetch = useRefetch();
  return useMutate<{ data: { name: string; mapshots: MapshotSequenceStepRequest[] }; mapId?: string | null }, SequenceAnswer>({
    url: SEQUENCE_PATH,
    method: "POST",
    data: (variables) => variables.data,
    toastMessage: { message: "Creating Sequence", successMessage: "Sequence created successfully", errorMessage: "Failed to create Sequence" },
    onSuccess: () => refetch(sequencesKey),
  });
}

export function useUpdateMapShotSequence() {
  const refetch = useRefetch();
  return useMutate<{ sequenceId: string; data: { name: string } }, SequenceAnswer>({
    url: (variables) => sequencePath(variables.sequenceId),
    method: "POST",
    data: (variables) => variables.data,
    toastMessage: { message: "Updating Sequence", successMessage: "Sequence update successfully", errorMessage: "Failed to update Sequence" },
    onSuccess: () => refetch(sequencesKey),
  });
}

export function useAddMapShotToSequence() {
  const refetch = useRefetch();
  return useMutate<{ id: string; data: { mapshot_ids: string[] }; mapId?: string | null }, SequenceAnswer>({
    url: (variables) => sequencePath(variables.id),
    method: "POST",
    data: (variables) => variables.data,
    toastMessage: { message: "Updating Sequence", successMessage: "Sequence updated successfully", errorMessage: "Failed to update Sequence" },
    onSuccess: () => refetch(sequencesKey),
  });
}

/** The list is refetched whether or not the delete was answered. */
export function useDeleteMapShotSequence() {
  const refetch = useRefetch();
  return useMutate<{ sequenceId: string }, SequenceAnswer>({
    url: (variables) => sequencePath(variables.sequenceId),
    method: "DELETE",
    data: (variables) => ({ sequenceId: variables.sequenceId }),
    toastMessage: { message: "Deleting Sequence", successMessage: "Sequence deleted successfully", errorMessage: "Failed to delete Sequence" },
    onSuccess: () => refetch(sequencesKey),
    onError: () => refetch(sequencesKey),
  });
}

/** The answer's sequence becomes the active one, so the bar restarts at its first step. */
export function useRemoveMapShotFromSequence() {
  const refetch = useRefetch();
  return useMutate<{ sequenceId: string; mapshotId: string }, SequenceAnswer>({
    url: (variables) => `${sequencePath(variables.sequenceId)}/mapshot/${encodeURIComponent(variables.mapshotId)}`,
    method: "DELETE",
    data: (variables) => ({ sequenceId: variables.sequenceId, mapshotId: variables.mapshotId }),
    toastMessage: { message: "Removing Mapshot from Sequence", successMessage: "Mapshot Removed successfully", errorMessage: "Failed to remove Mapshot" },
    onSuccess: (answer, variables) => {
      if (answer?.data) setActiveSequence(answer.data);
      refetch(sequenceKey(variables.sequenceId));
    },
  });
}

/** The variables are the body; the answer's sequence becomes the active one. */
export function useReorderMapShotSequence() {
  const refetch = useRefetch();
  return useMutate<{ id: string; mapshots: MapshotSequenceStepRequest[] }, SequenceAnswer>({
    url: (variables) => `${sequencePath(variables.id)}/reorder`,
    method: "PATCH",
    toastMessage: { message: "Reordering Sequence", successMessage: "MapShot Sequence reordered successfully", errorMessage: "Failed to reorder MapShot sequence" },
    onSuccess: (answer, variables) => {
      if (answer?.data) setActiveSequence(answer.data);
      refetch(sequenceKey(variables.id));
    },
  });
}
