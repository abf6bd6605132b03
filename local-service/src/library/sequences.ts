/**
 * Mapshot sequences of the signed-in user. Each command runs in one transaction and answers the
 * sequence with its steps' mapshots served whole; every mapshot a request names must be one of
 * the user's, and another user's sequence or mapshot answers exactly as an unknown one.
 */
import { randomUUID } from "node:crypto";
import type { ServiceContext } from "../context.js";
import { isoText } from "../context.js";
import { badRequest, notFound } from "../http/errors.js";
import { mapshotRecord, MAPSHOT_COLUMNS, type MapshotRow } from "./mapshots.js";
import {
  checkOwnedMapshots,
  newSteps,
  ownedSequence,
  SEQUENCE_COLUMNS,
  stepIndex,
  stepsOf,
  touchSequence,
  writeSteps,
  type SequenceRow,
  type StepRef,
} from "./sequenceSteps.js";

/** A sequence with its steps in order, each with its mapshot's row. */
export interface SequenceView {
  sequence: SequenceRow;
  steps: { step_id: string; position: number; mapshot: MapshotRow }[];
}

/** A step of a request: a mapshot id and, when the order is chosen, its place. */
interface StepRequest {
  mapshot_id: string;
  position?: number;
}

const isObject = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null && !Array.isArray(value);
const idText = (value: unknown, field: string): string => {
  if (typeof value !== "string" || value.length < 1 || value.length > 128) throw badRequest(`${field} must be a text of 1 to 128 characters`);
  return value;
};
const nameText = (value: unknown): string => {
  if (typeof value !== "string" || value.length > 1000) throw badRequest("name must be a text of at most 1000 characters");
  return value;
};
const listOf = (value: unknown, field: string): unknown[] => {
  if (!Array.isArray(value)) throw badRequest(`${field} must be a list`);
  return value;
};
const bodyObject = (value: unknown): Record<string, unknown> => {
  if (!isObject(value)) throw badRequest("The body must be a JSON object");
  return value;
};

function readStepRequests(value: unknown): StepRequest[] {
  return listOf(value, "mapshots").map((step, index) => {
    if (!isObject(step)) throw badRequest(`mapshots[${index}] must be an object`);
    const mapshot_id = idText(step.mapshot_id, `mapshots[${index}].mapshot_id`);
    return step.position === undefined ? { mapshot_id } : { mapshot_id, position: stepIndex(step.position, `mapshots[${index}].position`) };
  });
}

/** Steps by their positions; a step without one keeps its place in the list. */
const inChosenOrder = (steps: StepRequest[]): string[] =>
  steps
    .map((step, index) => ({ id: step.mapshot_id, key: step.position ?? index, index }))
    .sort((a, b) => a.key - b.key || a.index - b.index)
    .map((step) => step.id);

const PREFIXED_MAPSHOT_COLUMNS = MAPSHOT_COLUMNS.split(", ")
  .map((column) => `m.${column}`)
  .join(", ");

/** The sequences with their steps and mapshots, read in one query per table. */
function views(ctx: ServiceContext, sequences: SequenceRow[]): SequenceView[] {
  if (sequences.length === 0) return [];
  const byRow = new Map<number, SequenceView>(sequences.map((sequence) => [sequence.id, { sequence, steps: [] }]));
  const rows = ctx.db
    .prepare(
      `SELECT s.sequence_row, s.step_id, s.position, ${PREFIXED_MAPSHOT_COLUMNS}
       FROM mapshot_sequence_steps s JOIN mapshots m ON m.mapshot_id = s.mapshot_id
       WHERE s.sequence_row IN (SELECT value FROM json_each(?))
       ORDER BY s.sequence_row, s.position`,
    )
    .all(JSON.stringify([...byRow.keys()])) as (MapshotRow & { sequence_row: number; step_id: string; position: number })[];
  for (const { sequence_row, step_id, position, ...mapshot } of rows) byRow.get(sequence_row)!.steps.push({ step_id, position, mapshot });
  return [...byRow.values()];
}

const viewOf = (ctx: ServiceContext, sequence: SequenceRow): SequenceView => views(ctx, [sequence])[0]!;

/** A sequence as the client reads it; `s3_url`s are built on the socket the request came in on. */
export function sequenceRecord(view: SequenceView, localPort: number | undefined) {
  const { sequence } = view;
  return {
    id: sequence.sequence_id,
    _id: sequence.sequence_id,
    name: sequence.name,
    mapshots: view.steps.map((step) => ({ mapshot_id: mapshotRecord(step.mapshot, localPort), position: step.position, _id: step.step_id })),
    is_public: false,
    user_id: String(sequence.user_id),
    createdAt: sequence.created_at,
    updatedAt: sequence.updated_at,
    __v: 0,
  };
}

export function listSequences(ctx: ServiceContext, userId: number): SequenceView[] {
  const sequences = ctx.db.prepare(`SELECT ${SEQUENCE_COLUMNS} FROM mapshot_sequences WHERE user_id = ? ORDER BY id`).all(userId) as SequenceRow[];
  return views(ctx, sequences);
}

export function readSequence(ctx: ServiceContext, userId: number, sequenceId: string): SequenceView {
  return viewOf(ctx, ownedSequence(ctx, userId, sequenceId));
}

/** A new sequence: `{name, mapshots: [{mapshot_id, position?}]}`. */
export function createSequence(ctx: ServiceContext, userId: number, body: unknown): SequenceView {
  const value = bodyObject(body);
  const name = nameText(value.name);
  const order = inChosenOrder(readStepRequests(value.mapshots));
  return ctx.db.transaction(() => {
    checkOwnedMapshots(ctx, userId, order);
    const now = isoText(ctx.clock.now());
    const { lastInsertRowid } = ctx.db
      .prepare("INSERT INTO mapshot_sequences (sequence_id, user_id, name, created_at, updated_at) VALUES (?, ?, ?, ?, ?)")
      .run(randomUUID(), userId, name, now, now);
    writeSteps(ctx, Number(lastInsertRowid), newSteps(order));
    return viewOf(ctx, ownedSequence(ctx, userId, sequenceIdOfRow(ctx, Number(lastInsertRowid))));
  })();
}

const sequenceIdOfRow = (ctx: ServiceContext, row: number) => (ctx.db.prepare("SELECT sequence_id FROM mapshot_sequences WHERE id = ?").get(row) as { sequence_id: string }).sequence_id;

/** `{name}` renames, `{mapshot_ids}` appends those mapshots in the given order; both may come together. */
export function updateSequence(ctx: ServiceContext, userId: number, sequenceId: string, body: unknown): SequenceView {
  const value = bodyObject(body);
  const name = value.name === undefined ? undefined : nameText(value.name);
  const added = value.mapshot_ids === undefined ? undefined : listOf(value.mapshot_ids, "mapshot_ids").map((id, index) => idText(id, `mapshot_ids[${index}]`));
  if (name === undefined && added === undefined) throw badRequest("name or mapshot_ids is required");
  return ctx.db.transaction(() => {
    const sequence = ownedSequence(ctx, userId, sequenceId);
    if (added) {
      checkOwnedMapshots(ctx, userId, added);
      writeSteps(ctx, sequence.id, [...stepsOf(ctx, sequence.id), ...newSteps(added)]);
    }
    if (name !== undefined) ctx.db.prepare("UPDATE mapshot_sequences SET name = ? WHERE id = ?").run(name, sequence.id);
    touchSequence(ctx, sequence.id);
    return viewOf(ctx, ownedSequence(ctx, userId, sequenceId));
  })();
}

/** Deletes the sequence (its steps go with it); the mapshots stay. */
export function deleteSequence(ctx: ServiceContext, userId: number, sequenceId: string): SequenceView {
  return ctx.db.transaction(() => {
    const view = viewOf(ctx, ownedSequence(ctx, userId, sequenceId));
    ctx.db.prepare("DELETE FROM mapshot_sequences WHERE id = ?").run(view.sequence.id);
    return view;
  })();
}

/** Removes every step of the mapshot from the sequence; a mapshot it does not hold answers 404. */
export function removeMapshotFromSequence(ctx: ServiceContext, userId: number, sequenceId: string, mapshotId: string): SequenceView {
  return ctx.db.transaction(() => {
    const sequence = ownedSequence(ctx, userId, sequenceId);
    const steps = stepsOf(ctx, sequence.id);
    const kept = steps.filter((step) => step.mapshot_id !== mapshotId);
    if (kept.length === steps.length) throw notFound("Mapshot");
    writeSteps(ctx, sequence.id, kept);
    return viewOf(ctx, ownedSequence(ctx, userId, sequenceId));
  })();
}

/**
 * Puts the steps into the order of `mapshots` ({mapshot_id, position}); the ids must be exactly
 * the sequence's steps. Each step keeps its own id.
 */
export function reorderSequence(ctx: ServiceContext, userId: number, sequenceId: string, body: unknown): SequenceView {
  const requests = readStepRequests(bodyObject(body).mapshots);
  if (requests.some((step) => step.position === undefined)) throw badRequest("Every step of a reorder needs its position");
  const order = inChosenOrder(requests);
  return ctx.db.transaction(() => {
    const sequence = ownedSequence(ctx, userId, sequenceId);
    checkOwnedMapshots(ctx, userId, order);
    const pending = new Map<string, StepRef[]>();
    for (const step of stepsOf(ctx, sequence.id)) pending.set(step.mapshot_id, [...(pending.get(step.mapshot_id) ?? []), step]);
    const reordered = order.map((id) => pending.get(id)?.shift());
    if (reordered.some((step) => !step) || [...pending.values()].some((left) => left.length > 0)) {
      throw badRequest("A reorder must name exactly the sequence's steps");
    }
    writeSteps(ctx, sequence.id, reordered as StepRef[]);
    return viewOf(ctx, ownedSequence(ctx, userId, sequenceId));
  })();
}
