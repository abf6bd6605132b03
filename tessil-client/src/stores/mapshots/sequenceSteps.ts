/**
 * Stepping through the active sequence. A step's `position` is its index in `mapshots`; a
 * sequence whose steps are not a list counts as empty, and a step without a mapshot record as
 * one without a map.
 */
import type { IMapshot, MapshotSequenceItem } from "./types";

export const sequenceSteps = (sequence: { readonly mapshots?: readonly MapshotSequenceItem[] } | null | undefined): readonly MapshotSequenceItem[] =>
  Array.isArray(sequence?.mapshots) ? sequence.mapshots : [];

export const canGoNext = (current: MapshotSequenceItem | null | undefined, count: number): boolean => Boolean(current) && current!.position < count - 1;
export const canGoPrevious = (current: MapshotSequenceItem | null | undefined): boolean => Boolean(current) && current!.position > 0;

/** The step's mapshot when it is a record with a map and a position; else none (the view stays). */
export function stepMapshot(step: MapshotSequenceItem | null | undefined): IMapshot | undefined {
  const shot = step?.mapshot_id as unknown;
  if (typeof shot !== "object" || shot === null) return undefined;
  const record = shot as IMapshot;
  return record.map_id && record.positions?.canvasPosition ? record : undefined;
}

/** Where a capture from the sequence bar goes: right behind the current step, or first without one. */
export const placementAfterCurrent = (sequenceId: string, current: { position: number } | null | undefined) => ({
  id: sequenceId,
  position: current ? current.position + 1 : 0,
});
