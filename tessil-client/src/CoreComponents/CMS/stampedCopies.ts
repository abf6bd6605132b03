/**
 * Record copies of stacks a lookup has just stamped. Stamping every note of a stack
 * invalidates the store's cached snapshots of all of them, and re-snapshotting hundreds of
 * stamped stacks (a drop) cost more than the rest of the operation. A stamped note's copy
 * is its copy from before the stamp with the stamp overlaid: a shallow copy sharing every
 * other part, kept while the note does not change, so the next stamp builds on it again.
 * A stack's copy is built from its notes' copies when first asked for, and only while
 * nothing has changed the stack since the stamp; otherwise the store snapshot is taken.
 */
import { getVersion, snapshot } from "valtio/vanilla";
import type { ItemData, StackData } from "../../stores/types";

interface Copy<T> {
  /** The store version the copy shows. */
  version: number;
  copy: T;
}

const noteCopies = new WeakMap<object, Copy<ItemData>>();
const stackCopies = new WeakMap<object, Copy<ItemData[]> & { stack?: StackData }>();

const isLive = (value: unknown): boolean =>
  typeof value === "object" && value !== null && getVersion(value) !== undefined;

function currentNoteCopy(item: ItemData): ItemData {
  const kept = noteCopies.get(item);
  return kept && kept.version === getVersion(item) ? kept.copy : (snapshot(item) as ItemData);
}

/** Stamps every note of a stack with `now`; for a live stack, notes the stamped copies. */
export function stampStack(stack: StackData, now: Date): void {
  if (!isLive(stack)) {
    for (const item of stack.items) item.lastInteraction = now;
    return;
  }
  const items = stack.items.map((item) => {
    const before = currentNoteCopy(item);
    item.lastInteraction = now;
    const copy = { ...before, lastInteraction: now };
    noteCopies.set(item, { version: getVersion(item)!, copy });
    return copy;
  });
  stackCopies.set(stack, { version: getVersion(stack)!, copy: items });
}

/** The copy of a stamped stack, when nothing has changed it since the stamp. */
export function stampedCopyOf<T extends object>(entity: T): T | undefined {
  const kept = stackCopies.get(entity);
  if (!kept) return undefined;
  if (kept.version !== getVersion(entity)) {
    stackCopies.delete(entity);
    return undefined;
  }
  kept.stack ??= copyStack(entity as unknown as StackData, kept.copy);
  return kept.stack as unknown as T;
}

function copyStack(stack: StackData, items: ItemData[]): StackData {
  const copy: Record<string, unknown> = {};
  for (const key of Object.keys(stack)) {
    const value = (stack as unknown as Record<string, unknown>)[key];
    copy[key] = key === "items" ? items : isLive(value) ? snapshot(value as object) : value;
  }
  return copy as unknown as StackData;
}
