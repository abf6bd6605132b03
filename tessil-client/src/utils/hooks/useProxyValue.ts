import { useCallback, useSyncExternalStore } from "react";
import { subscribe } from "valtio";

/**
 * One value read from a store, re-rendering only when that value changes (compared with
 * `Object.is`): a component that shows one flag of a shared store is not re-rendered by every
 * change of the store. `read` must give a primitive, or the same object while nothing changed.
 */
export function useProxyValue<T>(store: object, read: () => T): T {
  const listen = useCallback((onChange: () => void) => subscribe(store, onChange, true), [store]);
  return useSyncExternalStore(listen, read);
}
