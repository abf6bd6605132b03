import { useSnapshot } from "valtio";
import { ScalableWrapper } from "../../components/wrappers/ScalableWrapper";
import { mapShotSequenceStore } from "../../stores/mapshots/mapShotSequenceStore";
import { ActionBar } from "./ActionBar";
import { SCREENSHOT_EXCLUDE } from "./mapShotCapture";
import { SequenceBar } from "./sequences/SequenceBar";

export const ACTION_BAR_SCALE = 0.75;

/** The holder at the bottom centre of the map page: the action bar, and the sequence bar while the active sequence is on. Never in a mapshot. */
export function ActionBarContainer() {
  const showSequenceBar = Boolean(useSnapshot(mapShotSequenceStore).actionBar.activeSequence?.active);
  return (
    <div
      id="action-bar-container"
      {...{ [SCREENSHOT_EXCLUDE]: "" }}
      data-show-sequence-bar={showSequenceBar || undefined}
      style={{ position: "absolute", left: "50%", bottom: 10, transform: "translateX(-50%)", display: "flex", flexDirection: "column", alignItems: "center", gap: 12, zIndex: 50 }}
    >
      <ScalableWrapper scale={ACTION_BAR_SCALE}>
        <ActionBar />
      </ScalableWrapper>
      {showSequenceBar && <SequenceBar />}
    </div>
  );
}
