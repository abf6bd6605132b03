/**
 * What the mapshot and sequence menus need of the sequence tools: their operations, their
 * picker and the sequence row's rename state; tests replace them through
 * `registerSequenceMenuSeams`.
 */
import type { ComponentType } from "react";
import { SequencePicker } from "../../../CoreComponents/MapTools/sequences/SequencePicker";
import { mapShotSequenceStore } from "../../../stores/mapshots/mapShotSequenceStore";
import { useMapShotSequence } from "../../../stores/mapshots/useMapShotSequence";

/** A step as a request sends it: the mapshot's id, and its index when the order is chosen. */
export interface SequenceStepRequest {
  mapshot_id: string;
  position?: number;
}

/** A sequence as the menus read it. */
export interface SequenceRecord {
  id: string;
  name: string;
  mapshots?: readonly { mapshot_id: { id: string } }[];
}

export interface MapShotSequenceOperations {
  createSequence(steps: SequenceStepRequest[], name: string): void;
  addMapShotsToSequence(ids: string[], sequenceId: string | null | undefined): void;
  removeMapShotFromSequence(sequenceId: string | null | undefined, mapshotId: string | null | undefined): void;
  deleteSequence(sequenceId: string | null | undefined): void;
}

/** The picker as a menu shows it: it runs `closeContextMenu` before creating or adding. */
export interface MenuSequencePickerProps {
  isFromContextMenu: boolean;
  createSequenceFn: (title: string) => void;
  addMapShotToSequenceFn: (sequenceId: string) => void;
  closeContextMenu: () => void;
}

export interface SequenceMenuSeams {
  /** A hook: called once per render of a menu. */
  useMapShotSequence: () => MapShotSequenceOperations;
  SequencePicker: ComponentType<MenuSequencePickerProps>;
  /** Puts the sequence's row into renaming. */
  setSequenceToRename: (sequence: SequenceRecord) => void;
}

export const sequenceMenuSeams: SequenceMenuSeams = {
  useMapShotSequence,
  // The landed picker takes these inputs once the sequence tools draw it.
  SequencePicker: SequencePicker as unknown as ComponentType<MenuSequencePickerProps>,
  setSequenceToRename: (sequence) => {
    // The menus read a sequence in part; the rename slot keeps it as given.
    const store = mapShotSequenceStore as { sequenceItem: { itemToRename?: SequenceRecord } };
    store.sequenceItem.itemToRename = sequence;
  },
};

export function registerSequenceMenuSeams(seams: Partial<SequenceMenuSeams>): void {
  Object.assign(sequenceMenuSeams, seams);
}
