import { createStore, entries, get, promisifyRequest, type UseStore } from "idb-keyval";

/**
 * One IndexedDB object store of text values under text keys. The database is opened
 * without a version (so version 1) and the object store made when the database is first
 * created.
 */
export class IdbTextStore {
  private handle: UseStore | undefined;

  constructor(
    readonly dbName: string,
    readonly storeName: string,
  ) {}

  private get db(): UseStore {
    this.handle ??= createStore(this.dbName, this.storeName);
    return this.handle;
  }

  entries(): Promise<[IDBValidKey, unknown][]> {
    return entries(this.db);
  }

  get(key: string): Promise<unknown> {
    return get(key, this.db);
  }

  /**
   * Writes and deletes in one transaction, committed as soon as its requests are issued: a
   * page being closed keeps a write it started, where an open transaction would be aborted.
   */
  write(puts: ReadonlyMap<string, string>, deletes: Iterable<string> = []): Promise<void> {
    return this.db("readwrite", (store) => {
      puts.forEach((text, key) => store.put(text, key));
      for (const key of deletes) store.delete(key);
      store.transaction.commit?.();
      return promisifyRequest(store.transaction);
    });
  }

  /**
   * Reads, changes and writes one key inside one transaction, so concurrent writers merge; the
   * write is committed as soon as it is issued.
   */
  update(key: string, change: (stored: unknown) => string): Promise<void> {
    return this.db("readwrite", (store) => {
      const request = store.get(key);
      request.onsuccess = () => {
        store.put(change(request.result), key);
        store.transaction.commit?.();
      };
      return promisifyRequest(store.transaction);
    });
  }
}
