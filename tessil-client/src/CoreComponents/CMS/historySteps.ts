/**
 * Operations as undo steps. An operation makes its records (`recordChange` in actions.ts
 * records one entity around its change), adds them with `addToStep`, and runs as a whole
 * inside `inOneStep`. A step closes however the operation ends (a missed close would merge
 * the next operation into it), and an operation run from within another joins the outer
 * one's step.
 */
import { actionManager } from "./actionManager";
import type { TAction } from "./actions";

/** Adds records to the step in progress. */
export function addToStep(records: readonly TAction[]): void {
  if (records.length) actionManager.addNewActionToBuffer({ actions: records });
}

let openSteps = 0;

/**
 * Runs `operation` as one undo step: the records it adds (and any already waiting in the
 * buffer) become one step when it returns or throws. Called from within another `inOneStep`,
 * it joins that step.
 */
export function inOneStep<R>(operation: () => R): R {
  openSteps += 1;
  try {
    return operation();
  } finally {
    openSteps -= 1;
    if (openSteps === 0) actionManager.createNewStepFromBuffer();
  }
}
