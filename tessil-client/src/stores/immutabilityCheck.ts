/**
 * The check, in development and tests, that store operations keep entity values immutable
 * (see `entityValues`): a field is replaced whole, with a primitive, a date or a frozen
 * value. Valtio tracks no write into a frozen value, so an operation with a path below an
 * entity field means a writer stored a plain object and then wrote into it. Each violation
 * is logged and kept where the test setup fails the test that caused it.
 */
import type { StoreOperation } from "../utils/mapStoreFN/trackingChanges";

export const CHECK_IMMUTABILITY = import.meta.env.DEV || import.meta.env.MODE === "test";

// Shared by every module instance (tests reload the stores between cases).
const KEY = Symbol.for("tessil.immutabilityViolations");
const store = globalThis as { [KEY]?: string[] };

/** The violations found since the last call, which forgets them. */
export function takeImmutabilityViolations(): string[] {
  const found = store[KEY] ?? [];
  store[KEY] = [];
  return found;
}

const isMutableObject = (value: unknown): boolean =>
  typeof value === "object" && value !== null && !(value instanceof Date) && !Object.isFrozen(value);

function report(message: string, path: readonly PropertyKey[]): void {
  const text = `${message}: ${path.map(String).join(".")}`;
  console.error("Immutable entity values broken:", text);
  (store[KEY] ??= []).push(text);
}

/**
 * Checks one operation of a map content store, whose paths run map identifier, "value",
 * content kind, index, field. `isEntityKind` tells the content kinds.
 */
export function checkOperation([type, path, value]: StoreOperation, isEntityKind: (key: unknown) => boolean): void {
  if (path.length < 5 || path[1] !== "value" || !isEntityKind(path[2])) return;
  if (path.length > 5) report("a write below an entity field", path);
  else if (type === "set" && isMutableObject(value)) report("a field set to an object that is not frozen", path);
}
