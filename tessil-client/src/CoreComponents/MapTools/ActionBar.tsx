import type { MouseEvent } from "react";
import { useSnapshot } from "valtio";
import { moreOptions, searchOptions, ACTIVE_SEQUENCE_OVERVIEW_ID } from "../../constants/actionBar";
import { PlasmicActionBar } from "../../PlasmicComponents/plasmic/tessil/PlasmicActionBar";
import { generalStore } from "../../stores/generalStore";
import { hotKeyStateStore } from "../../stores/hotKeyStateStore";
import { mapShotSequenceStore } from "../../stores/mapshots/mapShotSequenceStore";
import { creatingAreaMode, mapShotMode } from "../../stores/modeStore";
import { handleCopy } from "../../utils/copyCutAndPaste/copyAndCut";
import { ActionBarMenu } from "./ActionBarMenu";
import { ActionBarSequenceCorner } from "./ActionBarSequenceCorner";
import { duplicateState, flipModifiers, insertModeState, keyNames, shiftState, toggleAreaCreation, toggleMapshotMode } from "./actionBarState";
import sty from "./ActionBar.module.css";

export const DASHBOARD_ADDRESS = "/dashboard/overview";

const menuButton = (options: Parameters<typeof ActionBarMenu>[0]["options"]) => ({
  activateMethod: "click" as const,
  closeOnClick: true,
  showArrow: false,
  tooltipColor: "#222",
  tooltipOuterClass: sty.menu,
  tooltipInnerClass: sty.menuInner,
  tooltipContent: <ActionBarMenu options={options} />,
});

/** The floating tool bar of the map page. */
export function ActionBar() {
  const flags = useSnapshot(hotKeyStateStore).current;
  const { OS } = useSnapshot(generalStore);
  const areaOn = useSnapshot(creatingAreaMode).isActive;
  const mapshotOn = useSnapshot(mapShotMode).isActive;
  const activeSequence = useSnapshot(mapShotSequenceStore).actionBar.activeSequence;
  const keys = keyNames(OS.name);
  const more = activeSequence ? moreOptions : moreOptions.filter((option) => option.id !== ACTIVE_SEQUENCE_OVERVIEW_ID);

  return (
    <PlasmicActionBar
      sets="initialWithSequenceToggleButton"
      homeButton={{ tooltipText: "Dashboard", onClick: () => window.location.assign(DASHBOARD_ADDRESS) }}
      insertModeButton={{
        tooltipText: "Insert Mode",
        shortCutLabel: keys.command,
        activeState: insertModeState(flags, OS.name),
        onClick: (event: MouseEvent) => {
          event.stopPropagation();
          flipModifiers("isMetaActive", "isCtrlActive", "isModActive");
        },
      }}
      shiftButton={{ tooltipText: "Shift", shortCutLabel: "shift", activeState: shiftState(flags), onClick: () => flipModifiers("isShiftActive") }}
      copyButton={{
        tooltipText: "Duplicate",
        shortCutLabel: keys.option,
        activeState: duplicateState(flags, OS.name),
        onClick: () => {
          if (generalStore.mapID) handleCopy(generalStore.mapID);
          flipModifiers("isAltActive");
        },
      }}
      areaCreationButton={{
        tooltipText: "Area Creation",
        shortCutLabel: `${keys.command} + shift + A`,
        activeState: areaOn ? "areaCreationMode" : "off",
        onClick: toggleAreaCreation,
      }}
      screenshotCreationButton={{
        tooltipText: "Mapshot (Screenshot) Creation",
        shortCutLabel: `${keys.command} + shift + M`,
        activeState: mapshotOn ? "screenshotCreationMode" : "off",
        onClick: toggleMapshotMode,
      }}
      sequenceToggleSwitch={() => <ActionBarSequenceCorner commandKey={keys.command} />}
      searchButton={menuButton(searchOptions)}
      moreButton={menuButton(more)}
    />
  );
}
