/**
 * Moving through the active sequence: a step on another map opens that map at the mapshot
 * (its address carries the view), then becomes current; a step on the open map becomes
 * current and the view moves to it (`showStep`).
 */
import { generalStore } from "../../../stores/generalStore";
import { mapShotSequenceStore } from "../../../stores/mapshots/mapShotSequenceStore";
import { canGoNext, canGoPrevious, sequenceSteps, stepMapshot } from "../../../stores/mapshots/sequenceSteps";
import type { MapshotSequenceItem } from "../../../stores/mapshots/types";
import { mapshotAddress } from "../../../stores/mapshots/useMapShotItem";
import { scrollToMapShotPosition } from "../mapShotPosition";

export type Navigate = (address: string) => void;

/**
 * Makes `step` the current one: a step on another map opens that map first (its page shows the
 * view from the address); one on the open map is shown at once, within the key's own task.
 */
export function goToStep(step: MapshotSequenceItem, navigate: Navigate): void {
  const active = mapShotSequenceStore.actionBar.activeSequence;
  if (!active) return;
  const shot = stepMapshot(step);
  if (shot && shot.map_id !== generalStore.mapID) {
    const address = mapshotAddress(shot);
    if (address) navigate(address);
  }
  active.currentStep = step;
  showStep(step);
}

/** The step `offset` away from the current one, when stepping there is allowed. */
function neighbour(offset: 1 | -1): MapshotSequenceItem | undefined {
  const active = mapShotSequenceStore.actionBar.activeSequence;
  const steps = sequenceSteps(active?.item);
  const current = active?.currentStep;
  const allowed = offset === 1 ? canGoNext(current, steps.length) : canGoPrevious(current);
  return allowed ? steps[current!.position + offset] : undefined;
}

export function stepNext(navigate: Navigate): void {
  const target = neighbour(1);
  if (target) goToStep(target, navigate);
}

export function stepPrevious(navigate: Navigate): void {
  const target = neighbour(-1);
  if (target) goToStep(target, navigate);
}

/** With steps and no current one, the first step becomes current. */
export function startAtFirstStep(navigate: Navigate): void {
  const active = mapShotSequenceStore.actionBar.activeSequence;
  const first = sequenceSteps(active?.item)[0];
  if (active && !active.currentStep && first) goToStep(first, navigate);
}

/** Sets the view to the step's mapshot when it lies on the open map; else the view stays. */
export function showStep(step: MapshotSequenceItem | null | undefined): void {
  const shot = stepMapshot(step);
  const mapId = generalStore.mapID;
  if (!shot || !mapId || shot.map_id !== mapId) return;
  scrollToMapShotPosition(shot.positions.canvasPosition, shot.zoomLevel, mapId);
}
