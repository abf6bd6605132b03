import { describe, expect, it } from "vitest";
import { getVersion } from "valtio/vanilla";
import { rawEntries, settle, startPage } from "../test/freshStores";
import { note, stack } from "../test/mapFixture";
import type { ItemData, RichTextDocument } from "./types";

const doc = (text: string): RichTextDocument => [
  { type: "Paragraph", align: "left", children: [{ text }, { text: " bold", bold: true }] },
  { type: "Bulleted", children: [{ type: "Item", children: [{ text: "point" }] }] },
];
const withDoc = (itemId: string, document: RichTextDocument): ItemData => ({
  ...note(itemId),
  content: { slateContent: document, textContent: "" },
});
const KEY = "currentMapContentStore-m";

/** A stored value is shared: not observable, and nothing can write into it. */
function expectShared(value: unknown): void {
  expect(getVersion(value)).toBeUndefined();
  expect(Object.isFrozen(value)).toBe(true);
}

/** The stored document is a shared value: not observable, and nothing can write into it. */
function expectImmutable(document: unknown): void {
  expect(getVersion(document)).toBeUndefined();
  const first = (document as RichTextDocument)[0]!;
  expect(() => {
    (first.children[0] as { text: string }).text = "changed in place";
  }).toThrow(TypeError);
  expect(() => (document as RichTextDocument).push(first)).toThrow(TypeError);
}

describe("entity values in the content store", () => {
  it("stay immutable through load, commit, undo, redo and restart, and are stored as the same JSON", async () => {
    const page = await startPage();
    const { handleChangeTextAndNoteWidth } = await import("../CoreComponents/CMS/textCommit");
    const { actionManager } = await import("../CoreComponents/CMS/actionManager");
    const loaded = { mapId: "m", name: "m", stacks: [stack("stack_1", [withDoc("n1", doc("first")), note("n2")])] };
    const expectedText = JSON.stringify({ value: { stacks: loaded.stacks, areas: [], previews: [], connections: [] } });
    page.updateCmcsAndCmssWithLoadedMapData("m", structuredClone(loaded));
    page.generalStore.mapID = "m";
    const live = () => page.ensureMapContent("m")!.value.stacks[0]!.items[0]!.content.slateContent;
    const liveStack = () => page.ensureMapContent("m")!.value.stacks[0]!;
    const expectValuesShared = () => {
      for (const value of [liveStack().position, liveStack().items, liveStack().items[0], liveStack().items[0]!.style]) expectShared(value);
    };
    expectImmutable(live());
    expectValuesShared();

    const { actions } = handleChangeTextAndNoteWidth("stack_1", { contentID: "n1", parentType: "STACK" }, doc("second"));
    actionManager.addNewActionToBuffer({ actions });
    actionManager.createNewStepFromBuffer();
    const edited = live();
    expect(edited).toEqual(doc("second"));
    expectImmutable(edited);
    // The record made before the edit still holds the first document.
    expect((actions[0]!.before as { items: ItemData[] }).items[0]!.content.slateContent).toEqual(doc("first"));

    actionManager.undo();
    expect(live()).toEqual(doc("first"));
    expectImmutable(live());
    expectValuesShared();
    actionManager.redo();
    expect(live()).toBe(edited);
    actionManager.undo();

    await settle();
    await page.flushMapStores();
    const text = (await rawEntries("currentMapContentDB", "currentMapContentStore")).get(KEY) as string;
    // Byte for byte what the plain record gives (dates aside, which the fixture keeps at 0).
    expect(text.replaceAll(/"lastInteraction":"[^"]+"/g, "")).toBe(expectedText.replaceAll(/"lastInteraction":"[^"]+"/g, ""));

    const next = await startPage({ keepStorage: true });
    const restored = next.ensureMapContent("m")!.value.stacks[0]!.items[0]!.content.slateContent;
    expect(restored).toEqual(doc("first"));
    expectImmutable(restored);
    expectShared(next.ensureMapContent("m")!.value.stacks[0]!.items);
  });
});
