// @vitest-environment happy-dom
import { apiClient, setStorage, storeSession } from "quillo-common-components";
import { toast } from "sonner";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { FOLDER_TREE_KEY, QUERYCLIENT, QUERYKEYS } from "../../api";
import { registerAccount, stubPageNavigator, useLocalService } from "../../test/session";
import { rootFolder } from "../../stores/rootFolder";
import { AUTH_FAILED, fetchDataStructure, FOLDER_TREE_FAILED } from "./fetchDataStructure";
import { folderLoader } from "./folderLoader";
import { loadMap } from "./loadMap";
import { overviewLoaders } from "./overviewLoaders";

vi.mock("sonner", () => ({ toast: Object.assign(vi.fn(), { loading: vi.fn(), success: vi.fn(), error: vi.fn() }) }));

// eslint-disable-next-line react-hooks/rules-of-hooks -- a test fixture that starts the local service, not a React hook
const service = useLocalService();
let sent: string[];
let recorder: number;
let failing: { url: string; status: number } | null;

const args = (url: string, params: Record<string, string> = {}) => ({ request: new Request(url), params, context: undefined }) as never;
const MINUTE = 60_000;

beforeEach(async () => {
  localStorage.clear();
  QUERYCLIENT.clear();
  vi.mocked(toast.error).mockClear();
  vi.spyOn(console, "log").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
  storeSession(await registerAccount(service.url()));
  sent = [];
  failing = null;
  recorder = apiClient.interceptors.request.use((config) => {
    sent.push(`${config.method} ${config.url}`);
    // Stands in for a service that fails this one request.
    if (failing && config.url === failing.url) {
      const { status } = failing;
      config.adapter = async () => Promise.reject(Object.assign(new Error(`status ${status}`), { response: { status, data: "<html>" } }));
    }
    return config;
  });
});
afterEach(() => {
  apiClient.interceptors.request.eject(recorder);
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const treeReads = () => sent.filter((line) => line === "get /api/folder/structure").length;

describe("folderLoader", () => {
  it("reuses a tree younger than five minutes, fetches an older one again, sets the title and returns the path", async () => {
    vi.useFakeTimers({ toFake: ["Date"], now: Date.now() });
    expect(await folderLoader(args("http://app/dashboard"))).toEqual({ path: "root" });
    expect(treeReads()).toBe(1);
    vi.setSystemTime(Date.now() + 4 * MINUTE);
    expect(await folderLoader(args("http://app/dashboard/folder/f9?name=Plans", { folderId: "f9" }))).toEqual({ path: "f9" });
    expect(document.title).toBe("Plans");
    expect(treeReads()).toBe(1);
    vi.setSystemTime(Date.now() + 2 * MINUTE);
    await folderLoader(args("http://app/dashboard"));
    expect(treeReads()).toBe(2);
  });

  it("after a failed fetch returns its path, caches nothing and fetches again next time", async () => {
    failing = { url: "/api/folder/structure", status: 500 };
    expect(await folderLoader(args("http://app/dashboard/folder/f1", { folderId: "f1" }))).toEqual({ path: "f1" });
    expect(toast.error).toHaveBeenCalledWith(FOLDER_TREE_FAILED, expect.anything());
    expect(QUERYCLIENT.getQueryData([...FOLDER_TREE_KEY])).toBeUndefined();
    failing = null;
    await folderLoader(args("http://app/dashboard"));
    expect(QUERYCLIENT.getQueryData([...FOLDER_TREE_KEY])).toBeTruthy();
    expect(treeReads()).toBe(2);
  });
});

describe("overviewLoaders", () => {
  it("always reuses a cached tree and gives recent maps and rootFolder followed by root folders", async () => {
    vi.useFakeTimers({ toFake: ["Date"], now: Date.now() });
    const first = await overviewLoaders();
    expect(first.path).toBe("root");
    expect(first.folders?.[0]).toEqual(rootFolder);
    vi.setSystemTime(Date.now() + 60 * MINUTE);
    await overviewLoaders();
    expect(treeReads()).toBe(1);
  });

  it("gives empty lists when the tree cannot be fetched", async () => {
    failing = { url: "/api/folder/structure", status: 500 };
    expect(await overviewLoaders()).toEqual({ path: "root", maps: [], folders: [] });
  });
});

describe("fetchDataStructure", () => {
  it("when the session cannot be refreshed shows the sign-in toast and sends the window to the entry page", async () => {
    const navigator = stubPageNavigator("/dashboard");
    setStorage("accessTokenExpiry", "2000-01-01T00:00:00.000Z");
    setStorage("refreshToken", "not-a-token");
    expect(await fetchDataStructure()).toBeUndefined();
    expect(toast.error).toHaveBeenCalledWith(AUTH_FAILED, expect.anything());
    // The session layer may have sent the window there already; the target is the same.
    expect(new Set(navigator.loads)).toEqual(new Set(["/desktop-entry"]));
    expect(treeReads()).toBe(0);
  });

  it("with no session stored sends nothing and leaves the sign-out to the signed-in guard", async () => {
    localStorage.clear();
    const navigator = stubPageNavigator("/dashboard");
    expect(await fetchDataStructure()).toBeUndefined();
    expect(navigator.loads).toEqual([]);
    expect(toast.error).not.toHaveBeenCalled();
    expect(treeReads()).toBe(0);
  });

  it.each([401, 500])("answered %s shows one toast under a fixed id", async (status) => {
    stubPageNavigator("/dashboard");
    failing = { url: "/api/folder/structure", status };
    await fetchDataStructure();
    await fetchDataStructure();
    const ids = vi.mocked(toast.error).mock.calls.map(([, options]) => (options as { id: string }).id);
    expect(new Set(ids).size).toBe(1);
  });
});

describe("loadMap", () => {
  it("reads the three records never stale, gives {} for a part that fails, and returns the map id", async () => {
    failing = { url: "/api/templateAndSnippet", status: 500 };
    const data = await loadMap(args("http://app/map/m1?name=Trip?icon=%F0%9F%97%BA?iconType=emoji", { mapId: "m1" }));
    expect(data.mapId).toBe("m1");
    expect(data.templateAndSnippet).toEqual({});
    expect(data.user).toMatchObject({ name: "Test User" });
    expect(document.title).toBe("🗺Trip");
    vi.useFakeTimers({ toFake: ["Date"], now: Date.now() + 24 * 60 * MINUTE });
    await loadMap(args("http://app/map/m1", { mapId: "m1" }));
    expect(sent.filter((line) => line === "get /api/user").length).toBe(1);
    expect(QUERYCLIENT.getQueryData([QUERYKEYS.STYLE])).toBeDefined();
  });
});
