import axios from "axios";
import { apiClient, pageNavigator, sessionClient, setServiceBaseUrl, type LoginResponse } from "quillo-common-components";
import { afterAll, beforeAll, beforeEach, vi } from "vitest";
import { startLocalService, type LocalService } from "../../e2e/harness/servers";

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

/** The local service on a free loopback port for the whole file, with both clients pointed at it. */
export function useLocalService(): { url: () => string } {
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
  return { url: () => service!.url };
}

let accounts = 0;

/** Registers a fresh account on the service and answers its session. */
export async function registerAccount(serviceUrl: string): Promise<LoginResponse & { email: string; password: string }> {
  const email = `user${++accounts}-${Date.now()}@example.test`;
  const password = "correct horse battery";
  // Node's HTTP: under a simulated DOM the global fetch would apply its own CORS.
  const answer = await axios.post<LoginResponse>(`${serviceUrl}/api/register`, { name: "Test User", email, password }, { adapter: "http" });
  return { ...answer.data, email, password };
}
