/** The sequence operations offered to the picker, the dialog and the menus. */
import { generalStore } from "../generalStore";
import { mapShotSequenceStore, replaceActiveSequenceItem, resetActiveSequence } from "./mapShotSequenceStore";
import {
  useAddMapShotToSequence,
  useCreateMapShotSequence,
  useDeleteMapShotSequence,
  useRemoveMapShotFromSequence,
} from "./sequenceRequests";
import type { MapshotSequenceStepRequest } from "./types";

export function useMapShotSequence() {
  const create = useCreateMapShotSequence();
  const add = useAddMapShotToSequence();
  const remove = useRemoveMapShotFromSequence();
  const drop = useDeleteMapShotSequence();

  /** Nothing without steps or without a name. */
  const createSequence = (steps: MapshotSequenceStepRequest[], name: string) => {
    if (steps.length === 0 || !name) return;
    create.mutate({ data: { name, mapshots: steps }, mapId: generalStore.mapID });
  };

  /** Appends `ids` in their order; the answer refreshes the active sequence when it is this one and switched on. */
  const addMapShotsToSequence = (ids: string[], sequenceId: string | null | undefined) => {
    if (ids.length === 0 || !sequenceId) return;
    add.mutate(
      { id: sequenceId, data: { mapshot_ids: ids }, mapId: generalStore.mapID },
      { onSuccess: (answer) => answer?.data && replaceActiveSequenceItem(answer.data) },
    );
  };

  /** The request makes the answer the active sequence (the bar restarts at step 1). */
  const removeMapShotFromSequence = (sequenceId: string | null | undefined, mapshotId: string | null | undefined) => {
    if (!sequenceId || !mapshotId) return;
    remove.mutate({ sequenceId, mapshotId }, { onSuccess: (answer) => answer?.data && replaceActiveSequenceItem(answer.data) });
  };

  /** A deleted active sequence stops being active, so nothing is later uploaded into it. */
  const deleteSequence = (sequenceId: string | null | undefined) => {
    if (!sequenceId) return;
    drop.mutate(
      { sequenceId },
      { onSuccess: () => mapShotSequenceStore.actionBar.activeSequence?.item.id === sequenceId && resetActiveSequence() },
    );
  };

  return { createSequence, addMapShotsToSequence, removeMapShotFromSequence, deleteSequence };
}
