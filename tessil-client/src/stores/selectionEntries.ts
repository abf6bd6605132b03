/**
 * The entries of one kind of a map's selection: a Map that tells its subscribers, once per
 * turn (a microtask), that it changed, however many entries the change touched. Selections
 * hold thousands of entries and every drawn entity subscribes to its kind's entries; an
 * observable store proxy reported each entry written, three times, up every level of its
 * holders, which made selecting a thousand notes cost more than copying them.
 */
export class SelectionEntries<K, V> extends Map<K, V> {
  private listeners: Set<() => void> | undefined;
  private announcing = false;

  /** Calls `listener` after each turn in which the entries changed; returns the unsubscribe. */
  subscribe(listener: () => void): () => void {
    (this.listeners ??= new Set()).add(listener);
    return () => void this.listeners?.delete(listener);
  }

  override set(key: K, value: V): this {
    super.set(key, value);
    this.changed();
    return this;
  }

  override delete(key: K): boolean {
    const deleted = super.delete(key);
    if (deleted) this.changed();
    return deleted;
  }

  override clear(): void {
    if (this.size === 0) return;
    super.clear();
    this.changed();
  }

  private changed(): void {
    if (this.announcing) return;
    this.announcing = true;
    queueMicrotask(() => {
      this.announcing = false;
      for (const listener of [...(this.listeners ?? [])]) listener();
    });
  }
}
