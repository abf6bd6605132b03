/**
 * The user's templates and snippets: reusable content named by a slash command. Each command
 * runs in one transaction; another user's record answers exactly as an unknown one.
 */
import { randomUUID } from "node:crypto";
import type { ServiceContext } from "../context.js";
import { isoText } from "../context.js";
import { badRequest, notFound } from "../http/errors.js";

export type TemplateKind = "template" | "snippet";

/** A create or update as checked; `imageUrl` is absent when the body left it out. */
export interface TemplateWrite {
  type: TemplateKind;
  command: string;
  content: Record<string, unknown>;
  imageUrl?: string;
}

interface TemplateRow {
  record_id: string;
  type: TemplateKind;
  command: string;
  content: string;
  image_url: string;
  sort_order: number;
  created_at: string;
  updated_at: string;
}

export const COMMAND_MAX_LENGTH = 100;

const isObject = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null && !Array.isArray(value);

/** Checks a create or update body; the shape of each entity inside a template is the client's. */
export function readTemplateWrite(body: unknown): TemplateWrite {
  if (!isObject(body)) throw badRequest("The body must be a JSON object");
  const { type, command, content, imageUrl } = body;
  if (type !== "template" && type !== "snippet") throw badRequest('type must be "template" or "snippet"');
  if (typeof command !== "string" || command.length < 1 || command.length > COMMAND_MAX_LENGTH) {
    throw badRequest(`command must be a text of 1 to ${COMMAND_MAX_LENGTH} characters`);
  }
  if (!isObject(content)) throw badRequest("content must be an object");
  if (content.snippetText !== undefined && typeof content.snippetText !== "string") throw badRequest("content.snippetText must be a text");
  if (content.templateItem !== undefined) {
    const item = content.templateItem;
    if (!isObject(item) || !isObject(item.items)) throw badRequest("content.templateItem.items must be an object");
    for (const list of ["areas", "connections", "stacks"]) {
      const value = item.items[list];
      if (value !== undefined && !Array.isArray(value)) throw badRequest(`content.templateItem.items.${list} must be a list`);
    }
    if (item.boundingBox !== undefined && !isObject(item.boundingBox)) throw badRequest("content.templateItem.boundingBox must be an object");
  }
  if (imageUrl !== undefined && typeof imageUrl !== "string") throw badRequest("imageUrl must be a text");
  return { type, command, content, ...(imageUrl === undefined ? {} : { imageUrl }) };
}

/** A record as the client reads it. */
export function templateRecord(row: TemplateRow) {
  return {
    templateAndSnippetId: row.record_id,
    order: row.sort_order,
    type: row.type,
    command: row.command,
    content: JSON.parse(row.content) as Record<string, unknown>,
    imageUrl: row.image_url,
    createdAt: row.created_at,
    updatedAt: row.updated_at,
  };
}

const COLUMNS = "record_id, type, command, content, image_url, sort_order, created_at, updated_at";

function ownedRecord(ctx: ServiceContext, userId: number, recordId: string): TemplateRow {
  const row = ctx.db.prepare(`SELECT ${COLUMNS} FROM templates_and_snippets WHERE user_id = ? AND record_id = ?`).get(userId, recordId) as
    | TemplateRow
    | undefined;
  if (!row) throw notFound("Template or snippet");
  return row;
}

/** The user's records by `order`, then by creation. */
export function listTemplates(ctx: ServiceContext, userId: number): TemplateRow[] {
  return ctx.db.prepare(`SELECT ${COLUMNS} FROM templates_and_snippets WHERE user_id = ? ORDER BY sort_order, id`).all(userId) as TemplateRow[];
}

/** Adds a record after the user's last one. */
export function createTemplate(ctx: ServiceContext, userId: number, write: TemplateWrite): TemplateRow {
  return ctx.db.transaction(() => {
    const { next } = ctx.db.prepare("SELECT coalesce(max(sort_order) + 1, 0) AS next FROM templates_and_snippets WHERE user_id = ?").get(userId) as {
      next: number;
    };
    const id = randomUUID();
    const now = isoText(ctx.clock.now());
    ctx.db
      .prepare(`INSERT INTO templates_and_snippets (${COLUMNS}, user_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)`)
      .run(id, write.type, write.command, JSON.stringify(write.content), write.imageUrl ?? "", next, now, now, userId);
    return ownedRecord(ctx, userId, id);
  })();
}

/** Replaces type, command and content; the picture's address only when the body gave one. */
export function updateTemplate(ctx: ServiceContext, userId: number, recordId: string, write: TemplateWrite): TemplateRow {
  return ctx.db.transaction(() => {
    const row = ownedRecord(ctx, userId, recordId);
    ctx.db
      .prepare("UPDATE templates_and_snippets SET type = ?, command = ?, content = ?, image_url = ?, updated_at = ? WHERE user_id = ? AND record_id = ?")
      .run(write.type, write.command, JSON.stringify(write.content), write.imageUrl ?? row.image_url, isoText(ctx.clock.now()), userId, recordId);
    return ownedRecord(ctx, userId, recordId);
  })();
}

export function deleteTemplate(ctx: ServiceContext, userId: number, recordId: string): TemplateRow {
  return ctx.db.transaction(() => {
    const row = ownedRecord(ctx, userId, recordId);
    ctx.db.prepare("DELETE FROM templates_and_snippets WHERE user_id = ? AND record_id = ?").run(userId, recordId);
    return row;
  })();
}
