import { getVersion, snapshot } from "valtio/vanilla";

// Keys that would reach a prototype when copied onto a plain record. Style objects and
// templates come from the service, so they are never copied.
const FORBIDDEN_KEYS = new Set(["__proto__", "constructor", "prototype"]);

export const isForbiddenKey = (key: string): boolean => FORBIDDEN_KEYS.has(key);

/**
 * A deep copy that keeps dates as dates: lists element by element, dates as new dates with
 * the same time, other records as new plain records of their own enumerable fields,
 * frozen (immutable) values shared, everything else as it is. Walks by hand because
 * observable store proxies cannot be structured-cloned; a store proxy is read through its snapshot, which is plain, cached
 * and many times faster to walk than the proxy's traps.
 */
export function deepClone<T>(value: T): T {
  if (value === null || typeof value !== "object") return value;
  if (getVersion(value) !== undefined) value = snapshot(value as object) as T;
  // Immutable values (the store's entity values) are shared, never copied: nothing writes into them.
  if (Object.isFrozen(value)) return value;
  if (value instanceof Date) return new Date(value.getTime()) as T;
  if (Array.isArray(value)) return value.map(deepClone) as T;
  const clone: Record<string, unknown> = {};
  for (const key of Object.keys(value as object)) {
    if (FORBIDDEN_KEYS.has(key)) continue;
    clone[key] = deepClone((value as Record<string, unknown>)[key]);
  }
  return clone as T;
}
