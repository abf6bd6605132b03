// @vitest-environment happy-dom
import { renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { dashboardStore } from "../../../stores/dashboardStore";
import type { FolderData } from "../../../stores/types";
import { useDeleteCards } from "./useDeleteCards";

const write = Promise.resolve({});
const mutateAsync = vi.fn(() => write);
const follow = vi.fn((promise: Promise<unknown>) => promise);
const deleteMapOrFolder = vi.fn(() => ({ follow, restore: vi.fn(), drop: vi.fn() }));
const updateDailyNotesAndTasksStore = vi.fn();
vi.mock("../../../hooks/api/folders", () => ({ useDeleteMultipleMapsAndFoldersFromBackend: () => ({ mutateAsync }) }));
vi.mock("../../../hooks/api/useClientDashboardMutation", () => ({ useClientDashboardMutation: () => ({ deleteMapOrFolder }) }));
vi.mock("../../../hooks/dashboard/useQuickAccess", () => ({ useQuickAccess: () => ({ updateDailyNotesAndTasksStore }) }));

afterEach(() => {
  vi.clearAllMocks();
  dashboardStore.breadcrumbs = [];
});

const folder = (folderType: string | null) => ({ folderId: "f", name: "F", folderType }) as FolderData;

describe("deleting cards", () => {
  it("sends the set, takes the cards out of the tree following the request, and empties both selections", () => {
    dashboardStore.selectedMapIds = ["m1", "m2"];
    dashboardStore.selectedFolderIds = ["f1"];
    const { result } = renderHook(() => useDeleteCards());
    result.current({ selectedMapIds: ["m1", "m2"], selectedFolderIds: ["f1"] });
    expect([mutateAsync.mock.calls, deleteMapOrFolder.mock.calls, follow.mock.calls[0]?.[0] === write]).toEqual([
      [[{ selectedMapIds: ["m1", "m2"], selectedFolderIds: ["f1"] }]],
      [[{ maps: ["m1", "m2"], folders: ["f1"] }]],
      true,
    ]);
    expect([dashboardStore.selectedMapIds, dashboardStore.selectedFolderIds]).toEqual([[], []]);
  });

  it("sends nothing for an empty set", () => {
    renderHook(() => useDeleteCards()).result.current({ selectedMapIds: [], selectedFolderIds: [] });
    expect([mutateAsync.mock.calls.length, deleteMapOrFolder.mock.calls.length]).toEqual([0, 0]);
  });

  it.each([
    ["the tasks folder", [folder(null), folder("currentTasks")], 1],
    ["the daily-notes folder", [folder("currentDailyNotes")], 1],
    ["an ordinary folder", [folder("currentTasks"), folder(null)], 0],
    ["no breadcrumbs (the root)", [], 0],
  ])("with %s as current folder refreshes the monthly sections %i times", (_case, breadcrumbs, runs) => {
    dashboardStore.breadcrumbs = breadcrumbs;
    renderHook(() => useDeleteCards()).result.current({ selectedMapIds: ["m1"], selectedFolderIds: [] });
    expect(updateDailyNotesAndTasksStore).toHaveBeenCalledTimes(runs);
  });
});
