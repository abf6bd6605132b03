// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from "vitest";
import { settle, startPage } from "../../test/freshStores";
import { note, stack } from "../../test/mapFixture";
import type { HotkeysProps } from "../../stores/hotKeysStore";

const seams = vi.hoisted(() => ({
  stackItems: vi.fn(),
  moveItemInStackUp: vi.fn(),
  moveItemInStackDown: vi.fn(),
  selectOrDeselectItemsInStackUp: vi.fn(),
  selectOrDeselectItemsInStackDown: vi.fn(),
  handleStylesButton: vi.fn(),
  toastError: vi.fn(),
}));

vi.mock("../../utils/hooks/useStackItems", () => ({ useStackItems: () => ({ stackItems: seams.stackItems }) }));
vi.mock("../../utils/mapStoreFN/mapStoreFN_stacks", async (original) => ({
  ...(await original<object>()),
  moveItemInStackUp: seams.moveItemInStackUp,
  moveItemInStackDown: seams.moveItemInStackDown,
  selectOrDeselectItemsInStackUp: seams.selectOrDeselectItemsInStackUp,
  selectOrDeselectItemsInStackDown: seams.selectOrDeselectItemsInStackDown,
}));
vi.mock("../../components/contextMenu/useMapContextMenu", () => ({ handleStylesButton: seams.handleStylesButton }));
vi.mock("sonner", () => ({ toast: Object.assign(vi.fn(), { error: seams.toastError, info: vi.fn(), success: vi.fn(), loading: vi.fn() }) }));

async function load() {
  const stores = await startPage();
  const tables = await import("./mapHotkeys");
  const selection = await import("../../stores/selectionStore");
  const { actionManager } = await import("../CMS/actionManager");
  const { handleStyleAction } = await import("../CMS/styleActions");
  const { mapShotSequenceStore } = await import("../MapTools/mapShot");
  const { contextMenuStore } = await import("../../stores/generalStore");
  const { addStyleShortcutMode } = await import("../../stores/modeStore");
  const styles = await import("../../utils/mapStoreFN/mapStoreFN_styles");
  stores.updateCmcsAndCmssWithLoadedMapData("m", {
    mapId: "m",
    name: "m",
    stacks: [
      stack("stack_1", [
        { ...note("n1"), style: { faded: true, formattingOfTheEntireNote: { isBold: true }, fontSize: 20 } },
        { ...note("n2"), role: "headline", style: { fontSize: 28, indentation: "_0" } },
      ]),
      { ...stack("stack_title", [note("item_t:AREA-titleNote")]), isTitleNote: true },
    ],
  });
  stores.generalStore.mapID = "m";
  await settle();
  const mapTable = tables.mapHotkeysTable("m", seams.stackItems);
  const itemTable = tables.itemKeysTable(styles.itemStyleOperations("m", () => {}));
  return { ...stores, ...selection, ...tables, actionManager, handleStyleAction, mapShotSequenceStore, contextMenuStore, addStyleShortcutMode, mapTable, itemTable };
}

let page: Awaited<ReturnType<typeof load>>;
beforeEach(async () => {
  for (const spy of Object.values(seams)) spy.mockClear();
  page = await load();
});

const rows = (table: HotkeysProps) =>
  Object.entries(table).map(([name, { shortcut, alternativeShortcut, isCustomizable, shouldPreventDefault }]) => [name, shortcut, alternativeShortcut, isCustomizable, shouldPreventDefault]);
const select = (id: string, parentID = "stack_1") => page.selectedContentsStore.select({ contentID: id, type: "Note", parentType: "STACK", parentID }, false);
const items = (stackId = "stack_1") => page.ensureMapContent("m")!.value.stacks.find((s) => s.stackId === stackId)!.items;
const steps = () => page.actionManager.getManager().getHistory("m")?.steps.length ?? 0;
const key = (init: KeyboardEventInit = {}) => new KeyboardEvent("keydown", { cancelable: true, ...init });

describe("the map and style tables", () => {
  it("the map table: 22 actions with their keys and flags", () => {
    expect(rows(page.mapTable)).toEqual([
      ["Cut", "mod+KeyX", null, false, true],
      ["Undo", "mod+KeyZ", null, false, true],
      ["Redo", "mod+shift+KeyZ", null, false, true],
      ["Create Mapshot", "mod+shift+KeyM", null, true, true],
      ["Highlight Map", "mod+KeyA", null, true, true],
      ["Stack Selected Note Items", "mod+alt+KeyS", null, false, true],
      ["Create New Note Below", "mod+enter", null, false, true],
      ["Create New Note Below without previous style", "shift+enter", null, false, true],
      ["Create New Note Above", "mod+shift+enter", null, false, true],
      ["Wrap Text", "mod+alt+shift+KeyR", null, true, true],
      ["mutiple Note Split", "shift+KeyX", null, false, false],
      ["Move item up in a stack", "mod+arrowUp", null, false, true],
      ["Move item down in a stack", "mod+arrowDown", null, false, true],
      ["Select item down in a stack", "shift+arrowDown", null, false, true],
      ["Select item up in a stack", "shift+arrowUp", null, false, true],
      ["Theme Shortcut Modal", "mod+shift+KeyS", null, true, true],
      ["Mapshots Overview Modal", "mod+alt+shift+KeyM", null, true, true],
      ["Open Templates and Snippets Modal", "mod+shift+KeyT", null, true, true],
      ["Open ActionBar Sequence Picker", "mod+alt+shift+KeyS", null, true, true],
      ["Toggle Sequence Switch", "alt+shift+KeyS", null, true, true],
      ["Open Inspector", "mod+shift+KeyI", null, true, true],
      ["Open Add Style Shortcut", "mod+alt+shift+KeyK", null, true, true],
    ]);
  });

  it("the style table: 17 actions with their keys, alternatives and flags", () => {
    expect(rows(page.itemTable)).toEqual([
      ["Apply Fade", "mod+shift+d", null, true, true],
      ["Border Color Selection", "mod+alt+b", null, true, true],
      ["Text Color Selection", "mod+alt+t", null, true, false],
      ["Fill Color Selection", "mod+alt+f", null, true, false],
      ["Border Thickness Selection", "mod+alt+o", null, true, true],
      ["Text Alignment Right", "alt+arrowRight", null, true, true],
      ["Text Alignment Left", "alt+ArrowLeft", null, true, true],
      ["Text Bold", "mod+b", null, false, true],
      ["Text Underline", "mod+u", null, false, true],
      ["Text Italic", "mod+i", null, false, true],
      ["Glowy Border", "mod+g", null, true, true],
      ["Forward Indentation", "tab", "mod+ArrowRight", false, true],
      ["Backward Indentation", "shift+tab", "mod+ArrowLeft", false, true],
      ["Font Size Increase", "mod+alt+period", "mod+alt+equal", true, true],
      ["Font Size Decrease", "mod+alt+minus", "mod+alt+comma", true, true],
      ["Task", "mod+alt+a", null, true, true],
      ["Headline", "mod+alt+h", null, true, true],
    ]);
  });

  it("Fill Color suppresses the key's default itself, Text Color keeps it, Apply Fade stops the event", () => {
    select("n1");
    const fill = key();
    page.itemTable["Fill Color Selection"]!.action(fill);
    const text = key();
    page.itemTable["Text Color Selection"]!.action(text);
    expect([fill.defaultPrevented, text.defaultPrevented]).toEqual([true, false]);
    const fade = key();
    const stop = vi.spyOn(fade, "stopPropagation");
    page.itemTable["Apply Fade"]!.action(fade);
    expect(stop).toHaveBeenCalled();
  });
});

describe("map actions", () => {
  it.each(["Undo", "Redo"] as const)("%s steps once and leaves nothing selected", (action) => {
    select("n1");
    select("n2");
    page.handleStyleAction({ style: { fillColor: "#f00" } });
    page.handleStyleAction({ style: { fillColor: "#0f0" } });
    if (action === "Redo") {
      page.actionManager.undo();
      page.actionManager.undo();
      select("n1");
    }
    const event = key();
    page.mapTable[action]!.action(event);
    expect(items()[0]!.style?.fillColor).toBe(action === "Undo" ? "#f00" : "#f00");
    expect(event.defaultPrevented).toBe(action === "Undo");
    expect(page.selectedContentsStore.getLength("m")).toBe(0);
  });

  it.each([
    ["Shift+Enter: an unstyled note below", "Create New Note Below without previous style", { shiftKey: true }, 1, {}],
    ["Ctrl+Enter: below, same style, not faded", "Create New Note Below", { ctrlKey: true }, 1, { faded: false, formattingOfTheEntireNote: { isBold: true }, fontSize: 20 }],
    ["Ctrl+Shift+Enter: above", "Create New Note Above", { ctrlKey: true, shiftKey: true }, 0, { faded: false, formattingOfTheEntireNote: { isBold: true }, fontSize: 20 }],
  ])("%s, selected alone, marked new, with no history step", (_, action, modifiers, at, style) => {
    select("n1");
    page.mapTable[action]!.action(key(modifiers));
    const created = items()[at]!;
    expect(items()).toHaveLength(3);
    expect({ ...created.style, customWidth: undefined }).toEqual({ ...style, customWidth: undefined });
    expect(created.newNote).toBe(true);
    expect(page.selectedContentsStore.getAllSelected("Note").querriedContentIDs).toEqual([created.itemId]);
    expect(steps()).toBe(0);
  });

  it("from a headline note the new note takes only the indentation _2; a title-note stack takes none", () => {
    select("n2");
    page.mapTable["Create New Note Below"]!.action(key({ ctrlKey: true }));
    expect(items()[2]!.style).toMatchObject({ indentation: "_2" });
    expect(items()[2]!.style?.fontSize).toBeUndefined();
    page.selectedContentsStore.reset("m");
    select("item_t:AREA-titleNote", "stack_title");
    page.mapTable["Create New Note Below"]!.action(key({ ctrlKey: true }));
    expect(items("stack_title")).toHaveLength(1);
  });

  it("Toggle Sequence Switch flips the active sequence on and off, keeping its step, and does nothing without one", () => {
    page.mapTable["Toggle Sequence Switch"]!.action(key());
    expect(page.mapShotSequenceStore.actionBar.activeSequence).toBeNull();
    const step = { mapshot_id: {} as never, position: 1 };
    page.mapShotSequenceStore.actionBar.activeSequence = { active: true, item: { id: "seq", name: "S", mapshots: [] }, currentStep: step };
    page.mapTable["Toggle Sequence Switch"]!.action(key());
    expect(page.mapShotSequenceStore.actionBar.activeSequence).toMatchObject({ active: false, currentStep: { position: 1 } });
    page.mapTable["Toggle Sequence Switch"]!.action(key());
    expect(page.mapShotSequenceStore.actionBar.activeSequence!.active).toBe(true);
  });

  it("Open Inspector clears the item in context, then runs the styles button; Open Add Style Shortcut with two selected toasts", () => {
    page.contextMenuStore.itemPassedFromContext = { type: "item", items: [] };
    seams.handleStylesButton.mockImplementation(() => expect(page.contextMenuStore.itemPassedFromContext).toBeUndefined());
    page.mapTable["Open Inspector"]!.action(key());
    expect(seams.handleStylesButton).toHaveBeenCalledOnce();

    select("n1");
    select("n2");
    page.mapTable["Open Add Style Shortcut"]!.action(key());
    expect(seams.toastError).toHaveBeenCalledWith("You can't add styles for multiple items");
    expect(page.addStyleShortcutMode.isActive).toBe(false);
  });

  it("the stack operations get the selection and the open map's stacks", () => {
    select("n1");
    page.mapTable["Stack Selected Note Items"]!.action(key());
    page.mapTable["Move item up in a stack"]!.action(key());
    page.mapTable["Select item down in a stack"]!.action(key());
    expect(seams.stackItems).toHaveBeenCalledOnce();
    const stacks = page.ensureMapContent("m")!.value.stacks;
    expect(seams.moveItemInStackUp).toHaveBeenCalledWith(["n1"], stacks);
    expect(seams.selectOrDeselectItemsInStackDown).toHaveBeenCalledWith(["n1"], stacks, "m");
  });
});
