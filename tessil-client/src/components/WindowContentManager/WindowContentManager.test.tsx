// @vitest-environment happy-dom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, render } from "@testing-library/react";
import { createBrowserRouter, Outlet, RouterProvider } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { FOLDER_TREE_KEY } from "../../api/queryKeys";
import type { FolderTree, MapData } from "../../stores/types";
import { RECENT_MAPS_KEY } from "../../utils/windows/recentMaps";

const { saveOpenMap } = vi.hoisted(() => ({ saveOpenMap: vi.fn() }));
vi.mock("../../hooks/api/useMapBeacon", () => ({ saveOpenMapBeforeLeaving: saveOpenMap }));
const { WindowContentManager } = await import("./WindowContentManager");

const map = (mapId: string, createdAt: string) => ({ mapId, name: mapId, createdAt }) as MapData;
const TREE: FolderTree = {
  root: {
    maps: [map("loose", "2027-03-01T00:00:00Z")],
    folders: [
      { folderId: "ordinary", name: "Daily Notes", folderType: null, maps: [map("ordinary-map", "2027-03-02T00:00:00Z")] },
      {
        folderId: "daily",
        name: "Daily Notes",
        folderType: "currentDailyNotes",
        // Months ago, and not listed first: the newest still wins.
        maps: [map("older", "2026-11-01T00:00:00Z"), map("newest", "2026-12-01T00:00:00Z"), map("undated", "soon")],
      },
      { folderId: "tasks", name: "Tasks", folderType: "currentTasks", maps: [] },
    ],
  },
};

let queryClient: QueryClient;
let historyLength: number;

function start(path: string, tree?: FolderTree) {
  window.history.replaceState(null, "", path);
  historyLength = window.history.length;
  queryClient = new QueryClient();
  if (tree) queryClient.setQueryData([...FOLDER_TREE_KEY], tree);
  const router = createBrowserRouter([
    {
      path: "/",
      element: (
        <>
          <WindowContentManager />
          <Outlet />
        </>
      ),
      children: [
        { path: "dashboard", element: <p>dashboard</p> },
        { path: "map/:mapId", element: <p>map</p> },
        { path: "*", element: <p>elsewhere</p> },
      ],
    },
  ]);
  return render(
    <QueryClientProvider client={queryClient}>
      <RouterProvider router={router} />
    </QueryClientProvider>,
  );
}

const settle = () => act(async () => {});
const raise = (name: string, detail?: unknown) => act(async () => void window.dispatchEvent(new CustomEvent(name, { detail })));
const where = () => window.location.pathname;

beforeEach(() => {
  localStorage.clear();
  saveOpenMap.mockClear();
  vi.spyOn(console, "log").mockImplementation(() => {});
  delete window.__window_type;
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("routing on the window type", () => {
  it.each<[string, string, string | null, string]>([
    ["daily notes: the newest map of the typed folder, whatever its month", "daily-notes", null, "/map/newest"],
    ["tasks: a typed folder without maps", "tasks", null, "/dashboard"],
    ["last map: the newest recent map", "last-map", JSON.stringify(["a", "b"]), "/map/b"],
    ["last map: no list", "last-map", null, "/dashboard"],
    ["last map: an empty list", "last-map", "[]", "/dashboard"],
    ["last map: not JSON", "last-map", "{oops", "/dashboard"],
    ["last map: a JSON object", "last-map", JSON.stringify({ id: "a" }), "/dashboard"],
    ["last map: numbers", "last-map", JSON.stringify([1, 2]), "/dashboard"],
    ["overview: nothing", "overview", null, "/start"],
    ["an unknown type: nothing", "popup", null, "/start"],
  ])("%s", async (_case, type, recent, expected) => {
    if (recent !== null) localStorage.setItem(RECENT_MAPS_KEY, recent);
    start("/start", TREE);
    await settle();
    await raise("window-type-set", type);
    expect(where()).toBe(expected);
    expect(window.history.length).toBe(historyLength);
  });

  it("a tree without the typed folder goes to the dashboard", async () => {
    start("/start", { root: { maps: [], folders: [] } });
    await settle();
    await raise("window-type-set", "daily-notes");
    expect(where()).toBe("/dashboard");
  });

  it("an empty cache is read again once, 500 ms later", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    start("/start");
    await settle();
    await raise("window-type-set", "daily-notes");
    await act(() => vi.advanceTimersByTimeAsync(499));
    expect(where()).toBe("/start");
    queryClient.setQueryData([...FOLDER_TREE_KEY], TREE);
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(where()).toBe("/map/newest");
  });

  it("a cache still empty after the retry goes to the dashboard", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    start("/start");
    await settle();
    await raise("window-type-set", "tasks");
    await act(() => vi.advanceTimersByTimeAsync(500));
    expect(where()).toBe("/dashboard");
    expect(window.history.length).toBe(historyLength);
  });
});

describe("page hooks", () => {
  it("installs navigateToMap and navigationReady while mounted", async () => {
    const { unmount } = start("/start", TREE);
    await settle();
    expect(window.navigationReady).toBe(true);
    act(() => window.navigateToMap!("m7"));
    expect(where()).toBe("/map/m7");
    unmount();
    expect(window.navigationReady).toBeUndefined();
    expect(window.navigateToMap).toBeUndefined();
  });

  it("routes a window type found at mount like the event", async () => {
    window.__window_type = "last-map";
    localStorage.setItem(RECENT_MAPS_KEY, JSON.stringify(["x", "y"]));
    start("/start?mapId=ignored", TREE);
    await settle();
    expect(where()).toBe("/map/y");
  });

  it("without a window type, a mapId query value opens that map", async () => {
    start("/start?mapId=q1", TREE);
    await settle();
    expect(where()).toBe("/map/q1");
    expect(window.history.length).toBe(historyLength);
  });
});

describe("a reused window told of another map", () => {
  it("saves the open map, then shows the other one", async () => {
    start("/map/a", TREE);
    await settle();
    await raise("window-content-update", { type: "general-map", id: "b" });
    expect(saveOpenMap).toHaveBeenCalledTimes(1);
    expect(where()).toBe("/map/b");
    expect(window.history.length).toBe(historyLength);
  });

  it.each<[string, unknown]>([
    ["the same map", { type: "general-map", id: "a" }],
    ["no id", { type: "daily-notes-map" }],
    ["an id that is not text", { type: "general-map", id: 42 }],
    ["an empty id", { type: "general-map", id: "" }],
    ["no detail", undefined],
  ])("%s changes nothing", async (_case, detail) => {
    start("/map/a", TREE);
    await settle();
    await raise("window-content-update", detail);
    expect(saveOpenMap).not.toHaveBeenCalled();
    expect(where()).toBe("/map/a");
  });

  it("uses an id with markup only as data", async () => {
    start("/map/a", TREE);
    await settle();
    const id = '<img src=x onerror="window.hacked=1">';
    await raise("window-content-update", { type: "general-map", id });
    expect(where()).toBe(`/map/${encodeURIComponent(id)}`);
    expect(document.querySelector("img")).toBeNull();
  });
});
