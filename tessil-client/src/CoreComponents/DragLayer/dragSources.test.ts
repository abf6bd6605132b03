// @vitest-environment happy-dom
import { beforeEach, describe, expect, it } from "vitest";
import { gestureStore, setDragging } from "../../stores/gestureStore";
import { hotKeyStateStore, resetHotKeys } from "../../stores/hotKeyStateStore";
import { selectedContentRef } from "../../stores/selectedContentRef";
import { selectedContentsStore } from "../../stores/selectionStore";
import { generalStore } from "../../stores/generalStore";
import { themeStore } from "../../stores/themeStore";
import { area, note, preview } from "../../test/mapFixture";
import { beginAreaDrag, beginNoteDrag, beginPreviewDrag } from "./dragSources";

const element = (id: string) => Object.assign(document.createElement("div"), { id });
const selectedIds = () => selectedContentsStore.getAllSelected().querriedContentIDs;

beforeEach(() => {
  generalStore.mapID = "m";
  selectedContentsStore.reset("m");
  resetHotKeys();
  setDragging(false);
});

describe("a drag starting on", () => {
  it("an unselected note selects and captures it alone and sets the dragging flag", () => {
    selectedContentsStore.select({ contentID: "other", type: "Note", parentType: "STACK", parentID: "s9" }, false);
    const payload = beginNoteDrag({ item: note("n1"), stackId: "s1", isContainedInArea: "A" }, element("n1"));
    expect(selectedIds()).toEqual(["n1"]);
    expect(selectedContentRef.getNodeWithID("Note", "n1")).toMatchObject({ parentId: "s1", isContainedInArea: "A" });
    expect(gestureStore.Dragging).toEqual({ isDragging: true, isMultiDrag: false });
    expect(payload).toEqual({ type: "Note", id: "n1", item: note("n1"), parentID: "s1", isContainedInArea: "A" });
  });

  it("a selected note keeps the whole selection and drags it as many", () => {
    for (const id of ["n1", "n2"]) selectedContentsStore.select({ contentID: id, type: "Note", parentType: "STACK", parentID: "s1" }, false);
    beginNoteDrag({ item: note("n2"), stackId: "s1", isContainedInArea: "none" }, element("n2"));
    expect(selectedIds()).toEqual(["n1", "n2"]);
    expect(gestureStore.Dragging).toEqual({ isDragging: true, isMultiDrag: true });
  });

  it("an area captures it, reads Alt for a duplicate and leaves the dragging flag alone", () => {
    hotKeyStateStore.current.isAltActive = true;
    const a = { ...area("A1", { x: 10, y: 20, width: 300, height: 200, stacks: ["s1"] }), style: { fillColor: "#112233" } };
    const payload = beginAreaDrag(a, element("A1"));
    expect(selectedIds()).toEqual(["A1"]);
    expect(selectedContentRef.getNodeWithID("Area", "A1")).toBeDefined();
    expect(gestureStore.Dragging.isDragging).toBe(false);
    expect(payload).toEqual({
      type: "Area",
      id: "A1",
      style: { fillColor: "#112233" },
      areaId: "A1",
      width: 300,
      height: 200,
      position: { x: 10, y: 20 },
      backgroundColor: "#112233",
      fillColor: "#112233",
      defaultTextColor: themeStore.defaultColor,
      createDuplicate: true,
      encompassingStacks: ["s1"],
    });
    expect(beginAreaDrag({ ...a, style: { border: { color: "#abcdef" } } }, element("A1")).defaultTextColor).toBe("#abcdef");
  });

  it("a preview captures it every time and carries an empty style", () => {
    const p = preview("P1");
    const payload = beginPreviewDrag(p, element("P1"));
    expect(selectedIds()).toEqual(["P1"]);
    expect(selectedContentRef.getNodeWithID("Preview", "P1")).toBeDefined();
    expect(payload).toEqual({ type: "Preview", id: "P1", style: {}, preview: p });
  });
});
