import { useEffect, useRef, useState } from "react";
import { createPortal } from "react-dom";
import { useNavigate } from "react-router";
import { useSnapshot } from "valtio";
import { PlasmicSequenceBar } from "../../../PlasmicComponents/plasmic/tessil/PlasmicSequenceBar";
import { mapShotSequenceStore } from "../../../stores/mapshots/mapShotSequenceStore";
import { canGoNext, canGoPrevious, sequenceSteps } from "../../../stores/mapshots/sequenceSteps";
import { useCommands } from "../../Hotkeys/useCommands";
import { SequenceAddMenu, ADD_MENU_ID } from "./SequenceAddMenu";
import { showStep, startAtFirstStep, stepNext, stepPrevious } from "./sequenceStepping";

const ADD_BUTTON_ID = "sequence-bar-add-button";

/** Plain arrows step while the bar shows; keys typed into fields stay there. */
const STEP_COMMANDS = [
  { name: "sequence.next", label: "Next Sequence Step", keys: ["ArrowRight"] },
  { name: "sequence.previous", label: "Previous Sequence Step", keys: ["ArrowLeft"] },
] as const;

/** The step bar of the active sequence, shown under the action bar while it is switched on. */
export function SequenceBar() {
  const active = useSnapshot(mapShotSequenceStore).actionBar.activeSequence;
  const navigate = useNavigate();
  const go = (address: string) => void navigate(address);
  const steps = sequenceSteps(active?.item);
  const current = active?.currentStep ?? null;
  const next = canGoNext(current, steps.length);
  const previous = canGoPrevious(current);

  useCommands(STEP_COMMANDS, {
    "sequence.next": {
      perform: (event) => {
        event?.stopPropagation();
        stepNext(go);
      },
    },
    "sequence.previous": {
      perform: (event) => {
        event?.stopPropagation();
        stepPrevious(go);
      },
    },
  });

  // A sequence without a current step starts at its first one.
  useEffect(() => {
    if (!current && steps.length > 0) startAtFirstStep(go);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- runs when the sequence or its steps change
  }, [active?.item, steps, current]);

  // Stepping moves the view itself; a bar shown again with a current step shows that step.
  useEffect(() => showStep(mapShotSequenceStore.actionBar.activeSequence?.currentStep), []);

  const [menuOpen, setMenuOpen] = useState(false);
  const addButton = useRef<HTMLButtonElement>(null);

  return (
    <>
      <PlasmicSequenceBar
        data-testid="sequence-bar"
        previousDisabled={!previous}
        nextDisabled={!next}
        currentStep={current ? current.position + 1 : 0}
        count={steps.length}
        previousButton={{ onClick: () => previous && stepPrevious(go), "aria-disabled": !previous }}
        nextButton={{ onClick: () => next && stepNext(go), "aria-disabled": !next }}
        addButton={{ id: ADD_BUTTON_ID, ref: addButton, onClick: () => setMenuOpen((open) => !open), "aria-expanded": menuOpen }}
        secondPlusButton={null}
        persistenceDropdown={null}
      />
      {menuOpen &&
        addButton.current &&
        createPortal(<SequenceAddMenu anchor={addButton.current} ignoreIds={[ADD_MENU_ID, ADD_BUTTON_ID]} close={() => setMenuOpen(false)} />, document.body)}
    </>
  );
}
