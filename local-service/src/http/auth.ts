import type { FastifyRequest, onRequestAsyncHookHandler } from "fastify";
import type { ServiceContext } from "../context.js";
import { userOfAccessToken } from "../accounts/tokens.js";
import { unauthorized } from "./errors.js";

declare module "fastify" {
  interface FastifyRequest {
    /** The signed-in user's row id, set by the bearer hook on protected routes. */
    userId: number | null;
  }
}

/** The hook of every protected route: a live `Authorization: Bearer <access>` or 401. */
export function bearerAuth(ctx: ServiceContext): onRequestAsyncHookHandler {
  return async (request) => {
    const match = /^Bearer (\S+)$/.exec(request.headers.authorization ?? "");
    const userId = match?.[1] ? userOfAccessToken(ctx, match[1]) : undefined;
    if (userId === undefined) throw unauthorized();
    request.userId = userId;
  };
}

/** The signed-in user of a protected route's request. */
export function signedIn(request: FastifyRequest): number {
  if (request.userId === null) throw unauthorized();
  return request.userId;
}
