/** The window's active mapshot sequence, the action bar's sequence picker and the row being renamed. */
import { proxy } from "valtio";
import type { MapShotSequence, MapshotSequenceItem } from "./types";

export interface ActiveSequence {
  /** Switched on: the sequence bar shows. */
  active: boolean;
  item: MapShotSequence;
  /** A step taken from `item.mapshots`; none until the bar moves to the first one. */
  currentStep: MapshotSequenceItem | null;
}

export interface MapShotSequenceStore {
  actionBar: {
    sequencePicker: boolean;
    activeSequence: ActiveSequence | null;
  };
  sequenceItem: { itemToRename?: MapShotSequence };
}

export const mapShotSequenceStore = proxy<MapShotSequenceStore>({
  actionBar: { sequencePicker: false, activeSequence: null },
  sequenceItem: {},
});

/** Makes `sequence` the active one, switched on and without a current step (the bar starts it at step 1). */
export function setActiveSequence(sequence: MapShotSequence): void {
  mapShotSequenceStore.actionBar.activeSequence = { active: true, item: sequence, currentStep: null };
}

export function resetActiveSequence(): void {
  mapShotSequenceStore.actionBar.activeSequence = null;
}

/** Switches the active sequence on or off; its current step is kept while it is off. */
export function toggleOnOffActiveSequence(): void {
  const active = mapShotSequenceStore.actionBar.activeSequence;
  if (active) active.active = !active.active;
}

export function toggleSequencePicker(): void {
  mapShotSequenceStore.actionBar.sequencePicker = !mapShotSequenceStore.actionBar.sequencePicker;
}

/** Replaces the active sequence's record when `sequence` is it and it is switched on; the current step stays. */
export function replaceActiveSequenceItem(sequence: MapShotSequence): void {
  const active = mapShotSequenceStore.actionBar.activeSequence;
  if (active?.active && active.item.id === sequence.id) active.item = sequence;
}
