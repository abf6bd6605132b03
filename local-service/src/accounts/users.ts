import { randomUUID } from "node:crypto";
import type { ServiceContext } from "../context.js";
import { isoText } from "../context.js";
import { ServiceError } from "../http/errors.js";
import { createFolder } from "../library/folders.js";
import { createStartingStyles } from "../library/styles.js";
import { hashPassword } from "./passwords.js";
import { endAllSessions } from "./tokens.js";

export interface UserRow {
  id: number;
  public_id: string;
  name: string;
  email: string;
  password_hash: string;
  show_empty_map_overlay: number;
  avatar: string | null;
}

export interface UserRecord {
  id: string;
  name: string;
  email: string;
  showEmptyMapOverlay: boolean;
}

export interface AccountRecord {
  id: string;
  name: string;
  email: string;
  avatar: string | null;
}

/** E-mail addresses are compared without case. */
export const emailKey = (email: string): string => email.trim().toLowerCase();

export const userRecord = (row: UserRow): UserRecord => ({
  id: row.public_id,
  name: row.name,
  email: row.email,
  showEmptyMapOverlay: row.show_empty_map_overlay === 1,
});

export const accountRecord = (row: UserRow): AccountRecord => ({ id: row.public_id, name: row.name, email: row.email, avatar: row.avatar ?? null });

export function findUserByEmail(ctx: ServiceContext, email: string): UserRow | undefined {
  return ctx.db.prepare("SELECT * FROM users WHERE email_key = ?").get(emailKey(email)) as UserRow | undefined;
}

export function findUser(ctx: ServiceContext, id: number): UserRow {
  return ctx.db.prepare("SELECT * FROM users WHERE id = ?").get(id) as UserRow;
}

/** The folders every account starts with; the daily-notes and tasks features look for them by type. */
const STARTING_FOLDERS = [
  { name: "Daily Notes", folderType: "currentDailyNotes", icon: { name: "CabanaMapPennant", color: "#F4BDA5", type: "icon" } },
  { name: "Tasks", folderType: "currentTasks", icon: { name: "CabanaVariousSubtask", color: "#FB923C", type: "icon" } },
] as const;

export async function createUser(ctx: ServiceContext, input: { name: string; email: string; password: string }): Promise<UserRow> {
  const passwordHash = await hashPassword(input.password);
  const now = isoText(ctx.clock.now());
  return ctx.db.transaction(() => {
    if (findUserByEmail(ctx, input.email)) throw new ServiceError(409, "An account with this email already exists");
    const { lastInsertRowid } = ctx.db
      .prepare("INSERT INTO users (public_id, name, email, email_key, password_hash, created_at) VALUES (?, ?, ?, ?, ?, ?)")
      .run(randomUUID(), input.name, input.email.trim(), emailKey(input.email), passwordHash, now);
    const userId = Number(lastInsertRowid);
    for (const folder of STARTING_FOLDERS) createFolder(ctx, userId, { ...folder, parent: null });
    createStartingStyles(ctx, userId, now);
    return findUser(ctx, userId);
  })();
}

export interface SetPasswordOptions {
  /** Runs first inside the transaction (a reset spends its code there); may throw to change nothing. */
  precondition?: () => void;
  /** A token of the session that stays signed in (the one that changed its own password). */
  keepSessionOf?: string;
}

/** Sets a new password and ends the account's sessions, in one transaction. */
export async function setPassword(ctx: ServiceContext, userId: number, password: string, options: SetPasswordOptions = {}): Promise<void> {
  const passwordHash = await hashPassword(password);
  ctx.db.transaction(() => {
    options.precondition?.();
    ctx.db.prepare("UPDATE users SET password_hash = ? WHERE id = ?").run(passwordHash, userId);
    endAllSessions(ctx, userId, options.keepSessionOf);
  })();
}
