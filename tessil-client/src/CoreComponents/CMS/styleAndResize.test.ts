// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from "vitest";
import { settle, startPage } from "../../test/freshStores";
import { area, comparable, note, preview, stack } from "../../test/mapFixture";

async function load() {
  const stores = await startPage();
  const selection = await import("../../stores/selectionStore");
  const refs = await import("../../stores/selectedContentRef");
  const { actionManager } = await import("./actionManager");
  const style = await import("./styleActions");
  const resize = await import("./resizeActions");
  const image = { ...note("img"), type: "Image" as const };
  stores.updateCmcsAndCmssWithLoadedMapData("m", {
    mapId: "m",
    name: "m",
    stacks: [stack("s1", [note("n1a"), note("n1b"), image])],
    areas: [{ ...area("A", { titleNote: note("item_t:AREA-titleNote") }), style: { border: { thickness: "_2", color: "#fff" }, fontSize: 30 } }],
    previews: [preview("p1")],
  });
  stores.generalStore.mapID = "m";
  await settle();
  return { ...stores, ...selection, ...refs, ...style, ...resize, actionManager };
}

let page: Awaited<ReturnType<typeof load>>;
beforeEach(async () => {
  page = await load();
});
const content = () => page.ensureMapContent("m")!.value;
const items = () => content().stacks[0]!.items;
const steps = () => page.actionManager.getManager().getHistory()!.steps;
const selectNote = (id: string, parentID = "s1", parentType: "STACK" | "AREA" = "STACK") =>
  page.selectedContentsStore.select({ contentID: id, type: "Note", parentType, parentID }, false);
const selectArea = () => page.selectedContentsStore.select({ contentID: "A", type: "Area", parentType: "AREA", parentID: "A" }, false);
const selectPreview = () => page.selectedContentsStore.select({ contentID: "p1", type: "Preview", parentType: "PREVIEW", parentID: "p1" }, false);

describe("foramtStyleObj and updateObject", () => {
  it.each([
    ["no ops: the style as given", { border: { thickness: "_1" } }, { fillColor: "red" }, undefined, { fillColor: "red" }, { border: { thickness: "_1" } }],
    ["a path sets the value in a copy", {}, { fillColor: "red" }, { path: { objectpath: "textColor", value: "#000" } }, { fillColor: "red", textColor: "#000" }, {}],
    ["border.color without thickness adds _1", {}, {}, { path: { objectpath: "border.color", value: "#00f" } }, { border: { color: "#00f", thickness: "_1" } }, {}],
    [
      "border.color keeps the target's own thickness",
      { border: { thickness: "_3" } },
      {},
      { path: { objectpath: "border.color", value: "#00f" } },
      { border: { color: "#00f" } },
      { border: { thickness: "_3" } },
    ],
    ["an empty path value merges the style unchanged", {}, { faded: true }, { path: { objectpath: "border.color", value: "" } }, { faded: true }, {}],
    [
      "an override clears the set override keys, keeping false and zero",
      { border: { thickness: "_2" }, textColor: "#111", faded: false, fillColor: "", fontSize: 9 },
      {},
      { override: true },
      {},
      { faded: false, fillColor: "", fontSize: 9 },
    ],
  ] as const)("%s", (_, target, style, ops, merged, targetAfter) => {
    const live = structuredClone(target) as never;
    expect(page.foramtStyleObj(live, { style: style as never, ops: ops as never })).toEqual(merged);
    expect(live).toEqual(targetAfter);
  });

  it("merges records field by field, writes null, skips absent values and prototype keys", () => {
    const target = { border: { thickness: "_2", color: "#fff" }, customWidth: 200, fontSize: 12 } as Record<string, unknown>;
    page.updateObject(target, JSON.parse('{"border":{"color":"#000"},"customWidth":null,"fontSize":null,"__proto__":{"polluted":true},"constructor":{"prototype":{"bad":1}}}'));
    expect(target).toEqual({ border: { thickness: "_2", color: "#000" }, customWidth: null, fontSize: null });
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
    expect(Object.getPrototypeOf(target)).toBe(Object.prototype);
    page.updateObject(target, { fontSize: undefined } as never);
    expect(target.fontSize).toBeNull();
  });
});

describe("handleStyleAction", () => {
  it("styles notes, a title note, the area and the preview as one step with one record each", () => {
    selectNote("n1a");
    selectNote("n1b");
    selectNote("item_t:AREA-titleNote", "A", "AREA");
    selectArea();
    selectPreview();
    const initial = comparable(content());
    page.handleStyleAction({ style: { fillColor: "red" } });
    expect(items().slice(0, 2).map((i) => i.style?.fillColor)).toEqual(["red", "red"]);
    expect(content().areas[0]!.titleNote!.style!.fillColor).toBe("red");
    expect(content().areas[0]!.style.fillColor).toBe("red");
    expect(content().previews[0]!.style!.fillColor).toBe("red");
    expect(steps()[0]!.Actions.map((a) => [a.contentType, a.id])).toEqual([
      ["STACK", "s1"],
      ["AREA", "A"],
      ["PREVIEW", "p1"],
    ]);
    page.actionManager.undo();
    expect(comparable(content())).toEqual(initial);
  });

  // A style from the service (a style shortcut, a template) with prototype keys at each level.
  const hostile = JSON.parse(
    '{"__proto__":{"polluted":true},"constructor":{"prototype":{"polluted":true}},"prototype":{"polluted":true},' +
      '"border":{"__proto__":{"polluted":true},"constructor":{"prototype":{"polluted":true}},"color":"#111"}}',
  );
  it.each([
    ["a plain style", { style: hostile }],
    ["a style with a path", { style: hostile, ops: { path: { objectpath: "border.thickness", value: "_3" } } }],
    ["a path through a prototype key", { style: hostile, ops: { path: { objectpath: "__proto__.polluted", value: "x" } } }],
    ["an override", { style: hostile, ops: { override: true } }],
  ])("%s with prototype keys reaches neither the note's prototypes nor Object.prototype", (_, args) => {
    selectNote("n1a");
    selectArea();
    page.handleStyleAction(args as never);
    for (const styled of [items()[0]!.style!, content().areas[0]!.style]) {
      expect(styled.border?.color).toBe("#111");
      for (const record of [styled, styled.border!] as object[]) {
        expect(Object.getPrototypeOf(record)).toBe(Object.prototype);
        expect(Object.keys(record).filter((key) => ["__proto__", "constructor", "prototype"].includes(key))).toEqual([]);
      }
    }
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
    expect((Object.prototype as unknown as Record<string, unknown>).polluted).toBeUndefined();
  });

  it("styles notes only with the kinds ['STACK'], and makes no step with nothing selected", () => {
    page.handleStyleAction({ style: { fillColor: "red" } });
    expect(steps()).toEqual([]);
    selectArea();
    selectNote("n1a");
    page.handleStyleAction({ style: { fillColor: "red" } }, ["STACK"]);
    expect(content().areas[0]!.style.fillColor).toBeUndefined();
    expect(items()[0]!.style!.fillColor).toBe("red");
  });

  it("toggle flips the given flags from the first styled note", () => {
    selectNote("n1a");
    selectNote("n1b");
    page.updateItem(content().stacks[0]!, "n1b", (item) => ({ ...item, style: { ...item.style, isGlowing: true } }));
    page.handleStyleAction({ style: { isGlowing: true }, ops: { toggle: true } });
    expect(items().slice(0, 2).map((i) => i.style!.isGlowing)).toEqual([true, true]);
    page.handleStyleAction({ style: { isGlowing: true }, ops: { toggle: true } });
    expect(items().slice(0, 2).map((i) => i.style!.isGlowing)).toEqual([false, false]);
  });

  it("iterHandleStyleAction makes one step over several calls and leaves a title note alone", () => {
    page.iterHandleStyleAction({ contentID: "n1a", type: "Note", parentType: "STACK", parentID: "s1" }, { style: { indentation: "_1" } });
    page.iterHandleStyleAction({ contentID: "item_t:AREA-titleNote", type: "Note", parentType: "AREA", parentID: "A" }, { style: { indentation: "_1" } });
    expect(steps()).toEqual([]);
    page.iterHandleStyleAction({ contentID: "n1b", type: "Note", parentType: "STACK", parentID: "s1" }, { style: { indentation: "_2" } }, true);
    expect(steps()).toHaveLength(1);
    expect(items().slice(0, 2).map((i) => i.style!.indentation)).toEqual(["_1", "_2"]);
    expect(content().areas[0]!.titleNote!.style!.indentation).toBeUndefined();
  });
});

describe("HandleRisizeAction", () => {
  function capture(id: string, width: number, height: number) {
    const element = document.createElement("div");
    const frame = document.createElement("div");
    frame.dataset.resizable = id;
    Object.defineProperty(frame, "offsetWidth", { value: width });
    Object.defineProperty(frame, "offsetHeight", { value: height });
    element.append(frame);
    page.selectedContentRef.add("Note", id, { id, ref: element } as never);
  }

  it("writes each selected note's layout width, wrap false and an image's height", () => {
    selectNote("n1a");
    selectNote("img");
    capture("n1a", 321, 50);
    capture("img", 400, 222);
    page.HandleRisizeAction({ width: 999, height: 999 }, { targetElement: "STACK" });
    expect(items().map((i) => [i.style?.customWidth, i.style?.wrap, i.style?.height])).toEqual([
      [321, false, undefined],
      [200, undefined, undefined],
      [400, false, 222],
    ]);
    expect(steps()).toHaveLength(1);
  });

  it("keeps a resized title note's width in its area, in the same step as the stack's notes", () => {
    selectNote("n1a");
    selectNote("item_t:AREA-titleNote", "A", "AREA");
    capture("n1a", 300, 50);
    capture("item_t:AREA-titleNote", 260, 40);
    page.HandleRisizeAction({ width: 60, height: 0 }, { targetElement: "STACK" });
    expect([items()[0]!.style?.customWidth, content().areas[0]!.titleNote!.style]).toEqual([300, { customWidth: 260, wrap: false }]);
    expect(steps().map((step) => step.Actions.map((action) => [action.contentType, action.type]))).toEqual([[["STACK", "resize"], ["AREA", "resize"]]]);
    page.actionManager.undo();
    expect([items()[0]!.style?.customWidth, content().areas[0]!.titleNote!.style]).toEqual([200, { customWidth: 200 }]);
  });

  it.each([
    ["an area grows by the delta", "AREA", { width: 30, height: -10 }, { width: 430, height: 390 }],
    ["an area stays at least its minimum width", "AREA", { width: -1000, height: -1000 }, { width: 50, height: 1 }],
    ["a preview stays within 50 .. 800", "PREVIEW", { width: 1000, height: 5 }, { width: 800, height: 326 }],
    ["a preview not below 50", "PREVIEW", { width: -1000, height: 0 }, { width: 50, height: 321 }],
  ] as const)("%s", (_, kind, delta, size) => {
    selectArea();
    selectPreview();
    page.HandleRisizeAction(delta, { targetElement: kind });
    const entity = kind === "AREA" ? content().areas[0]! : content().previews[0]!;
    expect(entity.size).toEqual(size);
    expect(steps()).toHaveLength(1);
  });

  it.each([
    ["'all'", { width: 10, height: 10 }, "all"],
    ["a non-finite delta", { width: Number.NaN, height: 10 }, "AREA"],
  ] as const)("changes nothing for %s", (_, delta, targetElement) => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    selectArea();
    page.HandleRisizeAction(delta, { targetElement });
    expect(content().areas[0]!.size).toEqual({ width: 400, height: 400 });
    expect(steps()).toEqual([]);
  });
});
