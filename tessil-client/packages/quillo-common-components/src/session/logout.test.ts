import axios from "axios";
import { createServer, type Socket } from "node:net";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installMemoryLocalStorage, registerAccount, stubPageNavigator, useLocalService } from "../../../../src/test/session";
import { setServiceBaseUrl } from "../http/clients";
import { LOGOUT_TIMEOUT_MS, logout } from "./logout";
import { getStorage, SESSION_KEYS, setStorage } from "./storage";
import { storeSession } from "./tokens";

let storage: Storage;
let lines: unknown[][];
beforeEach(() => {
  storage = installMemoryLocalStorage();
  lines = [];
  for (const method of ["log", "warn", "error"] as const) vi.spyOn(console, method).mockImplementation((...args) => void lines.push(args));
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe("logout", () => {
  beforeEach(() => {
    for (const key of SESSION_KEYS) setStorage(key, `${key}-value`);
    setStorage("tessil-recent-maps", ["m1"]);
  });

  it.each([
    ["the host closes the other windows", () => Promise.resolve(null), ["🔄 Closing all windows except main window"]],
    ["the host command fails", () => Promise.reject("refused"), ["🔄 Closing all windows except main window", "❌ Failed to close windows:"]],
  ])("clears the session and loads the entry page when %s", async (_name, answer, logged) => {
    const invoke = vi.fn(answer);
    vi.stubGlobal("__TESSIL_INTERNALS__", { invoke });
    const nav = stubPageNavigator("/map/m1");
    await logout();
    expect(invoke).toHaveBeenCalledWith("close_all_windows_except_current", {});
    expect(SESSION_KEYS.filter((key) => storage.getItem(key) !== null)).toEqual([]);
    expect(storage.getItem("tessil-recent-maps")).not.toBeNull();
    expect(lines.map((args) => args[0])).toEqual(logged);
    expect(nav.loads).toEqual(["/desktop-entry"]);
  });
});

describe("logout on the service", () => {
  const service = useLocalService();
  beforeEach(() => vi.stubGlobal("__TESSIL_INTERNALS__", { invoke: () => Promise.resolve(null) }));

  const refresh = (token: string) =>
    axios.post(`${service.url()}/api/refreshToken?returnTokens=true`, undefined, { headers: { "Content-Type": "application/json", "x-refresh-token": token }, adapter: "http", validateStatus: () => true });

  it("ends the session on the service, so a copy of its refresh token no longer refreshes", async () => {
    const session = await registerAccount(service.url());
    storeSession(session);
    const nav = stubPageNavigator();
    await logout();
    expect((await refresh(session.tokens.refresh.token)).status).toBe(401);
    expect(nav.loads).toEqual(["/desktop-entry"]);
    expect(lines.map((args) => args[0])).toEqual(["🔄 Closing all windows except main window"]);
  });

  /** A service address whose server takes connections and never answers, or takes none at all. */
  async function silentServer(answerNothing: boolean) {
    const sockets: Socket[] = [];
    let connected!: () => void;
    const reached = new Promise<void>((resolve) => (connected = resolve));
    const server = createServer((socket) => {
      sockets.push(socket);
      connected();
    });
    await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
    const { port } = server.address() as { port: number };
    const close = () => {
      sockets.forEach((socket) => socket.destroy());
      return new Promise<void>((resolve) => server.close(() => resolve()));
    };
    if (!answerNothing) await close();
    return { url: `http://127.0.0.1:${port}`, reached, close };
  }

  it.each([
    ["does not answer", true],
    ["cannot be reached", false],
  ])("signs out all the same when the service %s, logging no token", async (_name, hangs) => {
    const silent = await silentServer(hangs);
    setServiceBaseUrl(silent.url);
    storeSession(await registerAccount(service.url()));
    const secrets = [getStorage<string>("accessToken")!, getStorage<string>("refreshToken")!];
    const nav = stubPageNavigator();
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    try {
      let finished = false;
      const signingOut = logout().then(() => (finished = true));
      if (hangs) {
        await silent.reached;
        await vi.advanceTimersByTimeAsync(LOGOUT_TIMEOUT_MS - 1);
        expect(finished).toBe(false);
        await vi.advanceTimersByTimeAsync(1);
      }
      await signingOut;
    } finally {
      await silent.close();
    }
    expect(SESSION_KEYS.filter((key) => storage.getItem(key) !== null)).toEqual([]);
    expect(nav.loads).toEqual(["/desktop-entry"]);
    expect(lines.map((args) => args[0])).toEqual(["🔄 Closing all windows except main window", "Could not end the session on the service:"]);
    const printed = JSON.stringify(lines);
    for (const secret of secrets) expect(printed).not.toContain(secret);
  });
});
