/**
 * The steps of mapshot sequences as rows: a step's position is always its index in the
 * sequence, so every change writes the whole order back. The callers run inside their
 * command's transaction.
 */
import { randomUUID } from "node:crypto";
import type { ServiceContext } from "../context.js";
import { isoText } from "../context.js";
import { badRequest, notFound } from "../http/errors.js";

export interface SequenceRow {
  id: number;
  sequence_id: string;
  user_id: number;
  name: string;
  created_at: string;
  updated_at: string;
}

/** A step as it is kept: its own id and its mapshot's. */
export interface StepRef {
  step_id: string;
  mapshot_id: string;
}

export const SEQUENCE_COLUMNS = "id, sequence_id, user_id, name, created_at, updated_at";

/** Another user's sequence answers exactly as an unknown one. */
export function ownedSequence(ctx: ServiceContext, userId: number, sequenceId: string): SequenceRow {
  const row = ctx.db.prepare(`SELECT ${SEQUENCE_COLUMNS} FROM mapshot_sequences WHERE user_id = ? AND sequence_id = ?`).get(userId, sequenceId) as SequenceRow | undefined;
  if (!row) throw notFound("Sequence");
  return row;
}

export function stepsOf(ctx: ServiceContext, sequenceRow: number): StepRef[] {
  return ctx.db.prepare("SELECT step_id, mapshot_id FROM mapshot_sequence_steps WHERE sequence_row = ? ORDER BY position").all(sequenceRow) as StepRef[];
}

/** Writes `steps` as the sequence's whole order, positions 0..n−1, and stamps the sequence. */
export function writeSteps(ctx: ServiceContext, sequenceRow: number, steps: readonly StepRef[]): void {
  ctx.db.prepare("DELETE FROM mapshot_sequence_steps WHERE sequence_row = ?").run(sequenceRow);
  const insert = ctx.db.prepare("INSERT INTO mapshot_sequence_steps (step_id, sequence_row, mapshot_id, position) VALUES (?, ?, ?, ?)");
  steps.forEach((step, index) => insert.run(step.step_id, sequenceRow, step.mapshot_id, index));
  touchSequence(ctx, sequenceRow);
}

export function touchSequence(ctx: ServiceContext, sequenceRow: number): void {
  ctx.db.prepare("UPDATE mapshot_sequences SET updated_at = ? WHERE id = ?").run(isoText(ctx.clock.now()), sequenceRow);
}

export const newSteps = (mapshotIds: readonly string[]): StepRef[] => mapshotIds.map((mapshot_id) => ({ step_id: randomUUID(), mapshot_id }));

/** Checks that every id names one of the user's mapshots; one that does not answers 404. */
export function checkOwnedMapshots(ctx: ServiceContext, userId: number, mapshotIds: readonly string[]): void {
  const owned = ctx.db.prepare("SELECT 1 FROM mapshots WHERE user_id = ? AND mapshot_id = ?");
  for (const id of new Set(mapshotIds)) if (!owned.get(userId, id)) throw notFound("Mapshot");
}

/** Puts a new mapshot into the sequence at `position`, held to 0..n. */
export function insertStep(ctx: ServiceContext, sequenceRow: number, mapshotId: string, position: number): void {
  const steps = stepsOf(ctx, sequenceRow);
  const at = Math.min(Math.max(position, 0), steps.length);
  steps.splice(at, 0, ...newSteps([mapshotId]));
  writeSteps(ctx, sequenceRow, steps);
}

/** Takes a deleted mapshot out of every sequence that holds it, closing the gaps. */
export function removeMapshotFromSequences(ctx: ServiceContext, mapshotId: string): void {
  const rows = ctx.db.prepare("SELECT DISTINCT sequence_row FROM mapshot_sequence_steps WHERE mapshot_id = ?").all(mapshotId) as { sequence_row: number }[];
  for (const { sequence_row } of rows) writeSteps(ctx, sequence_row, stepsOf(ctx, sequence_row).filter((step) => step.mapshot_id !== mapshotId));
}

/** A step index: a whole number ≥ 0. */
export function stepIndex(value: unknown, field: string): number {
  if (typeof value !== "number" || !Number.isSafeInteger(value) || value < 0) throw badRequest(`${field} must be a whole number of at least 0`);
  return value;
}
