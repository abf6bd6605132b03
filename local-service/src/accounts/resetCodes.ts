import { createHash, randomBytes, randomInt, timingSafeEqual } from "node:crypto";
import type { ServiceContext } from "../context.js";

export const RESET_CODE_TTL_MS = 15 * 60_000;
/** Wrong tries one code survives. */
export const MAX_WRONG_TRIES = 5;
/**
 * Wrong tries one account takes, over all its codes, in one window; then it checks no code until
 * the window ends. A new code does not start the count again: at ten guesses in twelve hours, an
 * even chance at one of a million codes takes some seventy years.
 */
export const ACCOUNT_WRONG_TRIES = 10;
export const WRONG_TRIES_WINDOW_MS = 12 * 3600_000;
/** Codes mailed to one account in one window; more requests mail nothing. */
export const MAX_CODES_SENT = 3;
export const SENDING_WINDOW_MS = 15 * 60_000;

const digest = (salt: string, code: string) => createHash("sha256").update(`${salt}:${code}`).digest();

/**
 * Per-account counts, each in a window that starts with its first event and ends `length` later.
 * The column names come from this table, never from a request.
 */
const COUNTERS = {
  wrong: { since: "wrong_since", count: "wrong_tries", length: WRONG_TRIES_WINDOW_MS },
  sent: { since: "sent_since", count: "sent_codes", length: SENDING_WINDOW_MS },
} as const;
type Counter = keyof typeof COUNTERS;

/** The account's current window of `counter`: when it began and how many events it holds. */
function currentWindow(ctx: ServiceContext, userId: number, counter: Counter): { since: number; count: number } {
  const { since, count, length } = COUNTERS[counter];
  const now = ctx.clock.now().getTime();
  const row = ctx.db.prepare(`SELECT ${since} AS since, ${count} AS count FROM reset_limits WHERE user_id = ?`).get(userId) as
    | { since: number; count: number }
    | undefined;
  return row && now - row.since < length ? row : { since: now, count: 0 };
}

const countNow = (ctx: ServiceContext, userId: number, counter: Counter): number => currentWindow(ctx, userId, counter).count;

/** Counts one event; the first after a window has ended opens the next one. Answers the new count. */
function count(ctx: ServiceContext, userId: number, counter: Counter): number {
  const { since, count: column } = COUNTERS[counter];
  const current = currentWindow(ctx, userId, counter);
  ctx.db
    .prepare(
      `INSERT INTO reset_limits (user_id, ${since}, ${column}) VALUES (?, ?, ?)
       ON CONFLICT (user_id) DO UPDATE SET ${since} = excluded.${since}, ${column} = excluded.${column}`,
    )
    .run(userId, current.since, current.count + 1);
  return current.count + 1;
}

/**
 * Makes a fresh six-digit code for the user, replacing any earlier one; only its salted hash is
 * kept. Answers nothing (and keeps the earlier code) once the account has had its codes for now.
 */
export function issueResetCode(ctx: ServiceContext, userId: number): string | undefined {
  return ctx.db.transaction(() => {
    if (countNow(ctx, userId, "sent") >= MAX_CODES_SENT) return undefined;
    count(ctx, userId, "sent");
    const code = String(randomInt(0, 1_000_000)).padStart(6, "0");
    const salt = randomBytes(16).toString("base64url");
    ctx.db
      .prepare(
        `INSERT INTO reset_codes (user_id, salt, code_hash, expires_at, wrong_tries) VALUES (?, ?, ?, ?, 0)
         ON CONFLICT (user_id) DO UPDATE SET salt = excluded.salt, code_hash = excluded.code_hash,
                                             expires_at = excluded.expires_at, wrong_tries = 0`,
      )
      .run(userId, salt, digest(salt, code).toString("hex"), ctx.clock.now().getTime() + RESET_CODE_TTL_MS);
    return code;
  })();
}

/**
 * Whether the code is the user's live one. A wrong code counts a try for the code and for the
 * account; after the code's last allowed try it is gone, after the account's the account checks
 * no code until its window ends. `consume` spends a right code.
 */
export function checkResetCode(ctx: ServiceContext, userId: number, code: string, consume: boolean): boolean {
  return ctx.db.transaction(() => {
    const drop = () => ctx.db.prepare("DELETE FROM reset_codes WHERE user_id = ?").run(userId);
    if (countNow(ctx, userId, "wrong") >= ACCOUNT_WRONG_TRIES) {
      drop();
      return false;
    }
    const row = ctx.db.prepare("SELECT salt, code_hash, expires_at, wrong_tries FROM reset_codes WHERE user_id = ?").get(userId) as
      | { salt: string; code_hash: string; expires_at: number; wrong_tries: number }
      | undefined;
    if (!row) return false;
    if (row.expires_at <= ctx.clock.now().getTime() || row.wrong_tries >= MAX_WRONG_TRIES) {
      drop();
      return false;
    }
    const right = timingSafeEqual(digest(row.salt, code), Buffer.from(row.code_hash, "hex"));
    if (!right) {
      const accountTries = count(ctx, userId, "wrong");
      if (row.wrong_tries + 1 >= MAX_WRONG_TRIES || accountTries >= ACCOUNT_WRONG_TRIES) drop();
      else ctx.db.prepare("UPDATE reset_codes SET wrong_tries = wrong_tries + 1 WHERE user_id = ?").run(userId);
    } else if (consume) {
      drop();
    }
    return right;
  })();
}
