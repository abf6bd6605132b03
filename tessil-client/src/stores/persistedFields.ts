/**
 * A small persisted record of named fields (one stored key per field, its JSON text), over the
 * persisted-store facility: the facility restores, keeps the schema record and reports
 * readiness; this layer checks what was restored, keeps fields of any JSON type, and writes
 * each change itself, so a field can merge with what other windows stored instead of
 * overwriting it.
 *
 * Every change replaces a field's whole value (`set`) and is written at once. A field with a
 * `merge` rule is written inside one read-change-write transaction and announced on a
 * `BroadcastChannel`, on which the other windows re-read it (a re-read writes nothing back).
 */
import { logger } from "quillo-common-components";
import { createPersistedStore } from "./persistence/persistedStore";
import { IdbTextStore } from "./persistence/idbTextStore";

export interface FieldRule<V> {
  initial: () => V;
  /** Whether a stored value can be used; otherwise the field keeps its initial value. */
  valid: (value: unknown) => value is V;
  /** The value to store, given the stored one (undefined when absent or unreadable), this window's previous value and its new one. */
  merge?: (stored: V | undefined, before: V, after: V) => V;
}

export type FieldRules<F> = { [K in keyof F]: FieldRule<F[K]> };

export interface PersistedFields<F> {
  /** The observable record; change it only through `set`. */
  store: F;
  /** Resolves once every field holds its stored value (or its initial one). */
  ready: Promise<void>;
  /** Replaces a field's value and writes it; resolves when written. */
  set<K extends keyof F & string>(field: K, value: F[K]): Promise<void>;
  /** Reads a field from storage into memory, writing nothing. */
  reload(field: keyof F & string): Promise<void>;
}

export function createPersistedFields<F extends object>(options: { name: string; dbName: string; fields: FieldRules<F> }): PersistedFields<F> {
  const { name, dbName, fields } = options;
  const persisted = createPersistedStore<object>({ name, dbName });
  const store = persisted.store as unknown as F;
  const db = new IdbTextStore(dbName, name);
  const keyOf = (field: string) => `${name}-${field}`;
  const names = Object.keys(fields) as (keyof F & string)[];
  const put = (field: keyof F & string, value: unknown) => persisted.replaceFromStorage(field, value as object);
  for (const field of names) put(field, fields[field].initial());

  const parse = <K extends keyof F & string>(field: K, text: unknown): F[K] | undefined => {
    if (text === undefined) return undefined;
    try {
      const value: unknown = JSON.parse(String(text));
      if (fields[field].valid(value)) return value;
      logger.error(`${keyOf(field)}: the stored value is not usable; the initial value is kept`);
    } catch (error) {
      logger.error(`${keyOf(field)}: the stored text is not JSON; the initial value is kept`, error);
    }
    return undefined;
  };

  const channel = typeof BroadcastChannel === "undefined" ? undefined : new BroadcastChannel(name);

  // Changes made by this window, per field: a read that overlapped one may predate its write.
  const changes = new Map<string, number>();

  const reload = async (field: keyof F & string, { create = false } = {}): Promise<void> => {
    try {
      const seen = changes.get(field);
      const text = await db.get(keyOf(field));
      // A read started after the write sees it (IndexedDB orders the transactions).
      if (changes.get(field) !== seen) return reload(field, { create });
      // A field never stored is created with its initial value (the month it was made, say).
      if (text === undefined && create) {
        const current = JSON.stringify(store[field]);
        await db.update(keyOf(field), (stored) => (typeof stored === "string" ? stored : current));
      } else put(field, parse(field, text) ?? fields[field].initial());
    } catch (error) {
      logger.error(`Could not read ${keyOf(field)}:`, error);
    }
  };
  channel?.addEventListener("message", (event: MessageEvent<unknown>) => {
    const field = event.data as keyof F & string;
    if (names.includes(field)) void reload(field);
  });

  async function set<K extends keyof F & string>(field: K, value: F[K]): Promise<void> {
    const rule = fields[field];
    const before = JSON.parse(JSON.stringify(store[field])) as F[K];
    changes.set(field, (changes.get(field) ?? 0) + 1);
    put(field, value);
    try {
      if (rule.merge) {
        const merge = rule.merge;
        await db.update(keyOf(field), (stored) => JSON.stringify(merge(parse(field, stored), before, value)));
        channel?.postMessage(field);
      } else {
        await db.write(new Map([[keyOf(field), JSON.stringify(value)]]));
      }
    } catch (error) {
      // The value stays in memory; the field's next change writes it again.
      logger.error(`Failed to write ${keyOf(field)}:`, error);
    }
  }

  // The facility restores object records unchecked and skips the others: read every field
  // again, checked, once its restore (and the schema record) is done.
  const ready = persisted.ready.then(() => Promise.all(names.map((field) => reload(field, { create: true })))).then(() => undefined);
  return { store, ready, set, reload };
}
