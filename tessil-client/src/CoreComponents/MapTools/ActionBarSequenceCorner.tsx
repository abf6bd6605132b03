import { useEffect } from "react";
import { useSnapshot } from "valtio";
import { ShortcutLabel } from "../../PlasmicComponents/ShortcutLabel";
import { mapShotSequenceStore } from "../../stores/mapshots/mapShotSequenceStore";
import { Tooltip } from "../Tooltip/Tooltip";
import { SequencePicker } from "./sequences/SequencePicker";
import { SEQUENCE_SWITCH_ID, SequenceToggleSwitch } from "./sequences/SequenceToggleSwitch";
import sty from "./ActionBar.module.css";

export const ACTION_BAR_PICKER_ID = "action-bar-sequence-picker";
/** The sequence row menu: presses inside it leave the picker open. */
export const SEQUENCE_ITEM_MENU_ID = "sequence-item-cm";

const insideElement = (target: EventTarget | null, id: string) => target instanceof Node && Boolean(document.getElementById(id)?.contains(target));

/** The sequence switch with its tooltip, and above it the picker while it is open. */
export function ActionBarSequenceCorner({ commandKey }: { commandKey: string }) {
  const pickerOpen = useSnapshot(mapShotSequenceStore).actionBar.sequencePicker;

  useEffect(() => {
    if (!pickerOpen) return;
    const closeOutside = (event: MouseEvent) => {
      // A press on the switch is left to its click, which opens or closes the picker itself.
      if (insideElement(event.target, ACTION_BAR_PICKER_ID) || insideElement(event.target, SEQUENCE_ITEM_MENU_ID) || insideElement(event.target, SEQUENCE_SWITCH_ID)) return;
      mapShotSequenceStore.actionBar.sequencePicker = false;
    };
    document.addEventListener("mousedown", closeOutside, true);
    return () => document.removeEventListener("mousedown", closeOutside, true);
  }, [pickerOpen]);

  return (
    <div style={{ position: "relative", display: "inline-flex" }} data-node="sequenceToggleSwitch">
      <Tooltip tooltipColor="#232320" tooltipOuterClass={sty.sequenceTooltip} tooltipContent={<SequenceTooltipRows commandKey={commandKey} />}>
        {(setTriggerRef) => (
          <span ref={setTriggerRef} style={{ display: "inline-flex" }}>
            <SequenceToggleSwitch />
          </span>
        )}
      </Tooltip>
      {pickerOpen && (
        <div
          id={ACTION_BAR_PICKER_ID}
          onClick={(event) => event.stopPropagation()}
          style={{ position: "absolute", bottom: 80, left: "50%", transform: "translateX(-50%) scale(1.15)", transformOrigin: "bottom center", zIndex: 9999 }}
        >
          <SequencePicker isFromActionBar isHidingMapSequence isNoActiveSequence={!mapShotSequenceStore.actionBar.activeSequence} closeContextMenu={() => {}} />
        </div>
      )}
    </div>
  );
}

/** The two rows of the switch's tooltip. */
function SequenceTooltipRows({ commandKey }: { commandKey: string }) {
  return (
    <div className={sty.sequenceRows}>
      <div className={sty.sequenceRow}>
        <span>Toggle the currently active Sequence</span>
        <ShortcutLabel>{"alt + shift + s"}</ShortcutLabel>
      </div>
      <div className={sty.sequenceRow}>
        <span>Right-click select a difference sequence to toggle</span>
        <ShortcutLabel>{[commandKey, "alt", "shift", "s"].join(" + ")}</ShortcutLabel>
      </div>
    </div>
  );
}
