// @vitest-environment happy-dom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, renderHook, waitFor } from "@testing-library/react";
import { apiClient, AuthProvider } from "quillo-common-components";
import type { ReactNode } from "react";
import { MemoryRouter, Route, Routes, useLocation } from "react-router";
import { toast } from "sonner";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { useLocalService } from "../../test/session";
import { FOLDER_TREE_KEY } from "../../api/queryKeys";
import { dailyNotesAndTaskReady, dailyNotesAndTaskStateStore, setDailyNotesAndTaskItems } from "../../stores/dailyNotesAndTaskStateStore";
import { storeStatus } from "../../stores/mapDocument";
import type { FolderTree, MapData } from "../../stores/types";
import type { BrowserHost } from "../../utils/host/substitute/browserHost";
import { installBrowserHost } from "../../utils/host/substitute/install";
import { getMonthAbbreviation } from "../../utils/quickAccess/monthlyMaps";
import { RECENT_MAPS_KEY } from "../../utils/windows/recentMaps";

// Whether the hook believes it runs inside the desktop host; the bridge substitute answers then.
const { place } = vi.hoisted(() => ({ place: { inHost: false } }));
vi.mock("quillo-common-components", async (importOriginal) => {
  const original = await importOriginal<Record<string, unknown>>();
  return {
    ...original,
    get RUNNING_IN_HOST() {
      return place.inHost;
    },
  };
});
const { useQuickAccess, placeholderItem } = await import("./useQuickAccess");
const { dailyNotesTasksInitialData: SECTIONS } = await import("../../utils/quickAccess/monthlyMaps");
const [DAILY, TASKS] = SECTIONS as [(typeof SECTIONS)[number], (typeof SECTIONS)[number]];

// eslint-disable-next-line react-hooks/rules-of-hooks -- a test fixture that starts the local service, not a React hook
const service = useLocalService();
let sent: { url?: string; method?: string; data: unknown }[];
let recorder: number;
let queryClient: QueryClient;
let host: BrowserHost;
let path: string;
let tree: FolderTree;
const THIS_MONTH = getMonthAbbreviation(new Date().getMonth());

function PathProbe() {
  path = useLocation().pathname;
  return null;
}
function wrapper({ children }: { children?: ReactNode }) {
  return (
    <QueryClientProvider client={queryClient}>
      <AuthProvider>
        <MemoryRouter initialEntries={["/dashboard"]}>
          <PathProbe />
          <Routes>
            <Route path="*" element={children} />
          </Routes>
        </MemoryRouter>
      </AuthProvider>
    </QueryClientProvider>
  );
}

const loadTree = async () => (await apiClient.get<{ data: FolderTree }>("/api/folder/structure")).data.data;
const typedFolder = (type: string) => tree.root.folders.find((folder) => folder.folderType === type)!;
async function addMap(type: string, name: string, icon?: MapData["icon"]): Promise<string> {
  const answer = await apiClient.post<{ data: MapData }>(`/api/folder/${typedFolder(type).folderId}/map`, {
    name,
    ...(icon ? { icon } : {}),
    stacks: [],
    areas: [],
    previews: [],
    connections: [],
  });
  tree = await loadTree();
  sent = [];
  return answer.data.data.mapId;
}
const entry = (type: "currentDailyNotes" | "currentTasks") => ({ ...dailyNotesAndTaskStateStore.items[type] });
const creations = () => sent.filter((request) => request.method === "post" && /^\/api\/folder\/[^/]+\/map$/.test(request.url ?? ""));
const iconRepairs = () => sent.filter((request) => request.url === "/api/map");

async function mount(autoSetCurrentItems = false) {
  queryClient.setQueryData([...FOLDER_TREE_KEY], tree);
  const rendered = renderHook(() => useQuickAccess(autoSetCurrentItems), { wrapper });
  await waitFor(() => expect(rendered.result.current).toBeTruthy());
  return rendered;
}

beforeAll(async () => {
  await dailyNotesAndTaskReady;
});

beforeEach(async () => {
  vi.stubEnv("TZ", "UTC");
  place.inHost = false;
  localStorage.clear();
  vi.spyOn(console, "log").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
  vi.spyOn(toast, "error").mockImplementation(() => "");
  delete window.__TESSIL_INTERNALS__;
  window.__TESSIL_BROWSER_HOST_OPTIONS__ = { label: "main" };
  installBrowserHost();
  host = window.__TESSIL_BROWSER_HOST__!;
  queryClient = new QueryClient();
  await setDailyNotesAndTaskItems({
    currentDailyNotes: { month: THIS_MONTH, emoji: "🧩", isCreated: false },
    currentTasks: { month: THIS_MONTH, emoji: "🎬", isCreated: false },
  });
  await service.signIn();
  tree = await loadTree();
  sent = [];
  recorder = apiClient.interceptors.request.use((config) => {
    sent.push({ url: config.url, method: config.method, data: config.data });
    return config;
  });
});
afterEach(() => {
  cleanup();
  apiClient.interceptors.request.eject(recorder);
  vi.unstubAllEnvs();
  vi.restoreAllMocks();
});

describe("the sections shown", () => {
  it("empty typed folders show the placeholder items and the entries are not created", async () => {
    await setDailyNotesAndTaskItems({ ...dailyNotesAndTaskStateStore.items, currentDailyNotes: { month: THIS_MONTH, emoji: "🧩", isCreated: true } });
    const { result } = await mount(true);
    await waitFor(() => expect(result.current.quickAccessItems.map((item) => item.currentItem)).toEqual([
      placeholderItem(DAILY, "🧩"),
      placeholderItem(TASKS, "🎬"),
    ]));
    expect(placeholderItem(DAILY, "🧩")).toEqual({ icon: { name: "🧩", type: "emoji", color: "" }, mapId: "currentDailyNotes", name: "Daily Notes", isInQuickAccess: false });
    expect(entry("currentDailyNotes").isCreated).toBe(false);
  });

  it("a current map without an icon becomes the entry and gets one icon repair", async () => {
    const mapId = await addMap("currentDailyNotes", `Daily Notes 📔- ${THIS_MONTH} - Part 1 `);
    const { result } = await mount(true);
    await waitFor(() => expect(result.current.quickAccessItems[0]!.currentItem?.mapId).toBe(mapId));
    expect(result.current.quickAccessItems[0]!.currentItem?.icon).toEqual({ name: "🧩", type: "emoji", color: "" });
    expect(entry("currentDailyNotes")).toEqual({ month: THIS_MONTH, emoji: "🧩", isCreated: true });
    // Arranged again while the first repair is under way: still one request.
    act(() => void result.current.arrangeQuickAccessItems());
    await waitFor(() => expect(iconRepairs()).toHaveLength(1));
    expect(iconRepairs()[0]!.data).toEqual({ mapId, icon: { name: "🧩", type: "emoji", color: "" }, lastInteraction: expect.any(Date) });
  });

  it("restarts an entry of another month whose folder has no map of this month, and nothing before the record loads", async () => {
    await setDailyNotesAndTaskItems({ ...dailyNotesAndTaskStateStore.items, currentTasks: { month: "Nope", emoji: "🎬", isCreated: true } });
    storeStatus.dailyNotesAndTaskReady = false;
    const { result } = await mount();
    act(() => result.current.updateDailyNotesAndTasksStore());
    expect(entry("currentTasks").month).toBe("Nope");
    act(() => void (storeStatus.dailyNotesAndTaskReady = true));
    await waitFor(() => expect(entry("currentTasks")).toEqual({ month: THIS_MONTH, emoji: expect.any(String), isCreated: false }));
    expect(entry("currentDailyNotes")).toEqual({ month: THIS_MONTH, emoji: "🧩", isCreated: false });
    expect(dailyNotesAndTaskStateStore.currentMonth).toBe(new Date().getMonth());
  });
});

describe("a section click", () => {
  it("creates the month's map once, in the typed folder, and shows it", async () => {
    const { result } = await mount();
    const now = new Date();
    let click!: Promise<void>;
    act(() => void (click = result.current.handleSectionClick(DAILY)));
    expect(entry("currentDailyNotes").isCreated).toBe(true);
    await act(() => click);
    expect(creations()).toHaveLength(1);
    expect(creations()[0]).toMatchObject({
      url: `/api/folder/${typedFolder("currentDailyNotes").folderId}/map`,
      data: { name: `Daily Notes 📔- ${THIS_MONTH} ${now.getFullYear()} - Part 1 🧩`, icon: { name: "🧩", type: "emoji", color: "" } },
    });
    tree = await loadTree();
    const created = typedFolder("currentDailyNotes").maps![0]!;
    expect(path).toBe(`/map/${created.mapId}`);
    await act(() => result.current.handleSectionClick(DAILY));
    expect(creations()).toHaveLength(1);
  });

  it("creates nothing when a map of this month lost its month, or when there is no typed folder", async () => {
    await addMap("currentDailyNotes", "Renamed notes");
    const { result } = await mount();
    await act(() => result.current.handleSectionClick(DAILY));
    queryClient.setQueryData([...FOLDER_TREE_KEY], { root: { maps: [], folders: [] } });
    await act(() => result.current.handleSectionClick(TASKS));
    expect(creations()).toEqual([]);
    expect(entry("currentDailyNotes").isCreated).toBe(false);
    expect(host.windowOperations).toEqual([]);
  });

  it.each([
    ["outside the host: shows it in this window", false, () => [], (mapId: string) => `/map/${mapId}`],
    [
      "inside the host: the general map window, titled by section and map",
      true,
      (mapId: string) => [{ cmd: "open_last_map", args: { mapId, windowTitle: `Daily Notes - Daily ${THIS_MONTH}`, forceNewWindow: false } }],
      () => "/dashboard",
    ],
  ])("with a current map, %s", async (_case, inHost, operations, expectedPath) => {
    place.inHost = inHost;
    const mapId = await addMap("currentDailyNotes", `Daily ${THIS_MONTH}`);
    const { result } = await mount();
    await act(() => result.current.handleSectionClick(DAILY));
    expect(host.windowOperations).toEqual(operations(mapId));
    expect(path).toBe(expectedPath(mapId));
    expect(creations()).toEqual([]);
  });
});

describe("quick opening by the global shortcuts, in the host", () => {
  beforeEach(() => {
    place.inHost = true;
  });

  it("records the current map and asks for its dedicated window", async () => {
    const mapId = await addMap("currentTasks", `Tasks ${THIS_MONTH}`);
    await mount();
    await act(async () => host.raise("open-current-tasks"));
    await waitFor(() => expect(host.windowOperations).toEqual([{ cmd: "open_tasks_map", args: { mapId, windowTitle: `Tasks - Tasks ${THIS_MONTH}` } }]));
    expect(JSON.parse(localStorage.getItem(RECENT_MAPS_KEY)!)).toEqual([mapId]);
  });

  it("acts on the tree as it is when the event arrives", async () => {
    await mount();
    const mapId = await addMap("currentDailyNotes", `Notes ${THIS_MONTH}`);
    queryClient.setQueryData([...FOLDER_TREE_KEY], tree);
    await act(async () => host.raise("open-current-daily-notes"));
    await waitFor(() => expect(host.windowOperations).toEqual([{ cmd: "open_daily_notes_map", args: { mapId, windowTitle: `Daily Notes - Notes ${THIS_MONTH}` } }]));
  });

  it("without a current map creates the month's map, then opens it by its name", async () => {
    const { result } = await mount();
    await act(() => result.current.handleQuickOpenActions("currentTasks"));
    expect(creations()).toHaveLength(1);
    const created = (await loadTree()).root.folders.find((folder) => folder.folderType === "currentTasks")!.maps![0]!;
    expect(host.windowOperations).toEqual([{ cmd: "open_last_map", args: { mapId: created.mapId, windowTitle: created.name, forceNewWindow: false } }]);
  });

  it("a refused command shows the failure", async () => {
    await addMap("currentTasks", `Tasks ${THIS_MONTH}`);
    host.override("open_tasks_map", () => Promise.reject("no window"));
    const { result } = await mount();
    await act(() => result.current.handleQuickOpenActions("currentTasks"));
    expect(toast.error).toHaveBeenCalledWith("Failed to open map");
  });
});

describe("focusing the last map", () => {
  it.each<[string, string | null, { cmd: string; args: Record<string, unknown> }[], boolean]>([
    ["no list: main", null, [{ cmd: "focus_window", args: { windowLabel: "main" } }], false],
    ["an empty list: main", "[]", [{ cmd: "focus_window", args: { windowLabel: "main" } }], false],
    ["the newest map", JSON.stringify(["a", "b"]), [{ cmd: "focus_last_map_with_id", args: { mapId: "b" } }], false],
    ["not JSON: the error, then main", "{oops", [{ cmd: "focus_window", args: { windowLabel: "main" } }], true],
  ])("%s", async (_case, stored, operations, failed) => {
    place.inHost = true;
    if (stored !== null) localStorage.setItem(RECENT_MAPS_KEY, stored);
    const { result } = await mount();
    await act(() => result.current.handleFocusLastMap());
    expect(host.windowOperations).toEqual(operations);
    expect(vi.mocked(toast.error).mock.calls.flat().includes("Error focusing last map")).toBe(failed);
  });

  it("a refused focus shows the error and falls back to main", async () => {
    place.inHost = true;
    localStorage.setItem(RECENT_MAPS_KEY, JSON.stringify(["a"]));
    host.override("focus_last_map_with_id", () => Promise.reject("gone"));
    const { result } = await mount();
    await act(() => result.current.handleFocusLastMap());
    expect(toast.error).toHaveBeenCalledWith("Error focusing last map");
    expect(host.windowOperations).toEqual([{ cmd: "focus_window", args: { windowLabel: "main" } }]);
  });

  it("outside the host does nothing", async () => {
    localStorage.setItem(RECENT_MAPS_KEY, JSON.stringify(["a"]));
    const { result } = await mount();
    await act(() => result.current.handleFocusLastMap());
    expect(host.windowOperations).toEqual([]);
  });
});
