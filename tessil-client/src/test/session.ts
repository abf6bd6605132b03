import { apiClient, pageNavigator, sessionClient, setServiceBaseUrl, storeSession } from "quillo-common-components";
import { afterAll, beforeAll, beforeEach, vi } from "vitest";
import { registerAccount, startLocalService, type LocalService, type TestAccount } from "../../e2e/harness/servers";

export { registerAccount };

/** A Map-backed `localStorage` for tests that run in Node. */
export function installMemoryLocalStorage(): Storage {
  const entries = new Map<string, string>();
  const storage: Storage = {
    get length() {
      return entries.size;
    },
    clear: () => entries.clear(),
    getItem: (key) => entries.get(key) ?? null,
    key: (index) => [...entries.keys()][index] ?? null,
    removeItem: (key) => void entries.delete(key),
    setItem: (key, value) => void entries.set(key, String(value)),
  };
  vi.stubGlobal("localStorage", storage);
  return storage;
}

/** Records the page loads that would happen; the window "is" at `path`. */
export function stubPageNavigator(path = "/dashboard") {
  const loads: string[] = [];
  const state = { path, loads };
  vi.spyOn(pageNavigator, "currentPath").mockImplementation(() => state.path);
  vi.spyOn(pageNavigator, "load").mockImplementation((target) => void loads.push(target));
  return state;
}

export interface TestService {
  url(): string;
  /** Signs up a fresh account and stores its session as sign-in does. */
  signIn(): Promise<TestAccount>;
}

/** The local service on a free loopback port for the whole file, with both clients pointed at it. */
export function useLocalService(): TestService {
  let service: LocalService | undefined;
  beforeAll(async () => {
    service = await startLocalService();
    setServiceBaseUrl(service.url);
    // Node's own HTTP even under a simulated DOM, whose request object would apply its own CORS.
    apiClient.defaults.adapter = "http";
    sessionClient.defaults.adapter = "http";
  }, 30_000);
  afterAll(async () => service?.stop());
  beforeEach(() => setServiceBaseUrl(service!.url));
  const url = () => service!.url;
  return {
    url,
    signIn: async () => {
      const account = await registerAccount(url());
      storeSession(account);
      return account;
    },
  };
}
