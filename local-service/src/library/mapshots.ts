/**
 * Mapshots of the signed-in user: a picture (kept in blobs) of part of a map with the view it
 * was taken at. Each command runs in one transaction; another user's mapshot or map answers
 * exactly as an unknown one.
 */
import { randomUUID } from "node:crypto";
import type { ServiceContext } from "../context.js";
import { isoText } from "../context.js";
import { blobAddress, storeImageBytes } from "../blobs/blobs.js";
import type { ImageType } from "../blobs/images.js";
import { badRequest, notFound } from "../http/errors.js";
import { insertStep, ownedSequence, removeMapshotFromSequences, stepIndex } from "./sequenceSteps.js";

export interface MapshotPositions {
  boxWidth: number;
  boxHeight: number;
  canvasPosition: { x: number; y: number };
}

/** The record sent with the picture; with `sequence` the new mapshot becomes a step of that sequence. */
export interface MapshotUpload {
  name: string;
  zoomLevel: number;
  positions: MapshotPositions;
  map_id: string;
  map_name: string;
  is_public: boolean;
  sequence?: { id: string; position: number };
}

export interface MapshotRow {
  mapshot_id: string;
  user_id: number;
  map_id: string;
  map_name: string;
  name: string;
  zoom_level: number;
  positions: string;
  blob_name: string;
  created_at: string;
  updated_at: string;
}

/** A mapshot as the client reads it; `s3_url` is built on the socket the request came in on. */
export function mapshotRecord(row: MapshotRow, localPort: number | undefined) {
  return {
    id: row.mapshot_id,
    _id: row.mapshot_id,
    user_id: String(row.user_id),
    map_id: row.map_id,
    map_name: row.map_name,
    name: row.name,
    zoomLevel: row.zoom_level,
    positions: JSON.parse(row.positions) as MapshotPositions,
    s3_url: blobAddress(localPort, row.blob_name),
    is_public: false,
    createdAt: row.created_at,
    updatedAt: row.updated_at,
    timestamp: row.created_at,
  };
}

const isObject = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null && !Array.isArray(value);
const finite = (value: unknown, field: string): number => {
  if (typeof value !== "number" || !Number.isFinite(value)) throw badRequest(`${field} must be a finite number`);
  return value;
};
const textOf = (value: unknown, field: string, min: number, max: number): string => {
  if (typeof value !== "string" || value.length < min || value.length > max) throw badRequest(`${field} must be a text of ${min} to ${max} characters`);
  return value;
};

/** Checks the parsed `data` part of an upload. */
export function readMapshotUpload(value: unknown): MapshotUpload {
  if (!isObject(value)) throw badRequest("data must be a JSON object");
  const positions = value.positions;
  if (!isObject(positions) || !isObject(positions.canvasPosition)) throw badRequest("positions must hold boxWidth, boxHeight and canvasPosition");
  if (value.is_public !== undefined && typeof value.is_public !== "boolean") throw badRequest("is_public must be a boolean");
  return {
    name: value.name === undefined ? "Mapshot" : textOf(value.name, "name", 0, 1000),
    zoomLevel: finite(value.zoomLevel, "zoomLevel"),
    positions: {
      boxWidth: finite(positions.boxWidth, "positions.boxWidth"),
      boxHeight: finite(positions.boxHeight, "positions.boxHeight"),
      canvasPosition: { x: finite(positions.canvasPosition.x, "positions.canvasPosition.x"), y: finite(positions.canvasPosition.y, "positions.canvasPosition.y") },
    },
    map_id: textOf(value.map_id, "map_id", 1, 128),
    map_name: value.map_name === undefined ? "" : textOf(value.map_name, "map_name", 0, 1000),
    is_public: false,
    ...(value.sequence === undefined ? {} : { sequence: readPlacement(value.sequence) }),
  };
}

function readPlacement(value: unknown): { id: string; position: number } {
  if (!isObject(value)) throw badRequest("sequence must hold id and position");
  return { id: textOf(value.id, "sequence.id", 1, 128), position: stepIndex(value.position, "sequence.position") };
}

export const MAPSHOT_COLUMNS = "mapshot_id, user_id, map_id, map_name, name, zoom_level, positions, blob_name, created_at, updated_at";

/** A map id that only another user holds is refused; one nobody holds yet is kept as sent. */
function checkMapNotForeign(ctx: ServiceContext, userId: number, mapId: string): void {
  const holders = ctx.db.prepare("SELECT user_id FROM maps WHERE map_id = ?").all(mapId) as { user_id: number }[];
  if (holders.length > 0 && !holders.some((holder) => holder.user_id === userId)) throw notFound("Map");
}

function ownedMapshot(ctx: ServiceContext, userId: number, mapshotId: string): MapshotRow {
  const row = ctx.db.prepare(`SELECT ${MAPSHOT_COLUMNS} FROM mapshots WHERE user_id = ? AND mapshot_id = ?`).get(userId, mapshotId) as MapshotRow | undefined;
  if (!row) throw notFound("Mapshot");
  return row;
}

export function listMapshots(ctx: ServiceContext, userId: number, mapId: string): MapshotRow[] {
  return ctx.db.prepare(`SELECT ${MAPSHOT_COLUMNS} FROM mapshots WHERE user_id = ? AND map_id = ? ORDER BY id`).all(userId, mapId) as MapshotRow[];
}

/**
 * Stores the picture and its record together, and places it into the upload's sequence at its
 * step index (held to 0..n); an unknown sequence stores nothing. Answers the row and the
 * sequence's identifier when it went into one.
 */
export function createMapshot(ctx: ServiceContext, userId: number, upload: MapshotUpload, image: { bytes: Buffer; type: ImageType }): { row: MapshotRow; sequenceId?: string } {
  return ctx.db.transaction(() => {
    checkMapNotForeign(ctx, userId, upload.map_id);
    const sequence = upload.sequence && ownedSequence(ctx, userId, upload.sequence.id);
    const blobName = storeImageBytes(ctx, userId, image.bytes);
    const now = isoText(ctx.clock.now());
    const id = randomUUID();
    ctx.db
      .prepare(`INSERT INTO mapshots (${MAPSHOT_COLUMNS}) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`)
      .run(id, userId, upload.map_id, upload.map_name, upload.name, upload.zoomLevel, JSON.stringify(upload.positions), blobName, now, now);
    if (sequence) insertStep(ctx, sequence.id, id, upload.sequence!.position);
    return { row: ownedMapshot(ctx, userId, id), sequenceId: sequence?.sequence_id };
  })();
}

export function renameMapshot(ctx: ServiceContext, userId: number, mapshotId: string, name: string): MapshotRow {
  return ctx.db.transaction(() => {
    ownedMapshot(ctx, userId, mapshotId);
    ctx.db.prepare("UPDATE mapshots SET name = ?, updated_at = ? WHERE user_id = ? AND mapshot_id = ?").run(name, isoText(ctx.clock.now()), userId, mapshotId);
    return ownedMapshot(ctx, userId, mapshotId);
  })();
}

/** Removes the record, its picture and its steps in the user's sequences. */
export function deleteMapshot(ctx: ServiceContext, userId: number, mapshotId: string): MapshotRow {
  return ctx.db.transaction(() => {
    const row = ownedMapshot(ctx, userId, mapshotId);
    removeMapshotFromSequences(ctx, mapshotId);
    ctx.db.prepare("DELETE FROM mapshots WHERE user_id = ? AND mapshot_id = ?").run(userId, mapshotId);
    ctx.db.prepare("DELETE FROM blobs WHERE user_id = ? AND name = ?").run(userId, row.blob_name);
    return row;
  })();
}
