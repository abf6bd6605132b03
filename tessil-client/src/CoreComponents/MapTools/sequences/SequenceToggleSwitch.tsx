import { SequenceIcon } from "../../../PlasmicComponents/plasmic/tessil/icons/PlasmicIcon__SequenceIcon";

/** The action bar's switch of the active sequence; the sequence tools draw the real one. */
export function SequenceToggleSwitch() {
  return (
    <span style={{ display: "inline-flex", width: 44, height: 44, alignItems: "center", justifyContent: "center", color: "#d9d9d9" }}>
      <SequenceIcon style={{ width: 24, height: 24 }} />
    </span>
  );
}
