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

/** The token of an `Authorization: Bearer <token>` header, if the request has one. */
export const bearerToken = (request: FastifyRequest): string | undefined =>
  /^Bearer (\S+)$/.exec(request.headers.authorization ?? "")?.[1];

/** The hook of every protected route: a live `Authorization: Bearer <access>` or 401. */
export function bearerAuth(ctx: ServiceContext): onRequestAsyncHookHandler {
  return async (request) => {
    const token = bearerToken(request);
    const userId = token ? userOfAccessToken(ctx, token) : undefined;
    if (userId === undefined) throw unauthorized();
    request.userId = userId;
  };
}

/** The signed-in user of a protected route's request. */
export function signedIn(request: FastifyRequest): number {
  if (request.userId === null) throw unauthorized();
  return request.userId;
}
