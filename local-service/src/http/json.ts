import type { FastifyInstance } from "fastify";
import { badRequest } from "./errors.js";

export const MAX_JSON_DEPTH = 128;
export const BODY_LIMIT = 50 * 1024 * 1024;

/**
 * Parses JSON bodies with a nesting limit and refuses `__proto__` and `constructor` keys, which
 * could otherwise reach object prototypes in code that copies bodies. An empty body reads as no
 * body, so routes that take none (the token refresh) accept a bare `Content-Type` header.
 */
export function registerJsonParser(app: FastifyInstance): void {
  app.removeContentTypeParser("application/json");
  app.addContentTypeParser("application/json", { parseAs: "string", bodyLimit: BODY_LIMIT }, (_request, body, done) => {
    try {
      done(null, parseJsonBody(body as string));
    } catch (error) {
      done(error as Error, undefined);
    }
  });
}

export function parseJsonBody(text: string): unknown {
  if (text.trim() === "") return undefined;
  if (nestingDepth(text) > MAX_JSON_DEPTH) throw badRequest(`JSON nested deeper than ${MAX_JSON_DEPTH} levels`);
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    throw badRequest("Malformed JSON body");
  }
  // The walk is skipped for bodies that cannot spell either key, escaped or not.
  const mayHoldKey = text.includes("__proto__") || text.includes("constructor") || text.includes("\\u");
  if (mayHoldKey && hasForbiddenKey(value)) throw badRequest("Forbidden key in JSON body");
  return value;
}

/** The deepest bracket nesting of a JSON text, counting only brackets outside strings. */
function nestingDepth(text: string): number {
  let depth = 0;
  let deepest = 0;
  let inString = false;
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    if (inString) {
      if (c === 92 /* \ */) i++;
      else if (c === 34 /* " */) inString = false;
    } else if (c === 34) {
      inString = true;
    } else if (c === 123 /* { */ || c === 91 /* [ */) {
      if (++depth > deepest) deepest = depth;
    } else if (c === 125 /* } */ || c === 93 /* ] */) {
      depth--;
    }
  }
  return deepest;
}

function hasForbiddenKey(value: unknown): boolean {
  const pending: unknown[] = [value];
  while (pending.length > 0) {
    const next = pending.pop();
    if (next === null || typeof next !== "object") continue;
    if (Array.isArray(next)) {
      for (const item of next) pending.push(item);
      continue;
    }
    for (const key of Object.keys(next)) {
      if (key === "__proto__" || key === "constructor") return true;
      pending.push((next as Record<string, unknown>)[key]);
    }
  }
  return false;
}
