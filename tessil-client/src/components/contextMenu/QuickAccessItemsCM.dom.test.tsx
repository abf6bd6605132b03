// @vitest-environment happy-dom
import { act, cleanup, fireEvent, render } from "@testing-library/react";
import { afterEach, expect, it, vi } from "vitest";
import { contextMenuStore, setContextMenuForItem, setItemInContext } from "../../stores/generalStore";
import { ContextMenuManager } from "./ContextMenuManager";

const updateItem = vi.fn();
vi.mock("../../hooks/dashboard/useUpdateQuickAccess", () => ({ useUpdateQuickAccess: () => ({ updateItem }) }));

afterEach(() => {
  cleanup();
  setContextMenuForItem();
  vi.clearAllMocks();
});

const step = (change: () => unknown) =>
  act(async () => {
    change();
  });

it.each([
  ["a map", { mapId: "m1", name: "Plan", isInQuickAccess: true }, ["map", "m1", true]],
  ["a folder", { folderId: "f1", name: "Work", isInQuickAccess: true }, ["folder", "f1", true]],
])("the quick-access row menu takes %s out of quick access and closes; it keeps its first position", async (_case, item, call) => {
  render(<ContextMenuManager />);
  await step(() => {
    setContextMenuForItem({ position: { x: 30, y: 40 }, context: "quickAccess" });
    setItemInContext(item);
  });
  const root = document.querySelector<HTMLElement>('[data-context-menu="quickAccess"]')!;
  await step(() => setContextMenuForItem({ position: { x: 300, y: 400 } }));
  const rows = [...root.querySelectorAll('[role="menuitem"]')];
  expect([root.style.left, root.style.top, rows.map((row) => row.textContent), root.textContent]).toEqual(["30px", "40px", ["remove from QuickAccess"], "remove from QuickAccess"]);
  await step(() => fireEvent.click(rows[0]!));
  expect([updateItem.mock.calls, contextMenuStore.context]).toEqual([[call], undefined]);
});
