// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { settle, startPage } from "../../test/freshStores";
import { area, comparable, connection, end, note, preview, stack } from "../../test/mapFixture";
import type { ItemData } from "../../stores/types";
import { BrowserHost } from "../host/substitute/browserHost";

const texted = (itemId: string, text: string, connections: string[] = []): ItemData => ({
  ...note(itemId, connections),
  content: { slateContent: [{ type: "Paragraph", children: [{ text }] }], textContent: text },
});

/*
 * s1 [a b c] at (100, 40) free; s2 [d] at (500, 300) and s3 [e] at (600, 320) in area A at (400, 200);
 * area U at (0, 900) untitled and empty; area T at (2000, 0) with a title note; preview p.
 * c1: a – d; c2: A – e; c3: b – c.
 */
async function load() {
  delete window.__TESSIL_INTERNALS__;
  const host = new BrowserHost({ clipboard: "earlier text" });
  window.__TESSIL_INTERNALS__ = host;
  const stores = await startPage();
  const selection = await import("../../stores/selectionStore");
  const { actionManager } = await import("../../CoreComponents/CMS/actionManager");
  const copy = await import("./copyAndCut");
  const { ClipBoard_ } = await import("../clipboard/clipboard");
  stores.updateCmcsAndCmssWithLoadedMapData("m", {
    mapId: "m",
    name: "m",
    stacks: [
      stack("s1", [texted("a", "alpha", ["c1"]), texted("b", "beta", ["c3"]), texted("c", "gamma", ["c3"])], 100, 40),
      stack("s2", [texted("d", "delta", ["c1"])], 500, 300, "A"),
      stack("s3", [texted("e", "eps", ["c2"])], 600, 320, "A"),
    ],
    areas: [
      area("A", { x: 400, y: 200, stacks: ["s2", "s3"], connection: ["c2"] }),
      area("U", { x: 0, y: 900 }),
      area("T", { x: 2000, titleNote: texted("t", "title") }),
    ],
    connections: [
      connection("c1", end("a", "s1"), end("d", "s2")),
      connection("c2", end("A", "A", "AREA"), end("e", "s3")),
      connection("c3", end("b", "s1"), end("c", "s1")),
    ],
    previews: [preview("p")],
  });
  stores.generalStore.mapID = "m";
  await settle();
  return { ...stores, ...selection, ...copy, ClipBoard_, actionManager, host };
}

let page: Awaited<ReturnType<typeof load>>;
beforeEach(async () => {
  page = await load();
});
afterEach(() => {
  delete window.__TESSIL_INTERNALS__;
  vi.restoreAllMocks();
});

const content = () => page.ensureMapContent("m")!.value;
const steps = () => page.actionManager.getManager().getHistory()?.steps ?? [];
const PARENT: Record<string, string> = { a: "s1", b: "s1", c: "s1", d: "s2", e: "s3" };
function select(...ids: string[]) {
  for (const id of ids) {
    if (id.length === 1 && id === id.toUpperCase()) page.selectedContentsStore.select({ contentID: id, type: "Area", parentType: "AREA", parentID: id }, false);
    else if (id === "p") page.selectedContentsStore.select({ contentID: id, type: "Preview", parentType: "PREVIEW", parentID: id }, false);
    else if (id === "t") page.selectedContentsStore.select({ contentID: id, type: "Note", parentType: "AREA", parentID: "T" }, false);
    else page.selectedContentsStore.select({ contentID: id, type: "Note", parentType: "STACK", parentID: PARENT[id]! }, false);
  }
}
const selectedIds = () => page.selectedContentsStore.getAllSelected().querriedContentIDs;

describe("extraction", () => {
  it.each([
    {
      row: "part of a stack, selected out of order: the selected items in stack order",
      selection: ["c", "a"],
      stacks: [["s1", { x: 100, y: 40 }, ["a", "c"]]],
      areas: [],
      connections: [],
      text: "alpha\n\ngamma",
      offset: { x: 100, y: 40 },
    },
    {
      row: "an area whose stack has selected notes: that stack once, only those notes",
      selection: ["d", "A"],
      stacks: [
        ["s2", { x: 500, y: 300 }, ["d"]],
        ["s3", { x: 600, y: 320 }, ["e"]],
      ],
      areas: ["A"],
      connections: ["c2"],
      text: " \u2B1B\n\ndelta",
      offset: { x: 450, y: 250 },
    },
    {
      row: "a connection to an uncopied note is left out; one inside the cluster kept",
      selection: ["a", "b", "c"],
      stacks: [["s1", { x: 100, y: 40 }, ["a", "b", "c"]]],
      areas: [],
      connections: ["c3"],
      text: "alpha\n\nbeta\n\ngamma",
      offset: { x: 100, y: 40 },
    },
    {
      row: "two untitled areas and a note: area texts first; enclosed stacks do not move the offset",
      selection: ["A", "U", "a"],
      stacks: [
        ["s1", { x: 100, y: 40 }, ["a"]],
        ["s2", { x: 500, y: 300 }, ["d"]],
        ["s3", { x: 600, y: 320 }, ["e"]],
      ],
      areas: ["A", "U"],
      connections: ["c1", "c2"],
      text: " \u2B1B\n\n \u2B1B\n\nalpha",
      offset: { x: 200, y: 470 },
    },
  ])("$row", ({ selection, stacks, areas, connections, text, offset }) => {
    select(...selection);
    const { formattedText, customTessilClipboardObj, notSupported } = page.extractAndFormatCopiedContent();
    const { parsedObject, positionOffset } = customTessilClipboardObj;
    expect(notSupported).toBe(false);
    expect([...parsedObject.STACK.values()].map((s) => [s.stackId, s.position, s.items.map((i) => i.itemId)])).toEqual(stacks);
    expect([...parsedObject.AREA.keys()]).toEqual(areas);
    expect([...parsedObject.CONNECTION.keys()].sort()).toEqual(connections);
    expect(formattedText).toBe(text);
    expect(positionOffset).toEqual(offset);
  });
});

describe("copy", () => {
  it("writes the text, remembers what the clipboard gives back, keeps a copy of the content and clears the selection", async () => {
    select("b", "a");
    page.handleCopy("m");
    expect(selectedIds()).toEqual([]);
    // Until the read-back completes, the text remembered before counts.
    expect(page.ClipBoard_.lastCopiedContent("alpha\n\nbeta")).toBe(false);
    await settle();
    expect(page.host.clipboard).toBe("alpha\n\nbeta");
    expect(page.ClipBoard_.lastCopiedContent("alpha\n\nbeta")).toBe(true);
    expect(page.ClipBoard_.lastCopiedContent("alpha\n\nbeta ")).toBe(false);
    expect([...page.ClipBoard_.getSelectionSnapshot()!.Note!.keys()]).toEqual(["b", "a"]);

    const copied = structuredClone([...page.ClipBoard_.read()!.parsedObject.STACK.values()]);
    page.updateItems(content().stacks[0]!, (item) => ({ ...item, content: { ...item.content, textContent: "edited" } }));
    page.setField(content().stacks[0]!, "position", { x: 9, y: 9 });
    content().stacks.splice(0, 1);
    expect([...page.ClipBoard_.read()!.parsedObject.STACK.values()]).toEqual(copied);
    expect(page.ClipBoard_.getParsedObjWithID("s1", "STACK")?.position).toEqual({ x: 100, y: 40 });
  });

  it.each([
    ["previews only", ["p"]],
    ["an area's title note only", ["t"]],
  ])("of %s writes nothing and keeps selection and content; a cut of it deletes nothing", async (_, selection) => {
    select("a");
    page.handleCopy("m");
    await settle();
    const payload = page.ClipBoard_.read();
    const map = comparable(content());
    select(...selection);
    page.handleCopy("m");
    page.handleCut("m");
    await settle();
    expect(selectedIds()).toEqual(selection);
    expect(page.ClipBoard_.read()).toBe(payload);
    expect(page.host.clipboard).toBe("alpha");
    expect(comparable(content())).toEqual(map);
    expect(steps()).toEqual([]);
  });

  it("a failed write replaces the content and keeps the remembered text", async () => {
    select("a");
    page.handleCopy("m");
    await settle();
    page.host.refused.add("plugin:clipboard-manager|write_text");
    select("d");
    page.handleCopy("m");
    await settle();
    expect([...page.ClipBoard_.read()!.parsedObject.STACK.keys()]).toEqual(["s2"]);
    expect(page.ClipBoard_.lastCopiedContent("alpha")).toBe(true);
  });

  it("a failed read-back is logged and leaves no remembered text", async () => {
    const logged = vi.spyOn(console, "error").mockImplementation(() => undefined);
    select("a");
    page.handleCopy("m");
    await settle();
    page.host.refused.add("plugin:clipboard-manager|read_text");
    select("d");
    page.handleCopy("m");
    await settle();
    expect(logged).toHaveBeenCalledWith("Failed to read clipboard contents:", expect.anything());
    expect(page.ClipBoard_.lastCopiedContent("alpha")).toBe(false);
    expect(page.ClipBoard_.lastCopiedContent("delta")).toBe(false);
  });
});

describe("cut", () => {
  it("removes what was copied in one step, leaving previews and title notes; one undo brings it back whole", async () => {
    const before = comparable(content());
    select("b", "A", "p", "t");
    page.handleCut("m");
    await settle();
    expect(page.host.clipboard).toBe(" \u2B1B\n\nbeta");
    expect(content().stacks.map((s) => [s.stackId, s.items.map((i) => i.itemId)])).toEqual([["s1", ["a", "c"]]]);
    expect(content().areas.map((a) => [a.areaId, a.titleNote?.itemId ?? null])).toEqual([["U", null], ["T", "t"]]);
    expect(content().previews.map((p) => p.previewId)).toEqual(["p"]);
    expect(selectedIds()).toEqual([]);
    expect(steps()).toHaveLength(1);
    page.actionManager.undo();
    expect(comparable(content())).toEqual(before);
  });
});

describe("normaliseImage", () => {
  it.each([
    [2000, 500, 1000, 250],
    [600, 1200, 300, 600],
    [800, 400, 800, 400],
    [10000, 10000, 600, 600],
    [3000, 1, 1000, 1],
  ])("%i × %i → %i × %i", (width, height, w, h) => {
    expect(page.normaliseImage(width, height, 3)).toEqual({ width: w, height: h });
  });
});
