import { createHash, randomBytes } from "node:crypto";
import type { ServiceContext } from "../context.js";
import { isoText } from "../context.js";

/** A refresh token that was just rotated still refreshes this long: windows refresh at once. */
export const REFRESH_GRACE_MS = 30_000;

export interface TokenPair {
  access: { token: string; expires: string };
  refresh: { token: string; expires: string };
}

type Kind = "access" | "refresh";

/** Tokens are opaque random values; only their SHA-256 is stored. */
export const tokenHash = (token: string): string => createHash("sha256").update(token).digest("hex");
const newToken = (): string => randomBytes(32).toString("base64url");

/**
 * A fresh pair. Every pair of one sign-in, through all its refreshes, belongs to one family
 * (a sign-in starts a new one), so that the session can be ended as a whole.
 */
export function issueTokens(ctx: ServiceContext, userId: number, family: string = randomBytes(16).toString("base64url")): TokenPair {
  const now = ctx.clock.now().getTime();
  const insert = ctx.db.prepare("INSERT INTO tokens (hash, user_id, kind, expires_at, family) VALUES (?, ?, ?, ?, ?)");
  const make = (kind: Kind, ttlSeconds: number) => {
    const token = newToken();
    const expires = now + ttlSeconds * 1000;
    insert.run(tokenHash(token), userId, kind, expires, family);
    return { token, expires: isoText(new Date(expires)) };
  };
  // Expired rows are of no further use; dropping them here keeps the table small.
  ctx.db.prepare("DELETE FROM tokens WHERE expires_at <= ?").run(now);
  return { access: make("access", ctx.accessTtlSeconds), refresh: make("refresh", ctx.refreshTtlSeconds) };
}

/** The user an unexpired access token belongs to. */
export function userOfAccessToken(ctx: ServiceContext, token: string): number | undefined {
  const row = ctx.db
    .prepare("SELECT user_id FROM tokens WHERE hash = ? AND kind = 'access' AND expires_at > ?")
    .get(tokenHash(token), ctx.clock.now().getTime()) as { user_id: number } | undefined;
  return row?.user_id;
}

interface RefreshRow {
  user_id: number;
  expires_at: number;
  retired_at: number | null;
  family: string;
}

const refreshRow = (ctx: ServiceContext, hash: string) =>
  ctx.db.prepare("SELECT user_id, expires_at, retired_at, family FROM tokens WHERE hash = ? AND kind = 'refresh'").get(hash) as
    | RefreshRow
    | undefined;

const endFamily = (ctx: ServiceContext, family: string) => ctx.db.prepare("DELETE FROM tokens WHERE family = ?").run(family);

/**
 * Exchanges a refresh token for a new pair of its family and retires it. A retired token still
 * works during the grace period (several windows refresh with the same token); presented after
 * it, the token has been copied, so the whole family ends: the thief's session and the owner's.
 */
export function rotateRefreshToken(ctx: ServiceContext, token: string): { userId: number; tokens: TokenPair } | undefined {
  const now = ctx.clock.now().getTime();
  const hash = tokenHash(token);
  return ctx.db.transaction(() => {
    const row = refreshRow(ctx, hash);
    if (!row || row.expires_at <= now) return undefined;
    if (row.retired_at !== null && now - row.retired_at > REFRESH_GRACE_MS) {
      endFamily(ctx, row.family);
      return undefined;
    }
    if (row.retired_at === null) ctx.db.prepare("UPDATE tokens SET retired_at = ? WHERE hash = ?").run(now, hash);
    return { userId: row.user_id, tokens: issueTokens(ctx, row.user_id, row.family) };
  })();
}

/** Sign-out: the session a token (either of its pair) belongs to ends, all its tokens with it. */
export function endSession(ctx: ServiceContext, token: string): void {
  ctx.db.transaction(() => {
    const row = ctx.db.prepare("SELECT family FROM tokens WHERE hash = ?").get(tokenHash(token)) as { family: string } | undefined;
    if (row) endFamily(ctx, row.family);
  })();
}

/**
 * Every session of the user ends (a new password was set), except the one `keepSessionOf` (either
 * token of its pair) belongs to. Runs inside the caller's transaction.
 */
export function endAllSessions(ctx: ServiceContext, userId: number, keepSessionOf?: string): void {
  const kept = keepSessionOf
    ? (ctx.db.prepare("SELECT family FROM tokens WHERE hash = ? AND user_id = ?").get(tokenHash(keepSessionOf), userId) as { family: string } | undefined)
    : undefined;
  if (kept) ctx.db.prepare("DELETE FROM tokens WHERE user_id = ? AND family <> ?").run(userId, kept.family);
  else ctx.db.prepare("DELETE FROM tokens WHERE user_id = ?").run(userId);
}
