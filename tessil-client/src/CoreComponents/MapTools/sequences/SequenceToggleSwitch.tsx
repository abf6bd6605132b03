import { useSnapshot } from "valtio";
import { SequenceIcon } from "../../../PlasmicComponents/plasmic/tessil/icons/PlasmicIcon__SequenceIcon";
import { mapShotSequenceStore, toggleOnOffActiveSequence, toggleSequencePicker } from "../../../stores/mapshots/mapShotSequenceStore";

export const SEQUENCE_SWITCH_ID = "sequence-toggle-switch";
const TRACK_WIDTH = 42;
const KNOB = 28;

/**
 * The action bar's switch of the active sequence: a click switches it on or off (without one,
 * opens or closes the picker); a right click opens or closes the picker.
 */
export function SequenceToggleSwitch() {
  const active = useSnapshot(mapShotSequenceStore).actionBar.activeSequence;
  const on = Boolean(active?.active);
  return (
    <span
      id={SEQUENCE_SWITCH_ID}
      role="switch"
      aria-checked={on}
      aria-label="Sequence switch"
      data-testid="sequence-toggle-switch"
      onClick={() => (mapShotSequenceStore.actionBar.activeSequence ? toggleOnOffActiveSequence() : toggleSequencePicker())}
      onContextMenu={(event) => {
        event.preventDefault();
        toggleSequencePicker();
      }}
      style={{ display: "inline-flex", alignItems: "center", justifyContent: "center", minWidth: 44, height: 44, color: "#d9d9d9", cursor: "pointer" }}
    >
      {active ? (
        <span data-node="track" style={{ position: "relative", display: "inline-block", width: TRACK_WIDTH, height: KNOB, borderRadius: KNOB / 2, background: "#1c1c1c" }}>
          <span
            data-node="knob"
            style={{
              position: "absolute",
              top: 0,
              left: on ? TRACK_WIDTH - KNOB : 0,
              display: "inline-flex",
              alignItems: "center",
              justifyContent: "center",
              width: KNOB,
              height: KNOB,
              borderRadius: "50%",
              background: "#444343",
              transition: "left 120ms ease-out",
            }}
          >
            <SequenceIcon style={{ width: 18, height: 18 }} />
          </span>
        </span>
      ) : (
        <SequenceIcon style={{ width: 22, height: 22 }} />
      )}
    </span>
  );
}
