/**
 * The entities of a map's content (stacks, areas, connections, previews) are observable
 * records whose fields hold primitives, dates or immutable values: positions, sizes,
 * styles, a stack's list of items, an area's title note and identifier lists, a
 * connection's ends. Making every nested object observable, and snapshotting it again
 * whenever its entity changed, cost more than everything else an operation over hundreds
 * of stacks did. A write replaces a field whole, so views, snapshots and history records
 * share every value safely; writing into a value throws. Every path that puts entities
 * into the store passes them through `storeEntity`.
 */
import type { ItemData, MapContentData, StackData } from "./types";
import { asImmutable } from "../utils/helpers/immutable";

const isNested = (value: unknown): value is object =>
  typeof value === "object" && value !== null && !(value instanceof Date);

/** Makes every nested value of an entity immutable, in place; returns the entity. */
export function storeEntity<T extends object>(entity: T): T {
  const fields = entity as Record<string, unknown>;
  for (const key of Object.keys(fields)) {
    const value = fields[key];
    if (isNested(value)) fields[key] = asImmutable(value);
  }
  return entity;
}

/** `storeEntity` for each entity of a list. */
export function storeEntities<T extends object>(entities: readonly T[] | undefined): void {
  for (const entity of entities ?? []) if (isNested(entity)) storeEntity(entity);
}

/** Makes the nested values of every entity of a map's content immutable; returns the content. */
export function storeContent<T extends Partial<MapContentData> | undefined>(content: T): T {
  if (!content) return content;
  storeEntities(content.stacks);
  storeEntities(content.areas);
  storeEntities(content.connections);
  storeEntities(content.previews);
  return content;
}

/** Replaces one field of an entity (live or not) with an immutable value. */
export function setField<T extends object, K extends keyof T>(entity: T, key: K, value: T[K]): void {
  (entity as Record<PropertyKey, unknown>)[key as PropertyKey] = isNested(value) ? asImmutable(value) : value;
}

/**
 * Replaces the items of a stack for which `change` gives a new item; `change` returns the
 * item itself to keep it. True when anything changed.
 */
export function updateItems(stack: StackData, change: (item: ItemData, index: number) => ItemData): boolean {
  let changed = false;
  const items = stack.items.map((item, index) => {
    const next = change(item, index);
    if (next !== item) changed = true;
    return next;
  });
  if (changed) setField(stack, "items", items);
  return changed;
}

/** Replaces one item of a stack by identifier; false when the stack has no such item. */
export function updateItem(stack: StackData, itemId: string, change: (item: ItemData) => ItemData): boolean {
  return updateItems(stack, (item) => (item.itemId === itemId ? change(item) : item));
}
