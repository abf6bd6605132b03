import { isForbiddenKey } from "./deepClone";
import { asImmutable } from "./immutable";

/**
 * Removes in place, walking from the end, every element equal to one of `values`, and
 * returns the removed elements in the order removed (last first). Lists in observable
 * stores are changed in place so their identity, and the views bound to it, stay.
 */
export function filterArrayInPlace<T>(source: T[] | undefined, values: readonly T[]): T[] {
  const removed: T[] = [];
  if (!source) return removed;
  for (let i = source.length - 1; i >= 0; i--) {
    const element = source[i] as T;
    if (values.includes(element)) {
      removed.push(element);
      source.splice(i, 1);
    }
  }
  return removed;
}

/** Removes in place, walking from the end, every record whose `key` is among `ids`. */
export function filterArrayWithKey<T extends object>(ids: readonly unknown[], records: T[], key: keyof T): void {
  for (let i = records.length - 1; i >= 0; i--) {
    if (ids.includes((records[i] as T)[key])) records.splice(i, 1);
  }
}

const sameValue = (a: unknown, b: unknown): boolean =>
  Object.is(a, b) || (a instanceof Date && b instanceof Date && a.getTime() === b.getTime());

/**
 * Brings a live entity to the state of `next` field by field: a field that differs is
 * replaced whole (an entity's fields hold immutable values, see entityValues), a field
 * missing from `next` is deleted, and the others stay as they are, with the views bound to
 * them. Prototype keys are never written.
 */
export function applyInPlace(live: object, next: object): void {
  const fields = live as Record<string, unknown>;
  const target = next as Record<string, unknown>;
  for (const key of Object.keys(fields)) if (!(key in target)) delete fields[key];
  for (const key of Object.keys(target)) {
    const value = target[key];
    if (isForbiddenKey(key) || sameValue(fields[key], value)) continue;
    fields[key] = value instanceof Date ? new Date(value.getTime()) : typeof value === "object" && value !== null ? asImmutable(value) : value;
  }
}
