import { afterEach, describe, expect, it, vi } from "vitest";
import { contextMenuStore, generalStore, setContextMenuForItem, setItemInContext } from "../../stores/generalStore";
import { selectedContentsStore } from "../../stores/selectionStore";
import { note } from "../../test/mapFixture";
import { menuPoint, triggerMapContextMenu } from "./triggerMapContextMenu";

const event = (clientX: number, clientY: number) => ({ preventDefault: vi.fn(), clientX, clientY });
const selectNote = (id: string) => selectedContentsStore.select({ contentID: id, type: "Note", parentType: "STACK", parentID: "stack_1" }, false);

afterEach(() => {
  selectedContentsStore.unselect();
  setContextMenuForItem();
  setItemInContext(undefined);
  generalStore.mousePosition = { mouse: { x: 0, y: 0 } };
});

describe("menuPoint", () => {
  it.each([
    ["the event's point", undefined, [30, 40], [5, 6], { x: 30, y: 40 }],
    ["a custom point first", { x: 7, y: 8 }, [30, 40], [5, 6], { x: 7, y: 8 }],
    ["client x 0 takes the stored pointer's x", undefined, [0, 40], [5, 6], { x: 5, y: 40 }],
    ["a custom 0 falls through to the event", { x: 0, y: 9 }, [30, 40], [5, 6], { x: 30, y: 9 }],
    ["everything 0 opens at (0, 0)", undefined, [0, 0], [0, 0], { x: 0, y: 0 }],
  ] as const)("%s", (_name, custom, [cx, cy], [px, py], expected) => {
    generalStore.mousePosition = { mouse: { x: px, y: py } };
    expect(menuPoint(event(cx, cy), custom)).toEqual(expected);
  });
});

describe("triggerMapContextMenu", () => {
  it("on the empty canvas with two notes selected opens the selection's menu with no items", () => {
    selectNote("item_a");
    selectNote("item_b");
    const e = event(100, 120);
    triggerMapContextMenu(e);
    expect(e.preventDefault).toHaveBeenCalled();
    expect(contextMenuStore).toMatchObject({ context: "selectedItems", position: { x: 100, y: 120 }, itemPassedFromContext: { type: "item", items: [] } });
  });

  it("with nothing selected opens the add menu", () => {
    triggerMapContextMenu(event(100, 120));
    expect(contextMenuStore.context).toBe("nothingSelected");
  });

  it("on an unselected note holds that note alone", () => {
    selectNote("item_other");
    const clicked = note("item_clicked");
    triggerMapContextMenu(event(100, 120), "selectedItems", [clicked]);
    expect(contextMenuStore.context).toBe("selectedItems");
    expect(contextMenuStore.itemPassedFromContext).toEqual({ type: "item", items: [clicked] });
  });

  it("closing keeps the item in context and the next opener overwrites it", () => {
    triggerMapContextMenu(event(10, 10), "selectedItems", [note("item_a")]);
    setContextMenuForItem();
    expect(contextMenuStore.context).toBeUndefined();
    expect(contextMenuStore.itemPassedFromContext).toEqual({ type: "item", items: [note("item_a")] });
    triggerMapContextMenu(event(10, 10));
    expect(contextMenuStore.itemPassedFromContext).toEqual({ type: "item", items: [] });
  });
});
