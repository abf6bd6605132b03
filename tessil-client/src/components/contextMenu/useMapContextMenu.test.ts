import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { toast } from "sonner";
import { contextMenuStore, setContextMenuForItem, setItemInContext } from "../../stores/generalStore";
import { anchorMode } from "../../stores/modeStore";
import { selectedContentRef, type SelectedNodeAndProps } from "../../stores/selectedContentRef";
import { selectedContentsStore } from "../../stores/selectionStore";
import { note } from "../../test/mapFixture";
import { handleClipboardTextData } from "../../utils/copyCutAndPaste";
import { readClipboard } from "./readClipboard";
import { CLIPBOARD_NOT_A_LINK, CLIPBOARD_READ_ERROR, addButtonFromClipboard, handleStylesButton } from "./useMapContextMenu";

vi.mock("sonner", () => ({ toast: { error: vi.fn() } }));
vi.mock("./readClipboard", () => ({ readClipboard: vi.fn() }));
vi.mock("../../utils/copyCutAndPaste", async (original) => ({
  ...(await original<typeof import("../../utils/copyCutAndPaste")>()),
  handleClipboardTextData: vi.fn(),
}));

beforeEach(() => vi.clearAllMocks());
afterEach(() => {
  selectedContentsStore.unselect();
  selectedContentRef.Note.clear();
  setContextMenuForItem();
  setItemInContext(undefined);
  anchorMode.reset();
});

describe("addButtonFromClipboard", () => {
  const read = vi.mocked(readClipboard);

  it("makes a button from one address with blanks around it", async () => {
    read.mockResolvedValue("  https://example.com/page \n");
    expect(await addButtonFromClipboard()).toBe(true);
    expect(handleClipboardTextData).toHaveBeenCalledWith("https://example.com/page");
    expect(toast.error).not.toHaveBeenCalled();
  });

  it.each([
    ["a rejected read", () => read.mockRejectedValue("Clipboard holds no text"), CLIPBOARD_READ_ERROR],
    ["an empty text", () => read.mockResolvedValue(""), CLIPBOARD_READ_ERROR],
    ["two words", () => read.mockResolvedValue("two words"), CLIPBOARD_NOT_A_LINK],
    ["a script address", () => read.mockResolvedValue("javascript:alert(1)"), CLIPBOARD_NOT_A_LINK],
    ["a 1 MB text", () => read.mockResolvedValue("a".repeat(1 << 20) + " b"), CLIPBOARD_NOT_A_LINK],
  ])("%s: a toast and no item", async (_name, arrange, message) => {
    arrange();
    expect(await addButtonFromClipboard()).toBe(false);
    expect(toast.error).toHaveBeenCalledWith(message);
    expect(handleClipboardTextData).not.toHaveBeenCalled();
  });
});

describe("handleStylesButton", () => {
  const selectWithCapture = (id: string, captured: boolean) => {
    selectedContentsStore.select({ contentID: id, type: "Note", parentType: "STACK", parentID: "stack_1" }, false);
    if (captured) selectedContentRef.add("Note", id, { id, note: note(id) } as unknown as SelectedNodeAndProps);
  };

  it("closes the menu, puts the last selected note in context and opens the inspector", () => {
    selectWithCapture("item_a", true);
    selectWithCapture("item_b", true);
    setContextMenuForItem({ context: "selectedItems", position: { x: 5, y: 5 } });
    const stopPropagation = vi.fn();
    handleStylesButton({ stopPropagation });
    expect(stopPropagation).toHaveBeenCalled();
    expect(contextMenuStore.context).toBeUndefined();
    expect(contextMenuStore.itemPassedFromContext).toEqual({ type: "item", items: [note("item_b")] });
    expect(anchorMode).toMatchObject({ isActive: true, anchorComponent: "inspector" });
  });

  it.each([
    ["no selected note", () => {}],
    ["the note's capture missing", () => selectWithCapture("item_a", false)],
  ])("stops after closing with %s", (_name, arrange) => {
    arrange();
    handleStylesButton();
    expect(contextMenuStore.itemPassedFromContext).toBeUndefined();
    expect(anchorMode.isActive).toBe(false);
  });

  it("keeps an item already in context", () => {
    const item = { type: "item", items: [note("item_button")] };
    setItemInContext(item);
    selectWithCapture("item_a", true);
    handleStylesButton();
    expect(contextMenuStore.itemPassedFromContext).toEqual(item);
    expect(anchorMode.anchorComponent).toBe("inspector");
  });
});
