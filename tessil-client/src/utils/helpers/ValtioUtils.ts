import { getVersion, snapshot } from "valtio/vanilla";
import { deepClone, isForbiddenKey } from "./deepClone";
import { asImmutable, isImmutable } from "./immutable";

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

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !(value instanceof Date);

type Node = Record<string | number, unknown>;

// Compares against the live record's snapshot (plain, frozen and cached while unchanged,
// so reading it is cheap) and writes into the live record only where they differ.
function diffInto(live: Node, seen: Node, next: Node): void {
  if (Array.isArray(next)) {
    next.forEach((value, index) => assignInPlace(live, seen, index, value));
    // splice, not a length change: change tracking reads removals, never "length"
    const list = live as unknown as unknown[];
    if (list.length > next.length) list.splice(next.length);
    return;
  }
  for (const key of Object.keys(seen)) if (!(key in next)) delete live[key];
  for (const key of Object.keys(next)) if (!isForbiddenKey(key)) assignInPlace(live, seen, key, next[key]);
}

function assignInPlace(live: Node, seen: Node, key: string | number, next: unknown): void {
  const current = seen[key];
  if (isImmutable(current) || isImmutable(next)) {
    // An immutable value (a note's document) is replaced whole, never written into.
    if (!Object.is(current, next)) live[key] = asImmutable(next);
  } else if (next instanceof Date) {
    if (!(current instanceof Date) || current.getTime() !== next.getTime()) live[key] = new Date(next.getTime());
  } else if (isObject(next) && isObject(current) && Array.isArray(next) === Array.isArray(current)) {
    diffInto(live[key] as Node, current, next);
  } else if (isObject(next)) {
    live[key] = deepClone(next);
  } else if (!Object.is(current, next)) {
    live[key] = next;
  }
}

/**
 * Makes a live store record deep-equal to `next` by writing only what differs: making a
 * whole new record observable costs far more than the few fields an edit changes, and the
 * views of untouched parts keep their snapshots. Prototype keys are never written.
 */
export function applyInPlace(live: object, next: object): void {
  const seen = getVersion(live) === undefined ? live : snapshot(live);
  diffInto(live as Node, seen as Node, next as Node);
}
