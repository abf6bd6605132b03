// @vitest-environment happy-dom
import { act, cleanup, fireEvent, render } from "@testing-library/react";
import { MemoryRouter, Route, Routes } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { contextMenuStore, setContextMenuForItem, setItemInContext } from "../../stores/generalStore";
import { mapShotSequenceStore } from "../../stores/mapshots/mapShotSequenceStore";
import { mapShotStore } from "../../stores/mapshots/mapShotStore";
import type { IMapshot } from "../../stores/mapshots/types";
import { ContextMenuManager } from "./ContextMenuManager";
import { isInActiveSequence } from "./mapshot/membership";
import { registerSequenceMenuSeams, sequenceMenuSeams, type MenuSequencePickerProps, type SequenceRecord } from "./mapshot/sequenceSeams";

const deleteMapShot = vi.fn();
vi.mock("../../stores/mapshots/requests", () => ({ useDeleteMapShot: () => ({ mutate: deleteMapShot }) }));

const operations = {
  createSequence: vi.fn(),
  addMapShotsToSequence: vi.fn(),
  removeMapShotFromSequence: vi.fn(),
  deleteSequence: vi.fn(),
};
let picker: MenuSequencePickerProps | undefined;
const setSequenceToRename = vi.fn();
const realSeams = { ...sequenceMenuSeams };

const shot = (id: string, name = `Shot ${id}`) => ({ id, name, is_public: false, map_id: "m", map_name: "M", positions: {}, s3_url: "", zoomLevel: 1 }) as unknown as IMapshot;
const sequence = (id: string, shots: string[]): SequenceRecord => ({ id, name: `Sequence ${id}`, mapshots: shots.map((shotId) => ({ mapshot_id: { id: shotId } })) });
const activate = (record: SequenceRecord | null) => {
  (mapShotSequenceStore.actionBar as { activeSequence: unknown }).activeSequence = record && { active: true, item: record, currentStep: null };
};

beforeEach(() => {
  registerSequenceMenuSeams({
    useMapShotSequence: () => operations,
    SequencePicker: (props) => {
      picker = props;
      return <div data-testid="picker" />;
    },
    setSequenceToRename,
  });
  render(
    <MemoryRouter initialEntries={["/map/open-map"]}>
      <Routes>
        <Route path="*" element={<ContextMenuManager />} />
      </Routes>
    </MemoryRouter>,
  );
});
afterEach(async () => {
  cleanup();
  setContextMenuForItem();
  registerSequenceMenuSeams(realSeams);
  activate(null);
  mapShotStore.mapshotModal = false;
  mapShotStore.mapshotItems = {};
  picker = undefined;
  vi.clearAllMocks();
});

/** Store changes reach the views a microtask later. */
const step = (change: () => unknown) =>
  act(async () => {
    change();
  });
const open = (context: "mapshotItem" | "sequenceItem", item: object, position = { x: 100, y: 120 }) =>
  step(() => {
    setContextMenuForItem({ position, context });
    setItemInContext(item as Record<string, unknown>);
  });
const rows = () => [...document.querySelectorAll("#context-menu button")].map((row) => row.textContent);
const press = (text: string) => step(() => fireEvent.click([...document.querySelectorAll("#context-menu button")].find((row) => row.textContent === text)!));
const menuRoot = () => document.querySelector<HTMLElement>("[data-context-menu]");

describe("membership of the active sequence", () => {
  it.each([
    ["no active sequence", null, false],
    ["a step of the active sequence", sequence("s1", ["a", "b"]), true],
    ["only in another sequence", sequence("s2", ["b"]), false],
    ["an active sequence without steps", { id: "s3", name: "x" }, false],
  ])("%s", (_case, active, inSequence) => {
    expect(isInActiveSequence(active, "a")).toBe(inSequence);
  });
});

describe("the mapshot menu", () => {
  it("shows the title and the entries of the active sequence's membership", async () => {
    await open("mapshotItem", shot("a", "Overview"));
    expect([document.querySelector("[data-context-menu]")!.textContent?.startsWith("Overview"), rows()]).toEqual([true, ["Add to Sequence", "Rename", "Delete"]]);
    await step(() => activate(sequence("s1", ["a"])));
    expect(rows()).toEqual(["Remove from Sequence", "Rename", "Delete"]);
  });

  it("removes from the active sequence after closing", async () => {
    await step(() => activate(sequence("s1", ["a"])));
    await open("mapshotItem", shot("a"));
    await press("Remove from Sequence");
    expect([operations.removeMapShotFromSequence.mock.calls, contextMenuStore.context]).toEqual([[["s1", "a"]], undefined]);
  });

  it("renames and deletes without asking, with the route's map", async () => {
    const item = shot("a");
    await open("mapshotItem", item);
    await press("Rename");
    expect([mapShotStore.mapshotItems.itemToRename?.id, contextMenuStore.context]).toEqual(["a", undefined]);
    await open("mapshotItem", item);
    await press("Delete");
    expect([deleteMapShot.mock.calls, contextMenuStore.context]).toEqual([[[{ id: "a", mapId: "open-map" }]], undefined]);
  });

  it("turns into the sequence picker in place, whose operations send this mapshot", async () => {
    await step(() => (mapShotStore.mapshotModal = true));
    await open("mapshotItem", shot("a"), { x: 300, y: 220 });
    const before = [menuRoot()!.style.left, menuRoot()!.style.top];
    await press("Add to Sequence");
    expect([contextMenuStore.context, contextMenuStore.mode, [menuRoot()!.style.left, menuRoot()!.style.top], rows()]).toEqual([
      "customComponent",
      "updatingEmojiAndIcon",
      before,
      [],
    ]);
    picker!.createSequenceFn("Tour");
    picker!.addMapShotToSequenceFn("s9");
    expect([picker!.isFromContextMenu, operations.createSequence.mock.calls, operations.addMapShotsToSequence.mock.calls]).toEqual([
      true,
      [[[{ mapshot_id: "a" }], "Tour"]],
      [[["a"], "s9"]],
    ]);
    await step(() => picker!.closeContextMenu());
    expect(contextMenuStore.context).toBeUndefined();
  });

  it("closes the picker on a press outside without a change", async () => {
    await step(() => (mapShotStore.mapshotModal = true));
    await open("mapshotItem", shot("a"));
    await press("Add to Sequence");
    await step(() => fireEvent.mouseDown(document.body));
    expect([contextMenuStore.context, operations.createSequence.mock.calls, operations.addMapShotsToSequence.mock.calls]).toEqual([undefined, [], []]);
  });
});

describe("the sequence menu", () => {
  it("is built where the row's opener put it and stays there", async () => {
    await open("sequenceItem", sequence("s1", []), { x: 200, y: 400 });
    const root = document.getElementById("sequence-item-cm")!;
    expect([root.style.top, rows()]).toEqual(["400px", ["Rename", "Delete"]]);
    await step(() => setContextMenuForItem({ position: { x: 10, y: 10 } }));
    expect(root.style.top).toBe("400px");
  });

  it.each([
    ["Rename", () => [setSequenceToRename.mock.calls.map(([record]) => (record as SequenceRecord).id), operations.deleteSequence.mock.calls]] as const,
    ["Delete", () => [setSequenceToRename.mock.calls, operations.deleteSequence.mock.calls]] as const,
  ])("%s acts on the sequence, keeps the click to itself and closes", async (entry, calls) => {
    const outer = vi.fn();
    document.addEventListener("click", outer);
    await open("sequenceItem", sequence("s1", []));
    await press(entry);
    document.removeEventListener("click", outer);
    expect([calls(), outer.mock.calls.length, contextMenuStore.context]).toEqual([entry === "Rename" ? [["s1"], []] : [[], [["s1"]]], 0, undefined]);
  });

  it("shows nothing without an item and clears the state", async () => {
    await step(() => setItemInContext(undefined));
    await step(() => setContextMenuForItem({ position: { x: 5, y: 5 }, context: "sequenceItem" }));
    expect([menuRoot(), contextMenuStore.context]).toEqual([null, undefined]);
  });
});

describe("the stand-in rename slot", () => {
  it("puts the sequence into the store's rename slot", async () => {
    realSeams.setSequenceToRename(sequence("s4", []));
    expect((mapShotSequenceStore as { sequenceItem?: { itemToRename?: SequenceRecord } }).sequenceItem?.itemToRename?.id).toBe("s4");
  });
});
