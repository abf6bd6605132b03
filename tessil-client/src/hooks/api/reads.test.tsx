// @vitest-environment happy-dom
import { onlineManager, QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { renderHook, waitFor } from "@testing-library/react";
import { apiClient, AuthProvider, setStorage } from "quillo-common-components";
import type { ReactNode } from "react";
import { toast } from "sonner";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { loaderUserProperties, loadUserStyles } from "../../api/loaders";
import { stubPageNavigator, useLocalService } from "../../test/session";
import { runKeepAliveWrite, KEEPALIVE_BODY_LIMIT } from "./useMutateWithKeepAlive";
import { useGetUserFolderStructure } from "./folders";
import { fetchServiceData, useGet } from "./useGet";

vi.mock("sonner", () => ({ toast: Object.assign(vi.fn(), { loading: vi.fn(), success: vi.fn(), error: vi.fn() }) }));

// eslint-disable-next-line react-hooks/rules-of-hooks -- a test fixture that starts the local service, not a React hook
const service = useLocalService();
let queryClient: QueryClient;
let sent: string[];
let recorder: number;

const wrapper = ({ children }: { children?: ReactNode }) => (
  <QueryClientProvider client={queryClient}>
    <AuthProvider>{children}</AuthProvider>
  </QueryClientProvider>
);

beforeEach(async () => {
  localStorage.clear();
  vi.mocked(toast.error).mockClear();
  vi.spyOn(console, "log").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
  queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  await service.signIn();
  sent = [];
  recorder = apiClient.interceptors.request.use((config) => {
    sent.push(`${config.method} ${config.url}`);
    return config;
  });
});
afterEach(() => {
  apiClient.interceptors.request.eject(recorder);
  onlineManager.setOnline(true);
  vi.restoreAllMocks();
});

describe("reads", () => {
  it("give the answer's data", async () => {
    const { result } = renderHook(() => useGetUserFolderStructure(), { wrapper });
    await waitFor(() => expect(result.current.isSuccess).toBe(true));
    expect(result.current.data?.root.folders.map((folder) => folder.name)).toEqual(["Daily Notes", "Tasks"]);
    expect(sent).toEqual(["get /api/folder/structure"]);
  });

  it("resolve null and send nothing when the token check says stop", async () => {
    stubPageNavigator("/desktop-entry");
    localStorage.clear();
    await expect(fetchServiceData("/api/user")).resolves.toBeNull();
    expect(sent).toEqual([]);
  });

  it("show one error toast per failure", async () => {
    const { result } = renderHook(() => useGet(["MapFromBackend", "nope"], "/api/map/nope?fields=full"), { wrapper });
    await waitFor(() => expect(result.current.isError).toBe(true));
    await waitFor(() => expect(toast.error).toHaveBeenCalledTimes(1));
    expect(toast.error).toHaveBeenCalledWith("AppError: Map not found");
  });

  it("wait while offline", async () => {
    onlineManager.setOnline(false);
    const { result } = renderHook(() => useGet(["user-settings"], "/api/user"), { wrapper });
    expect(result.current.fetchStatus).not.toBe("fetching");
    onlineManager.setOnline(true);
    await waitFor(() => expect(result.current.data).toMatchObject({ name: "Test User" }));
  });

  it("of the map route go through the cache and give null on failure", async () => {
    await expect(loaderUserProperties(queryClient)).resolves.toMatchObject({ name: "Test User" });
    expect(queryClient.getQueryData(["user-settings"])).toMatchObject({ name: "Test User" });
    setStorage("accessToken", "wrong");
    stubPageNavigator();
    await expect(loadUserStyles(new QueryClient())).resolves.toBeNull();
  });
});

describe("the leave-map save", () => {
  const save = (variables: unknown) =>
    runKeepAliveWrite({ url: "/api/map", method: "POST", successLog: "saved" }, variables, queryClient);

  it("goes with keepalive and the bearer header when small", async () => {
    const fetchSpy = vi.fn((...args: Parameters<typeof fetch>) => {
      const [, init] = args;
      // happy-dom's fetch applies CORS of its own; the request is checked, then sent with axios.
      return apiClient
        .post("/api/map", init?.body, { headers: init?.headers as Record<string, string> })
        .then((answer) => new Response(JSON.stringify(answer.data), { status: answer.status }));
    });
    vi.stubGlobal("fetch", fetchSpy);
    const result = await save({ name: "Left", stacks: [], areas: [], previews: [], connections: [] });
    vi.unstubAllGlobals();
    expect(result).toMatchObject({ data: { name: "Left" } });
    const init = fetchSpy.mock.calls[0]![1]!;
    expect(init).toMatchObject({ method: "POST", keepalive: true });
    expect(init.headers).toMatchObject({ "Content-Type": "application/json", Authorization: expect.stringMatching(/^Bearer \S+$/) });
  });

  it("goes as a normal request above 64 KiB", async () => {
    const fetchSpy = vi.fn();
    vi.stubGlobal("fetch", fetchSpy);
    await save({ name: "x".repeat(KEEPALIVE_BODY_LIMIT), stacks: [], areas: [], previews: [], connections: [] }).catch(() => {});
    vi.unstubAllGlobals();
    expect(fetchSpy).not.toHaveBeenCalled();
    expect(sent).toEqual(["post /api/map"]);
  });

  it("sends nothing offline and fails", async () => {
    onlineManager.setOnline(false);
    const fetchSpy = vi.fn();
    vi.stubGlobal("fetch", fetchSpy);
    await expect(save({ name: "x" })).rejects.toMatchObject({ message: "You are offline: nothing was sent" });
    vi.unstubAllGlobals();
    expect(fetchSpy).not.toHaveBeenCalled();
    expect(sent).toEqual([]);
  });
});
