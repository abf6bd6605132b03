/** The active mapshot sequence and the action bar's sequence picker; the sequence tools fill this in. */
import { proxy } from "valtio";

export interface MapShotSequenceStore {
  actionBar: {
    sequencePicker: boolean;
    activeSequence: { item: { id: string }; currentStep: { position: number } | null; active?: boolean } | null;
  };
}

export const mapShotSequenceStore = proxy<MapShotSequenceStore>({
  actionBar: { sequencePicker: false, activeSequence: null },
});
