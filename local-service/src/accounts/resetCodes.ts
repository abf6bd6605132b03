import { createHash, randomBytes, randomInt, timingSafeEqual } from "node:crypto";
import type { ServiceContext } from "../context.js";

export const RESET_CODE_TTL_MS = 15 * 60_000;
export const MAX_WRONG_TRIES = 5;

const digest = (salt: string, code: string) => createHash("sha256").update(`${salt}:${code}`).digest();

/** Makes a fresh six-digit code for the user, replacing any earlier one; only its salted hash is kept. */
export function issueResetCode(ctx: ServiceContext, userId: number): string {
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
}

/**
 * Whether the code is the user's live one. A wrong code counts a try; after the last allowed
 * wrong try the code is gone. `consume` spends a right code.
 */
export function checkResetCode(ctx: ServiceContext, userId: number, code: string, consume: boolean): boolean {
  return ctx.db.transaction(() => {
    const row = ctx.db.prepare("SELECT salt, code_hash, expires_at, wrong_tries FROM reset_codes WHERE user_id = ?").get(userId) as
      | { salt: string; code_hash: string; expires_at: number; wrong_tries: number }
      | undefined;
    if (!row) return false;
    if (row.expires_at <= ctx.clock.now().getTime() || row.wrong_tries >= MAX_WRONG_TRIES) {
      ctx.db.prepare("DELETE FROM reset_codes WHERE user_id = ?").run(userId);
      return false;
    }
    const right = timingSafeEqual(digest(row.salt, code), Buffer.from(row.code_hash, "hex"));
    if (!right) {
      if (row.wrong_tries + 1 >= MAX_WRONG_TRIES) ctx.db.prepare("DELETE FROM reset_codes WHERE user_id = ?").run(userId);
      else ctx.db.prepare("UPDATE reset_codes SET wrong_tries = wrong_tries + 1 WHERE user_id = ?").run(userId);
    } else if (consume) {
      ctx.db.prepare("DELETE FROM reset_codes WHERE user_id = ?").run(userId);
    }
    return right;
  })();
}
