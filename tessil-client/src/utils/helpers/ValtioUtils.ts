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
