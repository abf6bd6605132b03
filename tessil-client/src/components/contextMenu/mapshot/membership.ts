import type { SequenceRecord } from "./sequenceSeams";

/**
 * Whether the mapshot is a step of the active sequence. Only the active sequence counts: a
 * mapshot that belongs only to other sequences can still be added to one.
 */
export function isInActiveSequence(active: Pick<SequenceRecord, "id" | "mapshots"> | null | undefined, mapshotId: string): boolean {
  return Boolean(active?.mapshots?.some((step) => step.mapshot_id?.id === mapshotId));
}
