// @vitest-environment happy-dom
import { onlineManager, QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, renderHook, waitFor } from "@testing-library/react";
import { AxiosError, type InternalAxiosRequestConfig } from "axios";
import { apiClient, AuthProvider } from "quillo-common-components";
import type { ReactNode } from "react";
import { MemoryRouter, Route, Routes } from "react-router";
import { toast } from "sonner";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useLocalService } from "../../test/session";
import { contextMenuStore, setItemInContext } from "../../stores/generalStore";
import {
  addItemToPendingChangesStore,
  dashboardItemPendingChangesStateStore as pending,
  dashboardItemsPendingReady,
  resetDashboardItemsPendingChanges,
} from "../../stores/dashboardItemPendingChanges";
import type { FolderTree } from "../../stores/types";
import { OFFLINE_EDIT_TOAST, useDashboardItemEdit, useUpdateQuickAccess } from "./useUpdateQuickAccess";
import { useChangeItemIcon } from "./useChangeItemIcon";
import { useLargeItemsSyncing } from "./useLargeItemsSyncing";

vi.mock("sonner", () => import("../../test/toastMock"));

// eslint-disable-next-line react-hooks/rules-of-hooks -- a test fixture that starts the local service, not a React hook
const service = useLocalService();
let sent: { url?: string; method?: string; data: unknown }[];
let tree: FolderTree;
let queryClient: QueryClient;
let recorder: number;
/** Held requests wait for this before they go out. */
let gate: Promise<void> | undefined;

const ROUTE_FOLDER = "route-folder";
function wrapper({ children }: { children?: ReactNode }) {
  return (
    <QueryClientProvider client={queryClient}>
      <AuthProvider>
        <MemoryRouter initialEntries={[`/folder/${ROUTE_FOLDER}`]}>
          <Routes>
            <Route path="/folder/:folderId" element={children} />
          </Routes>
        </MemoryRouter>
      </AuthProvider>
    </QueryClientProvider>
  );
}

const toastTexts = (kind: "loading" | "success" | "error") => vi.mocked(toast[kind]).mock.calls.map((call) => call[0]);
const setOnline = (online: boolean) => act(() => onlineManager.setOnline(online));
const syncRequests = () => sent.filter((request) => request.url === "/api/folder/syncFoldersAndMaps");
const folderOf = (i: number) => tree.root.folders[i]!;
const loadTree = async () => (await apiClient.get<{ data: FolderTree }>("/api/folder/structure")).data.data;

beforeEach(async () => {
  localStorage.clear();
  for (const kind of ["loading", "success", "error"] as const) vi.mocked(toast[kind]).mockClear();
  vi.spyOn(console, "log").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
  onlineManager.setOnline(true);
  queryClient = new QueryClient();
  await dashboardItemsPendingReady;
  await resetDashboardItemsPendingChanges();
  await service.signIn();
  tree = await loadTree();
  await apiClient.post("/api/map", { name: "Plans", stacks: [], areas: [], previews: [], connections: [] });
  tree = await loadTree();
  sent = [];
  gate = undefined;
  recorder = apiClient.interceptors.request.use(async (config) => {
    sent.push({ url: config.url, method: config.method, data: config.data });
    await gate;
    return config;
  });
});
afterEach(() => {
  cleanup();
  apiClient.interceptors.request.eject(recorder);
  apiClient.defaults.adapter = "http";
  onlineManager.setOnline(true);
  vi.restoreAllMocks();
});

describe("edits of folders and maps", () => {
  it("online, a quick-access toggle is sent and its entry is gone once accepted", async () => {
    const folder = folderOf(0);
    const map = tree.root.maps[0]!;
    const invalidate = vi.spyOn(queryClient, "invalidateQueries");
    const { result } = renderHook(() => useUpdateQuickAccess(), { wrapper });
    act(() => result.current.updateItem("folder", folder.folderId, false));
    expect(pending.folder[folder.folderId]).toEqual({ isInQuickAccess: true, networkStatus: "online" });
    act(() => result.current.updateItem("map", map.mapId, true));
    await waitFor(() => expect({ ...pending.folder, ...pending.map }).toEqual({}));
    expect(sent).toEqual([
      { url: `/api/folder/${folder.folderId}`, method: "put", data: { isInQuickAccess: true } },
      { url: "/api/map", method: "post", data: { isInQuickAccess: false, mapId: map.mapId } },
    ]);
    expect(invalidate.mock.calls.map((call) => call[0]?.queryKey)).toContainEqual(["folder", ROUTE_FOLDER]);
    expect((await loadTree()).root.folders[0]!.isInQuickAccess).toBe(true);
  });

  it("offline, the edit is kept for later, the offline toast shown and nothing sent", async () => {
    onlineManager.setOnline(false);
    const { result } = renderHook(() => useUpdateQuickAccess(), { wrapper });
    act(() => result.current.updateItem("folder", folderOf(0).folderId, undefined));
    expect(pending.folder[folderOf(0).folderId]).toEqual({ isInQuickAccess: true, networkStatus: "offline" });
    expect(toastTexts("error")).toEqual([OFFLINE_EDIT_TOAST]);
    expect(sent).toEqual([]);
  });

  it.each([
    ["accepted: no entry is left", () => {}, undefined],
    [
      "unanswered: the entry turns offline for the synchroniser",
      () => (apiClient.defaults.adapter = (config: InternalAxiosRequestConfig) => Promise.reject(new AxiosError("Network Error", "ERR_NETWORK", config))),
      { name: "Renamed", networkStatus: "offline" },
    ],
  ])("an online rename %s", async (_name, arrange, expected) => {
    arrange();
    const id = folderOf(0).folderId;
    const { result } = renderHook(() => useDashboardItemEdit(), { wrapper });
    act(() => result.current("folder", id, { name: "Renamed" }));
    await waitFor(() => expect(sent).toHaveLength(1));
    await waitFor(() => expect(pending.folder[id]).toEqual(expected));
  });

  it("a rename the service refuses leaves no entry", async () => {
    const { result } = renderHook(() => useDashboardItemEdit(), { wrapper });
    act(() => result.current("folder", "no-such-folder", { name: "Renamed" }));
    await waitFor(() => expect(toastTexts("error")).toEqual(["Failed to update folder"]));
    await waitFor(() => expect(pending.folder).toEqual({}));
  });

  it("an icon change is sent only, and a map's clears the item in context", async () => {
    const map = tree.root.maps[0]!;
    const icon = { name: "star", type: "icon", color: "red" };
    setItemInContext(map);
    const { result } = renderHook(() => useChangeItemIcon(), { wrapper });
    act(() => result.current.editItemIcon("folder", folderOf(0).folderId, icon));
    act(() => result.current.editItemIcon("map", map.mapId, icon));
    await waitFor(() => expect(contextMenuStore.itemPassedFromContext).toBeUndefined());
    expect(sent).toEqual([
      { url: `/api/folder/${folderOf(0).folderId}`, method: "put", data: { icon } },
      { url: "/api/map", method: "post", data: { icon, mapId: map.mapId } },
    ]);
    expect({ ...pending.folder, ...pending.map }).toEqual({});
  });
});

describe("synchronisation of offline edits", () => {
  function renderPage() {
    return renderHook(
      () => {
        useLargeItemsSyncing();
        return useDashboardItemEdit();
      },
      { wrapper },
    );
  }

  it("going online sends the offline entries once, then they are gone and the tree is read again", async () => {
    const [a, b] = [folderOf(0).folderId, folderOf(1).folderId];
    const mapId = tree.root.maps[0]!.mapId;
    onlineManager.setOnline(false);
    const { result } = renderPage();
    act(() => result.current("folder", a, { name: "Offline name" }));
    act(() => result.current("map", mapId, { isInQuickAccess: true }));
    // An online entry is not the synchroniser's to send.
    await addItemToPendingChangesStore("folder", { folderId: b, name: "Online", networkStatus: "online" });
    const invalidate = vi.spyOn(queryClient, "invalidateQueries");
    let release = () => {};
    gate = new Promise((open) => (release = open));
    await setOnline(true);
    await waitFor(() => expect(syncRequests()).toHaveLength(1));
    // A second network change while the first request is held sends nothing more.
    await setOnline(false);
    await setOnline(true);
    release();
    await waitFor(() => expect(toastTexts("success")).toContain("Folders and Maps Synced successfully"));
    expect(syncRequests()).toEqual([
      { url: "/api/folder/syncFoldersAndMaps", method: "put", data: { folders: [{ folderId: a, name: "Offline name" }], maps: [{ mapId, isInQuickAccess: true }] } },
    ]);
    expect(toastTexts("loading")).toEqual(["Folders and Maps Syncing"]);
    await waitFor(() => expect(pending.folder).toEqual({ [b]: { name: "Online", networkStatus: "online" } }));
    expect(pending.map).toEqual({});
    expect(invalidate.mock.calls.map((call) => call[0]?.queryKey)).toContainEqual(["folder-structure"]);
    expect((await loadTree()).root.folders[0]!.name).toBe("Offline name");
  });

  it("a refused synchronisation keeps every entry, and they go out at the next network change", async () => {
    onlineManager.setOnline(false);
    renderPage();
    await addItemToPendingChangesStore("folder", { folderId: folderOf(0).folderId, name: 42 as never, networkStatus: "offline" });
    await setOnline(true);
    await waitFor(() => expect(toastTexts("error")).toEqual(["Folders and Maps Syncing Failed"]));
    expect(pending.folder[folderOf(0).folderId]).toEqual({ name: 42, networkStatus: "offline" });
    await setOnline(false);
    await setOnline(true);
    await waitFor(() => expect(syncRequests()).toHaveLength(2));
  });

  it("an online rename that could not reach the service goes out when the network returns", async () => {
    const id = folderOf(0).folderId;
    const { result } = renderPage();
    apiClient.defaults.adapter = (config: InternalAxiosRequestConfig) => Promise.reject(new AxiosError("Network Error", "ERR_NETWORK", config));
    act(() => result.current("folder", id, { name: "Unsent" }));
    await waitFor(() => expect(pending.folder[id]?.networkStatus).toBe("offline"));
    // Having failed, the synchroniser tried too; the network now comes back.
    await waitFor(() => expect(toastTexts("error")).toContain("Folders and Maps Syncing Failed"));
    apiClient.defaults.adapter = "http";
    await setOnline(false);
    await setOnline(true);
    await waitFor(() => expect(pending.folder).toEqual({}));
    expect(syncRequests().at(-1)?.data).toEqual({ folders: [{ folderId: id, name: "Unsent" }], maps: [] });
  });
});
