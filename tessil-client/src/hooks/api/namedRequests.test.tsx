// @vitest-environment happy-dom
import { onlineManager, QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, renderHook } from "@testing-library/react";
import { apiClient, AuthProvider, getStorage } from "quillo-common-components";
import type { ReactNode } from "react";
import { MemoryRouter, useLocation } from "react-router";
import { toast } from "sonner";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { registerAccount, useLocalService } from "../../test/session";
import { apiSeams } from "../../api/seams";
import { getCmss } from "../../stores/mapStore";
import type { FolderTree } from "../../stores/types";
import * as hooks from ".";

vi.mock("sonner", () => import("../../test/toastMock"));

// eslint-disable-next-line react-hooks/rules-of-hooks -- a test fixture that starts the local service, not a React hook
const service = useLocalService();
let sent: { url?: string; method?: string; data: unknown }[];
let location: { pathname: string } | undefined;
let tree: FolderTree;
let queryClient: QueryClient;
let recorder: number;

function Probe() {
  location = useLocation();
  return null;
}

function wrapper({ children }: { children?: ReactNode }) {
  return (
    <QueryClientProvider client={queryClient}>
      <AuthProvider>
        <MemoryRouter initialEntries={["/desktop-entry"]}>
          <Probe />
          {children}
        </MemoryRouter>
      </AuthProvider>
    </QueryClientProvider>
  );
}

beforeEach(async () => {
  localStorage.clear();
  vi.mocked(toast).mockClear();
  vi.mocked(toast.loading).mockClear();
  vi.mocked(toast.success).mockClear();
  vi.mocked(toast.error).mockClear();
  vi.spyOn(console, "log").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
  queryClient = new QueryClient();
  await service.signIn();
  tree = (await apiClient.get<{ data: FolderTree }>("/api/folder/structure")).data.data;
  sent = [];
  recorder = apiClient.interceptors.request.use((config) => {
    sent.push({ url: config.url, method: config.method, data: config.data });
    return config;
  });
});
afterEach(() => {
  apiClient.interceptors.request.eject(recorder);
  vi.restoreAllMocks();
});

const firstFolder = () => tree.root.folders[0]!.folderId;
const secondFolder = () => tree.root.folders[1]!.folderId;
const newMap = { name: "Plans", stacks: [], areas: [], previews: [], connections: [] };

type Case = [string, () => { mutateAsync: (v: never) => Promise<unknown> }, () => unknown, () => { url: string; method: string; data: unknown }, string[] | null];

describe("named writes", () => {
  const cases: Case[] = [
    ["useCreateFolder at the top", () => hooks.useCreateFolder(), () => ({ name: "Work", description: "" }), () => ({ url: "/api/folder", method: "post", data: { name: "Work", description: "" } }), ["Creating folder", "Folder created successfully"]],
    ["useCreateFolder in a folder", () => hooks.useCreateFolder(firstFolder()), () => ({ name: "Sub", parentFolderId: firstFolder() }), () => ({ url: `/api/folder/${firstFolder()}/subfolder`, method: "post", data: { name: "Sub", parentFolderId: firstFolder() } }), ["Creating folder", "Folder created successfully"]],
    ["useUpdateFolder", () => hooks.useUpdateFolder(), () => ({ folderId: firstFolder(), data: { name: "Renamed" } }), () => ({ url: `/api/folder/${firstFolder()}`, method: "put", data: { name: "Renamed" } }), ["Updating folder", "Folder updated successfully"]],
    ["useMoveMapFolder", () => hooks.useMoveMapFolder(firstFolder()), () => ({ folderIds: [secondFolder()] }), () => ({ url: `/api/folder/${firstFolder()}/move`, method: "post", data: { folderIds: [secondFolder()] } }), ["Drop successful", "Drop successful"]],
    ["useDeleteMultipleMapsAndFoldersFromBackend", () => hooks.useDeleteMultipleMapsAndFoldersFromBackend(), () => ({ selectedMapIds: [], selectedFolderIds: [firstFolder()] }), () => ({ url: "/api/folder/deleteMapsAndFolders", method: "delete", data: { selectedMapIds: [], selectedFolderIds: [firstFolder()] } }), ["saving   💾", "saved    👍"]],
    ["useLargeItemsSyncingReq", () => hooks.useLargeItemsSyncingReq(), () => ({ folders: [{ folderId: firstFolder(), name: "Synced" }], maps: [] }), () => ({ url: "/api/folder/syncFoldersAndMaps", method: "put", data: { folders: [{ folderId: firstFolder(), name: "Synced" }], maps: [] } }), ["Folders and Maps Syncing", "Folders and Maps Synced successfully"]],
    ["useCreateMap", () => hooks.useCreateMap(), () => ({ data: newMap }), () => ({ url: "/api/map", method: "post", data: newMap }), ["Creating map", "Map created successfully"]],
    ["useCreateMap in a folder", () => hooks.useCreateMap(), () => ({ data: newMap, folderId: firstFolder() }), () => ({ url: `/api/folder/${firstFolder()}/map`, method: "post", data: newMap }), ["Creating map", "Map created successfully"]],
    ["useSaveMapToBackend", () => hooks.useSaveMapToBackend(), () => newMap, () => ({ url: `${service.url()}/api/map`, method: "post", data: newMap }), ["Saving map...", "Map saved successfully!"]],
    ["useUpdateEmptyMapOverlayDisplay", () => hooks.useUpdateEmptyMapOverlayDisplay(), () => ({ showEmptyMapOverlay: false }), () => ({ url: "/api/user/", method: "put", data: { showEmptyMapOverlay: false } }), null],
  ];

  it.each(cases)("%s sends its request and shows its toasts", async (_name, useHook, variables, expected, toasts) => {
    const { result } = renderHook(useHook, { wrapper });
    await act(() => result.current.mutateAsync(variables() as never));
    expect(sent).toEqual([expected()]);
    if (toasts) {
      expect(vi.mocked(toast.loading).mock.calls.map((call) => call[0])).toEqual([toasts[0]]);
      expect(vi.mocked(toast.success).mock.calls).toEqual([[toasts[1], { id: "toast-" + String(vi.mocked(toast.loading).mock.results[0]!.value).split("-")[1] }]]);
    } else {
      expect(toast.loading).not.toHaveBeenCalled();
    }
  });

  it("useUpdateMap sends the changed fields and reads the tree and the map again", async () => {
    const created = (await apiClient.post("/api/map", newMap)).data.data;
    sent.length = 0;
    const dropped = vi.spyOn(apiSeams, "dropOfflineDashboardEdit");
    const invalidate = vi.spyOn(queryClient, "invalidateQueries");
    const { result } = renderHook(() => hooks.useUpdateMap(), { wrapper });
    await act(() => result.current.mutateAsync({ data: { mapId: created.mapId, name: "New name" }, parentFolderId: "f1" }));
    expect(sent).toEqual([{ url: "/api/map", method: "post", data: { mapId: created.mapId, name: "New name" } }]);
    expect(invalidate.mock.calls.map((call) => call[0]?.queryKey)).toEqual([["folder-structure"], ["MapFromBackend", created.mapId], ["folder", "f1"]]);
    expect(dropped).toHaveBeenCalledWith("map", created.mapId, { mapId: created.mapId, name: "New name" });
    expect(toast.success).toHaveBeenCalledWith("Map updated successfully", expect.anything());
  });

  it("useCreateMap with redirect puts the new map into the map stores and opens it", async () => {
    const { result } = renderHook(() => hooks.useCreateMap(), { wrapper });
    const answer = (await act(() => result.current.mutateAsync({ data: newMap, redirect: true }))) as { data: { mapId: string } };
    expect(getCmss(answer.data.mapId)).toMatchObject({ name: "Plans" });
    expect(location?.pathname).toBe(`/map/${answer.data.mapId}`);
  });

  it("a failed write shows its error toast in place of its loading toast and fails for the caller", async () => {
    const { result } = renderHook(() => hooks.useMoveMapFolder(firstFolder()), { wrapper });
    const failure = await act(() => result.current.mutateAsync({ folderIds: [firstFolder()] }).catch((error: unknown) => error));
    expect(String(failure)).toMatch(/^AppError: /);
    const id = vi.mocked(toast.loading).mock.results[0]!.value;
    expect(toast.error).toHaveBeenCalledWith("Failed to move map or folder", { id });
    expect(toast.success).not.toHaveBeenCalled();
  });

  it("two overlapping writes each replace their own loading toast", async () => {
    const { result: create } = renderHook(() => hooks.useCreateFolder(), { wrapper });
    const { result: move } = renderHook(() => hooks.useMoveMapFolder("no-such-folder"), { wrapper });
    await act(() =>
      Promise.allSettled([create.current.mutateAsync({ name: "A" }), move.current.mutateAsync({ folderIds: [firstFolder()] })]),
    );
    const [first, second] = vi.mocked(toast.loading).mock.results.map((r) => r.value);
    expect(toast.success).toHaveBeenCalledWith("Folder created successfully", { id: first });
    expect(toast.error).toHaveBeenCalledWith("Failed to move map or folder", { id: second });
  });
});

describe("sign-in and password reset", () => {
  it("useLogin stores the session and replaces the page with the overview", async () => {
    const account = await registerAccount(service.url());
    localStorage.clear();
    const { result } = renderHook(() => hooks.useLogin(true), { wrapper });
    await act(() => result.current.mutateAsync({ email: account.email, password: account.password }));
    expect(getStorage("account")).toEqual(account.account);
    expect(getStorage<string>("accessToken")).toMatch(/\S/);
    expect(location?.pathname).toBe("/dashboard/overview");
  });

  it("useLogin with wrong credentials toasts the error and changes nothing", async () => {
    localStorage.clear();
    const { result } = renderHook(() => hooks.useLogin(true), { wrapper });
    await act(() => result.current.mutateAsync({ email: "nobody@example.test", password: "wrong password" }).catch(() => {}));
    expect(toast).toHaveBeenCalledWith("AppError: Invalid email or password");
    expect(getStorage("account")).toBeUndefined();
    expect(location?.pathname).toBe("/desktop-entry");
  });

  it("useLogin offline sends nothing, toasts the error and changes no page", async () => {
    localStorage.clear();
    onlineManager.setOnline(false);
    const { result } = renderHook(() => hooks.useLogin(true), { wrapper });
    await act(() => result.current.mutateAsync({ email: "a@example.test", password: "pw" }).catch(() => {}));
    onlineManager.setOnline(true);
    expect(sent).toEqual([]);
    expect(toast).toHaveBeenCalledWith("AppError: You are offline: nothing was sent");
    expect(location?.pathname).toBe("/desktop-entry");
  });

  it.each([
    ["useForgotPassword", () => hooks.useForgotPassword(), "someone@example.test", "Reset password link or code sent to your email"],
  ])("%s shows its success toast", async (_name, useHook, variables, message) => {
    const { result } = renderHook(useHook, { wrapper });
    await act(() => result.current.mutateAsync(variables));
    expect(toast.success).toHaveBeenCalledWith(message);
  });

  it("useVerifyResetCode with a wrong code shows no success", async () => {
    const { result } = renderHook(() => hooks.useVerifyResetCode(), { wrapper });
    await act(() => result.current.mutateAsync({ email: "someone@example.test", resetCode: "000000" }).catch(() => {}));
    expect(toast.success).not.toHaveBeenCalled();
  });
});
