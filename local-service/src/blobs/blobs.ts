import { randomBytes } from "node:crypto";
import type { ServiceContext } from "../context.js";
import { isoText } from "../context.js";
import { badRequest } from "../http/errors.js";
import { decodeBase64, sniffImage } from "./images.js";

export const BLOB_PATH = "/blobs/";

/** Stores an image sent as Base64 text under a random name (128 bits) and answers that name. */
export function storeImage(ctx: ServiceContext, userId: number, base64: string): string {
  return storeImageBytes(ctx, userId, decodeBase64(base64));
}

/** Stores an image's bytes under a random name; only the image types `sniffImage` knows. */
export function storeImageBytes(ctx: ServiceContext, userId: number, bytes: Buffer): string {
  const type = sniffImage(bytes);
  if (!type) throw badRequest("Only PNG, JPEG, GIF and WebP images can be uploaded");
  const name = `${randomBytes(16).toString("hex")}.${type.extension}`;
  ctx.db
    .prepare("INSERT INTO blobs (name, user_id, content_type, bytes, created_at) VALUES (?, ?, ?, ?, ?)")
    .run(name, userId, type.contentType, bytes, isoText(ctx.clock.now()));
  return name;
}

/** Deletes the blob an address names when it is the user's own; any other address is ignored. */
export function deleteOwnBlob(ctx: ServiceContext, userId: number, address: string): void {
  let path: string;
  try {
    path = new URL(address).pathname;
  } catch {
    return;
  }
  if (!path.startsWith(BLOB_PATH)) return;
  ctx.db.prepare("DELETE FROM blobs WHERE user_id = ? AND name = ?").run(userId, path.slice(BLOB_PATH.length));
}

/**
 * The public address of a stored blob, on the socket the request came in on: the Host header is
 * the sender's to choose.
 */
export const blobAddress = (localPort: number | undefined, name: string): string => `http://127.0.0.1:${localPort}${BLOB_PATH}${name}`;

export function readBlob(ctx: ServiceContext, name: string): { content_type: string; bytes: Buffer } | undefined {
  return ctx.db.prepare("SELECT content_type, bytes FROM blobs WHERE name = ?").get(name) as { content_type: string; bytes: Buffer } | undefined;
}
