// @vitest-environment happy-dom
import { onlineManager, QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, renderHook } from "@testing-library/react";
import { apiClient, AuthProvider } from "quillo-common-components";
import type { ReactNode } from "react";
import { MemoryRouter } from "react-router";
import { toast } from "sonner";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useLocalService } from "../../test/session";
import * as hooks from ".";
import type { StyleCategory, UserThemeProps } from "./styles";

vi.mock("sonner", () => import("../../test/toastMock"));

// eslint-disable-next-line react-hooks/rules-of-hooks -- a test fixture that starts the local service, not a React hook
const service = useLocalService();
let sent: { url?: string; method?: string; data: unknown }[];
let queryClient: QueryClient;
let recorder: number;
let mapId: string;
let theme: UserThemeProps;

function wrapper({ children }: { children?: ReactNode }) {
  return (
    <QueryClientProvider client={queryClient}>
      <AuthProvider>
        <MemoryRouter>{children}</MemoryRouter>
      </AuthProvider>
    </QueryClientProvider>
  );
}

const userStyles = async () => (await apiClient.get<{ data: { theme: UserThemeProps[]; userGlobalStyles: StyleCategory } }>("/api/user/globalStyle")).data.data;
const loadedMap = async () => (await apiClient.get<{ data: { theme: UserThemeProps & { styleShortcuts: { id: string }[] } } }>(`/api/map/${mapId}?fields=full`)).data.data;
const preset = { name: "Red", shortcut: "mod+alt+KeyR", alternativeShortcut: "", styleObject: '{"fillColor":"#f00"}', isActive: true };

beforeEach(async () => {
  for (const fn of [toast, toast.loading, toast.success, toast.error]) vi.mocked(fn).mockClear();
  vi.spyOn(console, "log").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
  queryClient = new QueryClient();
  await service.signIn();
  mapId = (await apiClient.post<{ data: { mapId: string } }>("/api/map", { name: "Styled", stacks: [] })).data.data.mapId;
  theme = (await userStyles()).theme[0]!;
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

const ADDING = ["Adding style shortcut", "Style shortcut created successfully"];
const UPDATING = ["Updating style shortcut", "Style shortcut updated successfully"];
const DELETING = ["Deleting style shortcut", "Style shortcut deleted successfully"];
const STYLE_KEY = ["user-style"];
const mapKey = () => ["MapFromBackend", mapId];

interface Case {
  name: string;
  /** Records the write needs, made on the service first. */
  prepare?: () => Promise<Record<string, string>>;
  use: () => { mutateAsync: (variables: never) => Promise<unknown> };
  variables: (ids: Record<string, string>) => unknown;
  request: (ids: Record<string, string>) => { url: string; method: string; data: unknown };
  toasts: string[];
  refreshed: () => unknown[][];
}

const addGlobal = async () => ({ shortcut: (await apiClient.put("/api/user/globalStyle/shortcuts", { shortcuts: [preset] })).data.data.userGlobalStyles.styleShortcuts[0].id });
const addToMap = async () => {
  await apiClient.post(`/api/map/${mapId}/styleShortcut`, { shortcut: preset });
  return { shortcut: (await loadedMap()).theme.styleShortcuts[0]!.id };
};

const CASES: Case[] = [
  {
    name: "useAddToMyGlobalStyleShortcuts",
    use: () => hooks.useAddToMyGlobalStyleShortcuts(),
    variables: () => ({ data: { shortcuts: [preset] } }),
    request: () => ({ url: "/api/user/globalStyle/shortcuts", method: "put", data: { shortcuts: [preset] } }),
    toasts: ADDING,
    refreshed: () => [STYLE_KEY],
  },
  {
    name: "useUpdateSingleGlobalStyleShortcut",
    prepare: addGlobal,
    use: () => hooks.useUpdateSingleGlobalStyleShortcut(),
    variables: ({ shortcut }) => ({ shortcutId: shortcut, data: { shortcut: { ...preset, _id: shortcut, id: shortcut, name: "Crimson" } } }),
    request: ({ shortcut }) => ({ url: `/api/user/globalStyle/shortcuts/${shortcut}`, method: "put", data: { shortcut: { ...preset, _id: shortcut, id: shortcut, name: "Crimson" } } }),
    toasts: UPDATING,
    refreshed: () => [STYLE_KEY],
  },
  {
    name: "useDeleteFromMyGlobalStyleShortcuts",
    prepare: addGlobal,
    use: () => hooks.useDeleteFromMyGlobalStyleShortcuts(),
    variables: ({ shortcut }) => ({ data: { shortcutIds: [shortcut] } }),
    request: ({ shortcut }) => ({ url: "/api/user/globalStyle/shortcuts", method: "delete", data: { shortcutIds: [shortcut] } }),
    toasts: DELETING,
    refreshed: () => [STYLE_KEY],
  },
  {
    name: "useAddToMapStyleShortcuts",
    use: () => hooks.useAddToMapStyleShortcuts(),
    variables: () => ({ mapId, data: { shortcut: preset } }),
    request: () => ({ url: `/api/map/${mapId}/styleShortcut`, method: "post", data: { shortcut: preset } }),
    toasts: ADDING,
    refreshed: () => [mapKey()],
  },
  {
    name: "useUpdateSingleMapStyleShortcut",
    prepare: addToMap,
    use: () => hooks.useUpdateSingleMapStyleShortcut(),
    variables: ({ shortcut }) => ({ mapId, shortcutId: shortcut, data: { shortcut: { ...preset, _id: shortcut, id: shortcut } } }),
    request: ({ shortcut }) => ({ url: `/api/map/${mapId}/styleShortcut/${shortcut}`, method: "put", data: { shortcut: { ...preset, _id: shortcut, id: shortcut } } }),
    toasts: UPDATING,
    refreshed: () => [mapKey()],
  },
  {
    name: "useDeleteFromMapStyleShortcuts, its identifiers in the path and the body",
    prepare: addToMap,
    use: () => hooks.useDeleteFromMapStyleShortcuts(),
    variables: ({ shortcut }) => ({ mapId, shortcutId: shortcut }),
    request: ({ shortcut }) => ({ url: `/api/map/${mapId}/styleShortcut/${shortcut}`, method: "delete", data: { mapId, shortcutId: shortcut } }),
    toasts: DELETING,
    refreshed: () => [mapKey()],
  },
  {
    name: "useUpdateSingleUserTheme",
    use: () => hooks.useUpdateSingleUserTheme(),
    variables: () => ({ themeId: theme.id, mapId, data: { theme: { canvasBackground: "#101010", defaultItemWidth: 300, defaultColor: "#eee", fontSize: "20px" } } }),
    request: () => ({ url: `/api/user/theme/${theme.id}`, method: "put", data: { theme: { canvasBackground: "#101010", defaultItemWidth: 300, defaultColor: "#eee", fontSize: "20px" } } }),
    toasts: ["Updating user theme", "User theme updated successfully"],
    refreshed: () => [mapKey(), STYLE_KEY],
  },
];

const bodyOf = (data: unknown) => (typeof data === "string" ? JSON.parse(data) : data);

describe("style shortcut and theme requests", () => {
  it.each(CASES)("$name sends its request, shows its toasts and refreshes after success", async ({ prepare, use, variables, request, toasts, refreshed }) => {
    const ids = (await prepare?.()) ?? {};
    sent.length = 0;
    const invalidate = vi.spyOn(queryClient, "invalidateQueries");
    const { result } = renderHook(use, { wrapper });
    await act(() => result.current.mutateAsync(variables(ids) as never));
    expect(sent.map((each) => ({ ...each, data: bodyOf(each.data) }))).toEqual([request(ids)]);
    expect(vi.mocked(toast.loading).mock.calls.map((call) => call[0])).toEqual([toasts[0]]);
    expect(vi.mocked(toast.success).mock.calls.map((call) => call[0])).toEqual([toasts[1]]);
    expect(invalidate.mock.calls.map((call) => call[0]?.queryKey)).toEqual(refreshed());
  });

  type Refusal = [string, () => { mutateAsync: (variables: never) => Promise<unknown> }, () => unknown, string];
  it.each<Refusal>([
    ["useAddToMyGlobalStyleShortcuts", () => hooks.useAddToMyGlobalStyleShortcuts(), () => ({ data: { shortcuts: [{ name: 1 }] } }), "Failed to create style shortcut"],
    ["useUpdateSingleMapStyleShortcut", () => hooks.useUpdateSingleMapStyleShortcut(), () => ({ mapId, shortcutId: "unknown", data: { shortcut: preset } }), "Failed to update style shortcut"],
    ["useDeleteFromMyGlobalStyleShortcuts", () => hooks.useDeleteFromMyGlobalStyleShortcuts(), () => ({ data: { shortcutIds: ["unknown"] } }), "Failed to delete style shortcut"],
    ["useUpdateSingleUserTheme", () => hooks.useUpdateSingleUserTheme(), () => ({ themeId: "unknown", mapId, data: { theme: { fontSize: "20px" } } }), "Failed to update user theme"],
  ])("%s refused: its failure toast, no refresh", async (_, use, variables, failure) => {
    const invalidate = vi.spyOn(queryClient, "invalidateQueries");
    const { result } = renderHook(use, { wrapper });
    await act(() => result.current.mutateAsync(variables() as never).catch(() => {}));
    expect(vi.mocked(toast.error).mock.calls.map((call) => call[0])).toEqual([failure]);
    expect(toast.success).not.toHaveBeenCalled();
    expect(invalidate).not.toHaveBeenCalled();
  });

  it("offline, a change sends nothing and shows its failure toast", async () => {
    onlineManager.setOnline(false);
    try {
      const { result } = renderHook(() => hooks.useAddToMyGlobalStyleShortcuts(), { wrapper });
      await act(() => result.current.mutateAsync({ data: { shortcuts: [preset] } }).catch(() => {}));
    } finally {
      onlineManager.setOnline(true);
    }
    expect(sent).toEqual([]);
    expect(toast.error).toHaveBeenCalledWith("Failed to create style shortcut", expect.anything());
  });

  it("an added global style shortcut reaches the cached list", async () => {
    const { result } = renderHook(() => ({ styles: hooks.useGetMyGlobalStyles(), add: hooks.useAddToMyGlobalStyleShortcuts() }), { wrapper });
    await vi.waitFor(() => expect(result.current.styles.data).toBeTruthy());
    await act(() => result.current.add.mutateAsync({ data: { shortcuts: [preset] } }));
    await vi.waitFor(() => expect(result.current.styles.data?.userGlobalStyles?.styleShortcuts?.map((s) => s.name)).toEqual(["Red"]));
  });
});

describe("switching the map's theme", () => {
  it("sends nothing for a missing theme or the active one; another one goes whole with the map's identifier", async () => {
    const { result } = renderHook(() => hooks.useSwitchMapTheme(mapId), { wrapper });
    const other = { ...theme, id: "other", _id: "other" };
    expect(await act(() => result.current("missing", [theme, other], theme.id))).toBe(false);
    expect(await act(() => result.current(theme.id, [theme, other], theme.id))).toBe(false);
    expect(sent).toEqual([]);
    expect(await act(() => result.current(theme.id, [theme], "earlier"))).toBe(true);
    expect(sent.map((each) => ({ ...each, data: bodyOf(each.data) }))).toEqual([{ url: "/api/map", method: "post", data: { mapId, theme } }]);
  });
});
