// @vitest-environment happy-dom
import { beforeEach, describe, expect, it } from "vitest";
import { startPage } from "../test/freshStores";

let page: Awaited<ReturnType<typeof load>>;
async function load() {
  const stores = await startPage();
  return {
    ...stores,
    ...(await import("./modeStore")),
    ...(await import("./gestureStore")),
    ...(await import("./hotKeyStateStore")),
  };
}
const cursor = () => page.currentMode.style.cursor;
const COMMAND_CURSOR = "url(/images/command_icon.svg), auto";
const keys = (over: Partial<Record<"shiftKey" | "altKey" | "metaKey" | "ctrlKey", boolean>> = {}) => ({
  shiftKey: false,
  altKey: false,
  metaKey: false,
  ctrlKey: false,
  ...over,
});

beforeEach(async () => {
  page = await load();
  page.generalStore.mapID = "m";
});

describe("modes and the current mode", () => {
  it("starts in the default mode with the normal cursor and every other mode off", () => {
    expect([page.defaultMode.isActive, page.currentMode.activeMode.name, cursor()]).toEqual([true, "DEFAULT", "auto"]);
    expect([page.insertMode, page.anchorMode, page.creatingAreaMode].map((m) => m.isActive)).toEqual([false, false, false]);
    expect(page.anchorMode.anchorComponent).toBe("CLOSE");
  });

  it.each<[string, () => void, string, string]>([
    ["insert", () => page.insertMode.activate(), "INSERT", COMMAND_CURSOR],
    ["duplicate", () => page.duplicateMode.acivate(), "DUPLICATE", "crosshair"],
    ["mapshot", () => page.mapShotMode.activate(), "MAPSHOT", "crosshair"],
    ["anchor (not a cursor mode)", () => page.anchorMode.activate("inspector"), "DEFAULT", "auto"],
    ["area creation (not a cursor mode)", () => page.creatingAreaMode.activate(), "DEFAULT", "auto"],
  ])("activating %s", (_, activate, current, expectedCursor) => {
    activate();
    expect([page.currentMode.activeMode.name, cursor()]).toEqual([current, expectedCursor]);
  });

  it("any deactivation gives the cursor back, even of another mode", () => {
    page.setSelected({ contentID: "item_1", type: "Note", parentType: "STACK", parentID: "s" });
    page.insertMode.activate(3);
    expect(page.insertMode.numberOfDraggedItem).toBe(3);
    page.resetSelected(); // resets the anchor mode: a deactivation
    expect([page.insertMode.isActive, page.currentMode.activeMode.name, cursor()]).toEqual([true, "DEFAULT", "auto"]);
    page.createSnippetMode.reset(); // not active: still the cursor rule, otherwise harmless
    expect(page.createSnippetMode.isActive).toBe(false);
  });

  it("keeps several modes active at once and their own fields", () => {
    page.setSelected({ contentID: "item_1", type: "Note", parentType: "STACK", parentID: "s" });
    page.creatingAreaMode.activate();
    expect(page.getSelectedIDs()).toEqual([]);
    expect(page.creatingAreaMode).toMatchObject({ isActive: true, default: true, areaAndStack: false });
    page.creatingAreaMode.activateAreaAndStack();
    expect(page.creatingAreaMode).toMatchObject({ default: false, areaAndStack: true });
    // The sequence flag never outlives the activation that set it: ending or switching the mode on again clears it.
    const flagAfter = (end: () => void) => {
      page.mapShotMode.activateCreateFromSequenceBar();
      end();
      return [page.mapShotMode.isActive, page.mapShotMode.createFromSequenceBar];
    };
    expect(flagAfter(() => page.mapShotMode.reset())).toEqual([false, false]);
    expect(flagAfter(() => page.mapShotMode.resetCreateFromSequenceBar())).toEqual([false, false]);
    expect(flagAfter(() => page.mapShotMode.activate())).toEqual([true, false]);
    page.mapShotMode.reset();
    expect(page.creatingAreaMode.isActive).toBe(true);
    page.creatingAreaMode.reset();
    expect(page.creatingAreaMode).toMatchObject({ isActive: false, default: false, areaAndStack: false, hidePreviewBox: false });
    page.anchorMode.activate("BORDER");
    page.closeColorPicker();
    expect([page.anchorMode.isActive, page.anchorMode.anchorComponent]).toEqual([false, "CLOSE"]);
  });
});

describe("insert and duplicate while a note is dragged", () => {
  it.each<[string, () => void, boolean, boolean, string]>([
    ["the modifier pressed mid-drag", () => { page.setDragging(true); page.onModifierKeyDown({ key: "Control", ...keys({ ctrlKey: true }) }); }, true, false, COMMAND_CURSOR],
    ["the modifier released mid-drag", () => { page.setDragging(true); page.onModifierKeyDown({ key: "Control", ...keys({ ctrlKey: true }) }); page.onModifierKeyUp({ key: "Control", ...keys() }); }, false, false, "auto"],
    ["Alt held at the drag start", () => { page.onModifierKeyDown({ key: "Alt", ...keys({ altKey: true }) }); page.setDragging(true, true); }, false, true, "crosshair"],
    ["Alt held without a note drag (area or preview)", () => { page.onModifierKeyDown({ key: "Alt", ...keys({ altKey: true }) }); }, false, false, "auto"],
    ["the drag ended with Alt still held", () => { page.setHotKeyState("isAltActive", true); page.setDragging(true); page.setDragging(false); page.setHotKeyState("isAltActive", false); }, false, false, "auto"],
  ])("%s", (_, run, insert, duplicate, expectedCursor) => {
    run();
    expect([page.insertMode.isActive, page.duplicateMode.isActive, cursor()]).toEqual([insert, duplicate, expectedCursor]);
    if (insert) expect(page.insertMode.numberOfDraggedItem).toBe(1);
  });
});

describe("the tracked modifiers", () => {
  const state = () => ({ ...page.hotKeyStateStore.current });

  it("starts with pointer refresh on and no modifier", () => {
    expect(state()).toEqual({ resetOnMouseMove: true, isModActive: false, isShiftActive: false, isAltActive: false, isMetaActive: false, isCtrlActive: false });
  });

  it("with Ctrl held, C turns the modifier off until the next pointer move", () => {
    page.onModifierKeyDown({ key: "Control", ...keys({ ctrlKey: true }) });
    expect(state()).toMatchObject({ isModActive: true, isCtrlActive: true });
    page.onModifierKeyDown({ key: "c", ...keys({ ctrlKey: true }) });
    expect(state()).toMatchObject({ isModActive: false, isCtrlActive: true });
    page.onModifierPointerMove(keys({ ctrlKey: true }));
    expect(state()).toMatchObject({ isModActive: true, isCtrlActive: true });
  });

  it.each<[string, () => void, Partial<ReturnType<typeof state>>]>([
    ["Meta down", () => page.onModifierKeyDown({ key: "Meta", ...keys({ metaKey: true }) }), { isModActive: true, isMetaActive: true, isCtrlActive: false }],
    ["Meta up", () => { page.onModifierKeyDown({ key: "Meta", ...keys({ metaKey: true }) }); page.onModifierKeyUp({ key: "Meta", ...keys() }); }, { isModActive: false, isMetaActive: false }],
    ["Shift and Alt down", () => { page.onModifierKeyDown({ key: "Shift", ...keys({ shiftKey: true }) }); page.onModifierKeyDown({ key: "Alt", ...keys({ shiftKey: true, altKey: true }) }); }, { isShiftActive: true, isAltActive: true }],
    ["Shift up", () => { page.onModifierKeyDown({ key: "Shift", ...keys({ shiftKey: true }) }); page.onModifierKeyUp({ key: "Shift", ...keys() }); }, { isShiftActive: false }],
    ["a pointer move copies the event", () => page.onModifierPointerMove(keys({ metaKey: true, altKey: true })), { isModActive: true, isMetaActive: true, isAltActive: true, isShiftActive: false }],
    ["a pointer move while refresh is off changes nothing", () => { page.setHotKeyState("resetOnMouseMove", false); page.setHotKeyState("isShiftActive", true); page.onModifierPointerMove(keys()); }, { isShiftActive: true }],
    ["resetHotKeys", () => { page.setHotKeyState("resetOnMouseMove", false); page.setHotKeyState("isAltActive", true); page.resetHotKeys(); }, { resetOnMouseMove: true, isAltActive: false }],
  ])("%s", (_, run, expected) => {
    run();
    expect(state()).toMatchObject(expected);
  });
});

describe("gestures", () => {
  it("keeps the gesture flags and the range anchor", () => {
    page.setIsPanning(true);
    page.setDragging(true, true);
    page.setIsEditing(true);
    page.setPrevSelectPos({ x: 3, y: 4 });
    expect(page.gestureStore).toMatchObject({ Panning: { active: true }, Dragging: { isDragging: true, isMultiDrag: true }, isEditing: true });
    expect(page.getPrevSelectPos()).toEqual({ x: 3, y: 4 });
  });
});
