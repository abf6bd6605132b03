/**
 * Groups a list by the value of one field: keys and the elements under each key in order of
 * first appearance. A Map rather than a plain record, whose integer-like keys would be
 * reordered.
 */
export function groupArrayByField<T, K extends keyof T>(list: Iterable<T>, field: K): Map<T[K], T[]> {
  const groups = new Map<T[K], T[]>();
  for (const element of list) {
    const key = element[field];
    const group = groups.get(key);
    if (group) group.push(element);
    else groups.set(key, [element]);
  }
  return groups;
}
