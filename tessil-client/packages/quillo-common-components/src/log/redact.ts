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

function walk(value: unknown, depth: number, seen: WeakSet<object>): unknown {
  if (typeof value === "string") return redactJsonText(value);
  if (value === null || typeof value !== "object") return value;
  if (value instanceof Date) return value;
  if (seen.has(value) || depth > MAX_DEPTH) return "[…]";
  seen.add(value);
  if (Array.isArray(value)) return value.map((item) => walk(item, depth + 1, seen));
  if (value instanceof AxiosHeaders) return walkEntries(Object.entries(value.toJSON()), depth, seen);
  if (value instanceof Error) {
    const fields = Object.entries(value).filter(([key]) => key !== "request");
    const copy = walkEntries(fields, depth, seen);
    return { name: value.name, message: value.message, ...copy, stack: value.stack };
  }
  const proto = Object.getPrototypeOf(value) as object | null;
  if (proto !== Object.prototype && proto !== null) return `[${value.constructor?.name ?? "object"}]`;
  return walkEntries(Object.entries(value), depth, seen);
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
