// @vitest-environment happy-dom
import { act, cleanup, fireEvent, render } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { contextMenuStore } from "../../../stores/generalStore";
import { mapShotSequenceStore, setActiveSequence } from "../../../stores/mapshots/mapShotSequenceStore";
import { mapShotStore } from "../../../stores/mapshots/mapShotStore";
import type { MapShotSequence } from "../../../stores/mapshots/types";
import { SequencePicker, type SequencePickerProps } from "./SequencePicker";

const list = { data: [] as MapShotSequence[] | null, isLoading: false };
vi.mock("../../../stores/mapshots/sequenceRequests", () => ({ useGetAllMapShotsSequence: () => list }));
vi.mock("../../../stores/mapshots/useMapShotSequenceItem", async (original) => ({
  ...(await original<object>()),
  useMapShotSequenceItem: (sequence: MapShotSequence) => ({
    localTitle: sequence.name,
    isItemInRenamingMode: () => false,
    handleTitleChange: () => {},
    handleKeyDown: () => {},
    resetRenamingMode: () => {},
    setIsEditing: () => {},
    isEditing: false,
    titleInputRef: { current: null },
  }),
}));

const sequence = (n: number): MapShotSequence => ({ id: `seq-${n}`, name: `Tour ${n}`, mapshots: [] });
const calls: string[] = [];
const fns = {
  closeContextMenu: () => void calls.push("close"),
  createSequenceFn: (title: string) => void calls.push(`create ${title}`),
  addMapShotToSequenceFn: (id: string) => void calls.push(`add ${id}`),
};

beforeEach(() => {
  calls.length = 0;
  list.data = [sequence(1), sequence(2), sequence(3)];
  list.isLoading = false;
  mapShotSequenceStore.actionBar.activeSequence = null;
  mapShotSequenceStore.actionBar.sequencePicker = true;
  mapShotStore.mapshotModal = false;
  contextMenuStore.context = undefined;
});
afterEach(cleanup);

const open = (props: SequencePickerProps) => render(<SequencePicker {...fns} {...props} />);
/** The picker's visible text, one line per block, and the highlighted element. */
const highlighted = (root: HTMLElement) => {
  if (root.querySelector("[data-focused]")) return "title";
  return root.querySelector("[class*=isFocused]")?.id ?? "none";
};

describe("the picker's keys in the title field", () => {
  it.each<[string, string[], string, string[]]>([
    ["ArrowDown moves to the first row", ["ArrowDown"], "sequence-list-item-1", []],
    ["ArrowDown stops at the last row", ["ArrowDown", "ArrowDown", "ArrowDown", "ArrowDown", "ArrowDown"], "sequence-list-item-3", []],
    ["ArrowUp stops at the title field", ["ArrowDown", "ArrowUp", "ArrowUp"], "title", []],
    ["Tab stays in the field", ["Tab"], "title", []],
    ["Enter at the title field creates", ["Enter"], "title", ["close", "create Plan"]],
    ["Enter at the second row adds to it", ["ArrowDown", "ArrowDown", "Enter"], "sequence-list-item-2", ["close", "add seq-2"]],
  ])("%s", (_case, keys, expected, sent) => {
    const { container } = open({ isFromMapshotModalHeader: true });
    const field = container.querySelector("input")!;
    expect([document.activeElement, highlighted(container)]).toEqual([field, "title"]);
    fireEvent.change(field, { target: { value: "Plan" } });
    for (const key of keys) expect(fireEvent.keyDown(field, { key })).toBe(false); // default prevented
    expect([document.activeElement, highlighted(container), calls]).toEqual([field, expected, sent]);
  });

  it("an empty list leaves ArrowDown at the title field; an empty title creates nothing", () => {
    list.data = [];
    const { container } = open({ isFromContextMenu: true });
    const field = container.querySelector("input")!;
    fireEvent.keyDown(field, { key: "ArrowDown" });
    fireEvent.keyDown(field, { key: "Enter" });
    fireEvent.click(container.querySelector("[data-node=addButton]")!);
    expect([highlighted(container), calls]).toEqual(["title", []]);
    expect(fireEvent.keyDown(field, { key: "a" })).toBe(true);
  });
});

describe("what the picker shows", () => {
  /** The picker's texts in order, one per text node. */
  const lines = (root: HTMLElement) => {
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    const texts: string[] = [];
    while (walker.nextNode()) if (walker.currentNode.textContent?.trim()) texts.push(walker.currentNode.textContent.trim());
    return texts;
  };
  it.each<[string, SequencePickerProps, boolean, MapShotSequence[] | null, string[]]>([
    ["the action bar's, no active sequence, none at all", { isFromActionBar: true }, false, [], ["Please select/create a Sequence", "Please open the mapshot overview modal to create a mapshot sequence.", "mod + alt + shift + M"]],
    ["the action bar's, a list that failed to load", { isFromActionBar: true }, false, null, ["Please select/create a Sequence", "Please open the mapshot overview modal to create a mapshot sequence.", "mod + alt + shift + M"]],
    ["the action bar's, no active sequence, two sequences", { isFromActionBar: true }, false, [sequence(1), sequence(2)], ["Please select/create a Sequence", "Mapshot Sequences", "that include this Map:", "Tour 1", "Tour 2"]],
    ["the action bar's with an active sequence", { isFromActionBar: true }, true, [sequence(1), sequence(2)], ["Currently Active Sequence:", "Tour 1", "Mapshot Sequences", "that include this Map:", "Tour 1", "Tour 2"]],
    ["the dialog's with an active sequence", { isFromMapshotModalHeader: true }, true, [sequence(2)], ["Tour 1", "Tour 2"]],
    ["the card menu's", { isFromContextMenu: true }, true, [sequence(2)], ["Select or create the Sequence", "Tour 2"]],
  ])("%s", (_case, props, withActive, sequences, expected) => {
    list.data = sequences;
    if (withActive) setActiveSequence(sequence(1));
    const { container } = open(props);
    expect(lines(container)).toEqual(expected);
  });

  it("shows a spinning ring while the list loads", () => {
    list.isLoading = true;
    const { container } = open({ isFromActionBar: true });
    expect(container.querySelector("[role=progressbar]")).not.toBeNull();
    expect(container.querySelector("[id^=sequence-list-item]")).toBeNull();
  });

  it("the empty state's key label opens the mapshot dialog", () => {
    list.data = [];
    const { getByText } = open({ isFromActionBar: true });
    fireEvent.click(getByText("mod + alt + shift + M"));
    expect([mapShotStore.mapshotModal, mapShotStore.activeVariant]).toEqual([true, "mapshotsTakenOnThisMap"]);
  });
});

describe("the picker's mouse", () => {
  it("in the action bar, a row becomes the active sequence and the picker closes; the active row resets it and the picker stays", async () => {
    const behind = vi.fn();
    const { container } = render(
      <div onClick={behind}>
        <SequencePicker isFromActionBar />
      </div>,
    );
    fireEvent.click(container.querySelector("#sequence-list-item-2")!);
    expect(mapShotSequenceStore.actionBar).toMatchObject({ sequencePicker: false, activeSequence: { active: true, item: { id: "seq-2" }, currentStep: null } });
    mapShotSequenceStore.actionBar.sequencePicker = true;
    await act(async () => {}); // the store's change reaches the view
    fireEvent.click(container.querySelector("[class*=isActiveSequence]")!);
    expect(mapShotSequenceStore.actionBar).toMatchObject({ sequencePicker: true, activeSequence: null });
    expect(behind).not.toHaveBeenCalled();
  });

  it("elsewhere, a row adds to its sequence after closing the menu; the add button creates from the title", () => {
    const { container } = open({ isFromContextMenu: true });
    fireEvent.click(container.querySelector("#sequence-list-item-3")!);
    fireEvent.change(container.querySelector("input")!, { target: { value: "New" } });
    fireEvent.click(container.querySelector("[data-node=addButton]")!);
    expect(calls).toEqual(["close", "add seq-3", "close", "create New"]);
  });

  it("a right click opens the row menu 100 pixels below the pointer, on the row's sequence", () => {
    const { container } = open({ isFromActionBar: true });
    const shown = fireEvent.contextMenu(container.querySelector("#sequence-list-item-1")!, { clientX: 40, clientY: 50 });
    expect(shown).toBe(false);
    expect([contextMenuStore.context, contextMenuStore.position, (contextMenuStore.itemPassedFromContext as unknown as MapShotSequence).id]).toEqual(["sequenceItem", { x: 40, y: 150 }, "seq-1"]);
  });
});
