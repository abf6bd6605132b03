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

export function issueTokens(ctx: ServiceContext, userId: number): TokenPair {
  const now = ctx.clock.now().getTime();
  const insert = ctx.db.prepare("INSERT INTO tokens (hash, user_id, kind, expires_at) VALUES (?, ?, ?, ?)");
  const make = (kind: Kind, ttlSeconds: number) => {
    const token = newToken();
    const expires = now + ttlSeconds * 1000;
    insert.run(tokenHash(token), userId, kind, expires);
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

/**
 * Exchanges a refresh token for a new pair and retires it. A retired token still works during
 * the grace period (several windows refresh with the same token), never after it.
 */
export function rotateRefreshToken(ctx: ServiceContext, token: string): { userId: number; tokens: TokenPair } | undefined {
  const now = ctx.clock.now().getTime();
  const hash = tokenHash(token);
  return ctx.db.transaction(() => {
    const row = ctx.db
      .prepare("SELECT user_id, expires_at, retired_at FROM tokens WHERE hash = ? AND kind = 'refresh'")
      .get(hash) as { user_id: number; expires_at: number; retired_at: number | null } | undefined;
    if (!row || row.expires_at <= now) return undefined;
    if (row.retired_at !== null && now - row.retired_at > REFRESH_GRACE_MS) return undefined;
    if (row.retired_at === null) ctx.db.prepare("UPDATE tokens SET retired_at = ? WHERE hash = ?").run(now, hash);
    return { userId: row.user_id, tokens: issueTokens(ctx, row.user_id) };
  })();
}
