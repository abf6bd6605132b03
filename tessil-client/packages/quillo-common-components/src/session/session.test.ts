import MockAdapter from "axios-mock-adapter";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installMemoryLocalStorage, registerAccount, stubPageNavigator, useLocalService } from "../../../../src/test/session";
import { apiClient, sessionClient } from "../http/clients";
import "../http/interceptors";
import { getStorage, isUserLoggedIn, removeStorage, SESSION_KEYS, setStorage } from "./storage";
import { checkAccessToken, isExpired, storeSession } from "./tokens";
import type { LoginResponse } from "./types";

// eslint-disable-next-line react-hooks/rules-of-hooks -- a test fixture that starts the local service, not a React hook
const service = useLocalService();
let storage: Storage;
let logs: string[];

beforeEach(() => {
  storage = installMemoryLocalStorage();
  logs = [];
  const record = (...args: unknown[]) => void logs.push(args.map((a) => (typeof a === "string" ? a : JSON.stringify(a))).join(" "));
  vi.spyOn(console, "log").mockImplementation(record);
  vi.spyOn(console, "error").mockImplementation(record);
  vi.spyOn(console, "warn").mockImplementation(record);
});
afterEach(() => vi.restoreAllMocks());

describe("session values", () => {
  it("stores JSON text and reads it back", () => {
    setStorage("account", { id: "a1" });
    setStorage("accessToken", "tok");
    expect(storage.getItem("account")).toBe('{"id":"a1"}');
    expect(storage.getItem("accessToken")).toBe('"tok"');
    expect(getStorage("account")).toEqual({ id: "a1" });
    removeStorage("account");
    expect(getStorage("account")).toBeUndefined();
  });

  it.each([[""], [null], [undefined]])("never writes the empty value %j over a stored one", (empty) => {
    setStorage("refreshToken", "kept");
    setStorage("refreshToken", empty);
    expect(getStorage("refreshToken")).toBe("kept");
    setStorage("", "value");
    expect(storage.length).toBe(1);
  });

  it("reads a stored value that is not JSON as absent", () => {
    storage.setItem("account", "{not json");
    expect(getStorage("account")).toBeUndefined();
    expect(isUserLoggedIn()).toBe(false);
  });

  it.each([
    ["not a date", "tomorrow-ish", true],
    ["absent", undefined, true],
    ["past", "2000-01-01T00:00:00.000Z", true],
    ["future", "2999-01-01T00:00:00.000Z", false],
  ])("isExpired: %s", (_name, value, expired) => {
    expect(isExpired(value)).toBe(expired);
  });
});

/** Stores a session whose access token has expired (the token itself still works on the service). */
function storeExpiredSession(answer: LoginResponse) {
  storeSession(answer);
  setStorage("accessTokenExpiry", "2000-01-01T00:00:00.000Z");
}

function recordSessionRequests() {
  const sent: { url?: string; method?: string; refresh?: unknown; data: unknown }[] = [];
  const id = sessionClient.interceptors.request.use((config) => {
    sent.push({ url: config.url, method: config.method, refresh: config.headers.get("x-refresh-token"), data: config.data });
    return config;
  });
  return { sent, stop: () => sessionClient.interceptors.request.eject(id) };
}

describe("checkAccessToken", () => {
  it("uses a fresh token and sends nothing", async () => {
    setStorage("accessToken", "fresh");
    setStorage("accessTokenExpiry", "2999-01-01T00:00:00.000Z");
    const requests = recordSessionRequests();
    await expect(checkAccessToken()).resolves.toEqual({ accessToken: "fresh", continueToRequest: true });
    requests.stop();
    expect(requests.sent).toEqual([]);
  });

  it("refreshes an expired token once, stores the new session and goes on with it", async () => {
    const nav = stubPageNavigator();
    const session = await registerAccount(service.url());
    storeExpiredSession(session);
    const requests = recordSessionRequests();
    const check = await checkAccessToken();
    requests.stop();

    expect(requests.sent).toEqual([
      { url: "/api/refreshToken?returnTokens=true", method: "post", refresh: session.tokens.refresh.token, data: undefined },
    ]);
    expect(logs).toEqual(["User is Logged in", "Before refresh token", "After refresh token"]);
    expect(check.continueToRequest).toBe(true);
    expect(check.accessToken).not.toBe(session.tokens.access.token);
    expect(getStorage("accessToken")).toBe(check.accessToken);
    expect(getStorage("refreshToken")).not.toBe(session.tokens.refresh.token);
    expect(isExpired(getStorage("accessTokenExpiry"))).toBe(false);
    expect(nav.loads).toEqual([]);
  });

  it("makes one refresh for twenty concurrent requests, and all carry the new token", async () => {
    const session = await registerAccount(service.url());
    storeExpiredSession(session);
    const requests = recordSessionRequests();
    const answers = await Promise.all(Array.from({ length: 20 }, () => apiClient.get("/api/user")));
    requests.stop();
    expect(requests.sent).toHaveLength(1);
    const bearer = `Bearer ${getStorage<string>("accessToken")}`;
    expect(answers.map((answer) => answer.config.headers.Authorization)).toEqual(Array(20).fill(bearer));
    expect(answers.every((answer) => answer.status === 200)).toBe(true);
  });

  it("sends the user to sign in when the refresh fails", async () => {
    const nav = stubPageNavigator();
    const session = await registerAccount(service.url());
    storeExpiredSession(session);
    setStorage("refreshToken", "not-a-refresh-token");
    await expect(checkAccessToken()).resolves.toEqual({ accessToken: undefined, continueToRequest: false });
    expect(logs.some((line) => line.startsWith("~ ERROR RUNNING REFRESH TOKEN"))).toBe(true);
    // The failure's request config carries the refresh token; the log line must not.
    expect(logs.join("\n")).not.toContain("not-a-refresh-token");
    expect(nav.loads).toEqual(["/desktop-entry"]);
    expect(getStorage("accessToken")).toBe(session.tokens.access.token);
  });

  it("sends the user to sign in when nobody is signed in", async () => {
    const nav = stubPageNavigator();
    await expect(checkAccessToken()).resolves.toEqual({ accessToken: undefined, continueToRequest: false });
    expect(logs).toEqual(["~ USER NOT LOGGED IN"]);
    expect(nav.loads).toEqual(["/desktop-entry"]);
  });

  describe("answers the service does not give", () => {
    let mock: MockAdapter;
    beforeEach(() => {
      mock = new MockAdapter(sessionClient);
    });
    afterEach(() => mock.restore());
    const stored = {
      account: { id: "a" },
      user: { id: "u" },
      tokens: { access: { token: "old-access", expires: "2000-01-01T00:00:00.000Z" }, refresh: { token: "old-refresh", expires: "2999-01-01T00:00:00.000Z" } },
    };

    it.each([
      ["an empty body", ""],
      ["no access token", { account: { id: "b" }, user: { id: "u" }, tokens: { refresh: { token: "r2", expires: "2999-01-01" } } }],
    ])("stops without signing out on %s, storing nothing", async (_name, body) => {
      const nav = stubPageNavigator();
      storeSession(stored);
      mock.onPost("/api/refreshToken?returnTokens=true").reply(200, body);
      await expect(checkAccessToken()).resolves.toEqual({ accessToken: undefined, continueToRequest: false });
      expect(nav.loads).toEqual([]);
      expect([getStorage("account"), getStorage("refreshToken")]).toEqual([{ id: "a" }, "old-refresh"]);
    });

    it("keeps the stored refresh token when the answer has none", async () => {
      storeSession(stored);
      mock.onPost("/api/refreshToken?returnTokens=true").reply(200, {
        account: { id: "a" },
        user: { id: "u" },
        tokens: { access: { token: "new-access", expires: "2999-01-01T00:00:00.000Z" } },
      });
      await expect(checkAccessToken()).resolves.toEqual({ accessToken: "new-access", continueToRequest: true });
      expect(SESSION_KEYS.map((key) => getStorage(key))).toEqual([
        { id: "u" },
        { id: "a" },
        "new-access",
        "2999-01-01T00:00:00.000Z",
        "old-refresh",
        "2999-01-01T00:00:00.000Z",
      ]);
    });
  });
});
