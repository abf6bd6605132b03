import { AxiosHeaders } from "axios";

/** Keys whose values never reach a log line, compared without case. */
const SECRET_KEYS = new Set(
  ["authorization", "x-refresh-token", "tokens", "accesstoken", "refreshtoken", "password", "newpassword", "currentpassword", "resetcode"],
);
export const REDACTED = "[redacted]";
const MAX_DEPTH = 8;

const isSecretKey = (key: string) => SECRET_KEYS.has(key.toLowerCase());

/**
 * A copy of `value` fit for the console: secret fields are replaced wherever they sit, also
 * inside JSON text (request bodies of failures carry the sign-in's password as text).
 */
export function redact(value: unknown): unknown {
  return walk(value, 0, new WeakSet());
}

/** A bearer token written out in text, as a header line or a message quotes it. */
const BEARER_IN_TEXT = /\b(Bearer\s+)[^\s"',;]+/gi;
const redactText = (text: string): string => redactJsonText(text).replace(BEARER_IN_TEXT, `$1${REDACTED}`);

function walk(value: unknown, depth: number, seen: WeakSet<object>): unknown {
  if (typeof value === "string") return redactText(value);
  if (value === null || typeof value !== "object") return value;
  if (value instanceof Date) return value;
  if (seen.has(value) || depth > MAX_DEPTH) return "[…]";
  seen.add(value);
  if (Array.isArray(value)) return value.map((item) => walk(item, depth + 1, seen));
  if (value instanceof AxiosHeaders) return walkEntries(Object.entries(value.toJSON()), depth, seen);
  if (value instanceof Error) return redactError(value, depth, seen);
  const proto = Object.getPrototypeOf(value) as object | null;
  if (proto !== Object.prototype && proto !== null) return `[${value.constructor?.name ?? "object"}]`;
  return walkEntries(Object.entries(value), depth, seen);
}

/**
 * An error stays an error, so that consoles show it with its stack; its own fields are copied
 * redacted, the request object of an HTTP failure left out.
 */
function redactError(error: Error, depth: number, seen: WeakSet<object>): Error {
  const copy = new Error(redactText(error.message));
  const fields = walkEntries(
    Object.entries(error).filter(([key]) => key !== "request" && key !== "message"),
    depth,
    seen,
  );
  Object.assign(copy, fields);
  // Own and enumerable, as axios failures have them, so that a JSON form keeps them too.
  Object.defineProperty(copy, "name", { value: error.name, enumerable: true, writable: true, configurable: true });
  Object.defineProperty(copy, "message", { value: copy.message, enumerable: true, writable: true, configurable: true });
  copy.stack = error.stack === undefined ? undefined : redactText(error.stack);
  return copy;
}

function walkEntries(entries: [string, unknown][], depth: number, seen: WeakSet<object>): Record<string, unknown> {
  const copy: Record<string, unknown> = {};
  for (const [key, item] of entries) copy[key] = isSecretKey(key) ? REDACTED : walk(item, depth + 1, seen);
  return copy;
}

function redactJsonText(text: string): string {
  const start = text.trimStart()[0];
  if (start !== "{" && start !== "[") return text;
  try {
    return JSON.stringify(walk(JSON.parse(text), 0, new WeakSet()));
  } catch {
    return text;
  }
}

/** Console lines with every argument redacted. */
export const logger = {
  log: (...args: unknown[]) => console.log(...args.map(redact)),
  warn: (...args: unknown[]) => console.warn(...args.map(redact)),
  error: (...args: unknown[]) => console.error(...args.map(redact)),
};
