import { getVersion, ref, snapshot } from "valtio/vanilla";

/**
 * Immutable values inside observable stores. A value made immutable here is frozen all the
 * way down and marked so that valtio neither wraps it in proxies nor walks it for
 * snapshots: the stores hold it, snapshots and copies share it, JSON writes it as before.
 * It can only be replaced as a whole, which is what makes sharing it safe.
 */

function freezeDeep(value: object): void {
  if (Object.isFrozen(value)) return;
  Object.freeze(value);
  for (const key of Object.keys(value)) {
    const child = (value as Record<string, unknown>)[key];
    if (typeof child === "object" && child !== null) freezeDeep(child);
  }
}

/**
 * Freezes a value all the way down, in place (the caller hands it over), for use inside an
 * immutable store value; frozen parts are shared as they are. Returns the value.
 */
export function deepFreeze<T>(value: T): T {
  if (typeof value === "object" && value !== null) freezeDeep(value);
  return value;
}

/** True for a value that may be shared but never written into. */
export const isImmutable = (value: unknown): boolean =>
  typeof value === "object" && value !== null && Object.isFrozen(value);

/**
 * The value as an immutable store value: frozen in place (the caller hands it over) and
 * marked, or a frozen copy of a store proxy's current state. Idempotent.
 */
export function asImmutable<T>(value: T): T {
  if (typeof value !== "object" || value === null) return value;
  const plain = (getVersion(value) === undefined ? value : structuredCopy(snapshot(value))) as object;
  freezeDeep(plain);
  return ref(plain) as T;
}

// A snapshot's fields are read-only views of the store; freezing needs an own copy.
function structuredCopy(value: unknown): unknown {
  if (typeof value !== "object" || value === null || Object.isFrozen(value) || value instanceof Date) return value;
  if (Array.isArray(value)) return value.map(structuredCopy);
  return Object.fromEntries(Object.keys(value).map((key) => [key, structuredCopy((value as Record<string, unknown>)[key])]));
}
