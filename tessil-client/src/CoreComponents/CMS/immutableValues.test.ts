// @vitest-environment happy-dom
import { beforeEach, expect, it } from "vitest";
import { getVersion } from "valtio/vanilla";
import { settle, startPage } from "../../test/freshStores";
import { area, connection, end, note, preview, stack } from "../../test/mapFixture";
import type { MapContentData } from "../../stores/types";
import type { SelectedContent } from "../../stores/selectionTypes";

// Every operation must leave each entity's values immutable: a writer that assigns a plain
// object instead of replacing the value would make it observable again (and slow), and one
// that writes into a value would change the history records that share it.

async function load() {
  const stores = await startPage();
  const selection = await import("../../stores/selectionStore");
  const { actionManager } = await import("./actionManager");
  const { Drop } = await import("./drop");
  const { deleteAction } = await import("./deleteAction");
  const { handleStyleAction } = await import("./styleActions");
  const { HandleRisizeAction } = await import("./resizeActions");
  const { handleChangeTextAndNoteWidth } = await import("./textCommit");
  const { handlePasteOnCanvas, HandlePasteOnStack } = await import("./pasteActions");
  const { addNewArea } = await import("./areaActions");
  stores.updateCmcsAndCmssWithLoadedMapData("m", {
    mapId: "m",
    name: "m",
    canvas: { CanvasTransform: "matrix(1, 0, 0, 1, 0, 0)" },
    stacks: [
      stack("s1", [note("n1a"), note("n1b", ["c1"])], 100, 100),
      stack("s2", [note("n2a", ["c2"])], 500, 100, "A"),
      stack("s4", [note("n4a", ["c1"])], 1000, 1000),
    ],
    areas: [area("A", { x: 400, y: 0, stacks: ["s2"], connection: ["c2"], titleNote: note("t:AREA-title") })],
    connections: [connection("c1", end("n1b", "s1"), end("n4a", "s4")), connection("c2", end("n2a", "s2"), end("A", "A", "AREA"))],
    previews: [preview("p1", 0, 500)],
  });
  stores.generalStore.mapID = "m";
  await settle();
  return {
    ...stores,
    ...selection,
    actionManager,
    Drop,
    deleteAction,
    handleStyleAction,
    HandleRisizeAction,
    handleChangeTextAndNoteWidth,
    handlePasteOnCanvas,
    HandlePasteOnStack,
    addNewArea,
  };
}

let page: Awaited<ReturnType<typeof load>>;
beforeEach(async () => {
  page = await load();
});

const noteOf = (contentID: string, parentID: string): SelectedContent => ({ contentID, type: "Note", parentType: "STACK", parentID });
const select = (...entries: SelectedContent[]) => {
  page.selectedContentsStore.unselect();
  page.selectedContentsStore.selectMany(entries);
};

function frozenThroughout(value: unknown): boolean {
  if (typeof value !== "object" || value === null) return true;
  if (getVersion(value) !== undefined || !Object.isFrozen(value)) return false;
  return Object.values(value).every(frozenThroughout);
}

/** The fields of every entity that hold something other than a value or a date. */
function observableValues(content: MapContentData): string[] {
  const found: string[] = [];
  for (const kind of ["stacks", "areas", "connections", "previews"] as const) {
    for (const entity of content[kind] ?? []) {
      for (const [key, value] of Object.entries(entity)) {
        if (typeof value !== "object" || value === null || value instanceof Date) continue;
        if (!frozenThroughout(value)) found.push(`${kind}.${key}`);
      }
    }
  }
  return found;
}

it.each<[string, () => void]>([
  [
    "a canvas move of stacks, an area and a preview",
    () => {
      select(noteOf("n4a", "s4"), { contentID: "A", type: "Area", parentType: "AREA", parentID: "A" }, { contentID: "p1", type: "Preview", parentType: "PREVIEW", parentID: "p1" });
      page.Drop({ posDiff: { x: 30, y: -10 }, zoomlevel: 2 }, { dropZone: "canvas" });
    },
  ],
  [
    "a drop into an area, unlinking the area's connection",
    () => {
      select(noteOf("n4a", "s4"));
      page.Drop({ posDiff: { x: -500, y: -900 }, zoomlevel: 1 }, { dropZone: "area", dropTargetDetails: { id: "A" } });
    },
  ],
  [
    "a drop onto a note of another stack, with a style",
    () => {
      select(noteOf("n4a", "s4"));
      page.Drop({ posDiff: { x: 0, y: 0 }, zoomlevel: 1, draggedItemProps: { applyStyle: { fillColor: "red" } } }, { dropZone: "stack", dropTargetDetails: { id: "s1", noteID: "n1a", postion: "below" } });
    },
  ],
  [
    "a copy drop of connected stacks and an area",
    () => {
      select(noteOf("n1a", "s1"), noteOf("n1b", "s1"), noteOf("n4a", "s4"), { contentID: "A", type: "Area", parentType: "AREA", parentID: "A" });
      page.Drop({ posDiff: { x: 40, y: 20 }, zoomlevel: 2 }, { dropZone: "canvas" }, true);
    },
  ],
  [
    "deleting a note with a connection",
    () => {
      select(noteOf("n1b", "s1"));
      page.deleteAction();
    },
  ],
  [
    "styling notes, a title note, an area and a preview",
    () => {
      select(noteOf("n1a", "s1"), { contentID: "t:AREA-title", type: "Note", parentType: "AREA", parentID: "A" }, { contentID: "A", type: "Area", parentType: "AREA", parentID: "A" }, { contentID: "p1", type: "Preview", parentType: "PREVIEW", parentID: "p1" });
      page.handleStyleAction({ style: { border: { color: "#000", thickness: "_2" } } });
    },
  ],
  [
    "resizing an area",
    () => {
      select({ contentID: "A", type: "Area", parentType: "AREA", parentID: "A" });
      page.HandleRisizeAction({ width: 50, height: 20 }, { targetElement: "AREA" });
    },
  ],
  [
    "committing a note's text and a title's text",
    () => {
      const doc = [{ type: "Paragraph", children: [{ text: "new text" }] }];
      for (const [parent, contentID, parentType] of [["s1", "n1a", "STACK"], ["A", "t:AREA-title", "AREA"]] as const) {
        const { actions } = page.handleChangeTextAndNoteWidth(parent, { contentID, parentType }, doc as never, { link: "https://example.org" } as never);
        page.actionManager.addNewActionToBuffer({ actions });
      }
      page.actionManager.createNewStepFromBuffer();
    },
  ],
  [
    "pasting entities onto the canvas and a note into a stack",
    () => {
      page.handlePasteOnCanvas({ STACK: [stack("s9", [note("n9a")], 5, 5)], CONNECTION: [connection("c9", end("n9a", "s9"), end("n1a", "s1"))] });
      select(noteOf("n1a", "s1"));
      page.HandlePasteOnStack({ newNote: note("n1z"), stackID: "s1", lastSelectedNoteID: "n1a" });
    },
  ],
  [
    "a new note with a line from the selected note, and a new area around it",
    () => {
      select(noteOf("n1a", "s1"));
      page.createNewNoteAndNewStack({ x: 700, y: 700 }, null, { withConnection: true });
      page.addNewArea({ x: 650, y: 650 }, { width: 200, height: 200 }, { withSelected: true, withTitleNote: true });
    },
  ],
])("%s leaves every entity's values immutable, and so do its undo and redo", async (_, operation) => {
  const content = () => page.ensureMapContent("m")!.value;
  operation();
  await settle();
  expect(observableValues(content())).toEqual([]);
  page.actionManager.undo();
  expect(observableValues(content())).toEqual([]);
  page.actionManager.redo();
  expect(observableValues(content())).toEqual([]);
});
