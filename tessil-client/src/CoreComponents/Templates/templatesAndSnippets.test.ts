// @vitest-environment happy-dom
process.env.TZ = "Pacific/Auckland";

import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { settle, startPage } from "../../test/freshStores";
import { area, connection, end, note, stack } from "../../test/mapFixture";
import type { StackData } from "../../stores/types";

const snippet = (templateAndSnippetId: string, command: string, order: number) => ({
  templateAndSnippetId,
  command,
  order,
  type: "snippet" as const,
  content: { snippetText: "[]" },
  imageUrl: "",
});

describe("built-in snippets", () => {
  it.each([
    ["an afternoon", new Date(2026, 0, 5, 14, 7), ["Mon, Jan 5, 2026", "14:07", "14:07 - Mon, Jan 5, 2026"]],
    ["five past midnight", new Date(2026, 0, 5, 0, 5), ["Mon, Jan 5, 2026", "00:05", "00:05 - Mon, Jan 5, 2026"]],
  ])("at %s", async (_, now, texts) => {
    const { getDefaultSnippets } = await import("./templatesAndSnippets");
    const made = getDefaultSnippets(now);
    expect(made.map((s) => [s.templateAndSnippetId, s.command, s.order, s.isSystem, s.imageUrl, s.type])).toEqual([
      ["system-td", "/td", -3, true, "", "snippet"],
      ["system-tt", "/tt", -2, true, "", "snippet"],
      ["system-ttd", "/ttd", -1, true, "", "snippet"],
    ]);
    expect(made.map((s) => JSON.parse(s.content.snippetText!))).toEqual(texts.map((text) => [{ type: "paragraph", children: [{ text }] }]));
  });
});

describe("the list and the command rules", () => {
  const stored = [snippet("b", "/Todo", 2), snippet("a", "/sig", 1), snippet("c", "/late", 2), { command: "broken" }];

  it.each([
    ["a stored list", stored, ["/td", "/tt", "/ttd", "/sig", "/Todo", "/late"]],
    ["no list", undefined, ["/td", "/tt", "/ttd"]],
    ["a failed load", { message: "nope" }, ["/td", "/tt", "/ttd"]],
  ])("getAllSnippets of %s: built-ins, then records by order, equal orders in place", async (_, records, commands) => {
    const { getAllSnippets } = await import("./templatesAndSnippets");
    expect(getAllSnippets(records).map((s) => s.command)).toEqual(commands);
  });

  it.each([
    ["/TD", undefined, false],
    ["/ttd", undefined, false],
    ["/TODO", undefined, false],
    ["/Todo", "b", true],
    ["/todo", "a", false],
    ["/todos", undefined, true],
  ])("validateCommand(%s, editing %s) is %s", async (command, editedId, isValid) => {
    const { validateCommand, COMMAND_TAKEN } = await import("./templatesAndSnippets");
    expect(validateCommand(command, editedId, stored)).toEqual({ isValid, error: isValid ? "" : COMMAND_TAKEN });
  });

  it("looks commands up without letter case, in the cache's list", async () => {
    const { extractTemplateAndSnippetByCommand, setTemplatesAndSnippets } = await import("./templatesAndSnippets");
    setTemplatesAndSnippets(stored);
    expect([extractTemplateAndSnippetByCommand("/SIG")?.templateAndSnippetId, extractTemplateAndSnippetByCommand("/Tt")?.templateAndSnippetId]).toEqual([
      "a",
      "system-tt",
    ]);
    expect(extractTemplateAndSnippetByCommand("/nothing")).toBeUndefined();
  });

  it.each([
    ["template", 0, "/tmpl0"],
    ["snippet", 0.9999, "/snip999"],
    ["snippet", 0.42, "/snip420"],
  ] as const)("generateUniqueCommand(%s) with a draw of %s gives %s", async (kind, draw, command) => {
    const { generateUniqueCommand } = await import("./templatesAndSnippets");
    expect(generateUniqueCommand(kind, () => draw)).toBe(command);
  });

  it.each([
    ["a block list", JSON.stringify([{ type: "Paragraph", children: [{ text: "a" }, { text: "b", bold: true }] }, { type: "p", children: [] }]), ["ab", ""]],
    ["not JSON", "{", null],
    ["a list of texts", '["a"]', null],
    ["a block without children", '[{"type":"p"}]', null],
    ["nested deeper than 128", "[".repeat(200) + "]".repeat(200), null],
    ["no text at all", undefined, null],
  ])("readSnippetBlocks of %s", async (_, text, lines) => {
    const { readSnippetBlocks, blockLines } = await import("./templatesAndSnippets");
    const blocks = readSnippetBlocks(text);
    expect(blocks && blockLines(blocks)).toEqual(lines);
  });
});

/*
 * Viewport "matrix(2, 0, 0, 2, 100, 50)", pointer at (300, 260): the map point is (100, 105), the
 * target (80, 85). The map holds stack_1; the templates come from another map.
 */
async function load() {
  const stores = await startPage();
  const selection = await import("../../stores/selectionStore");
  const { actionManager } = await import("../CMS/actionManager");
  const { anchorMode } = await import("../../stores/modeStore");
  const templates = await import("./templatesAndSnippets");
  stores.updateCmcsAndCmssWithLoadedMapData("m", {
    mapId: "m",
    name: "m",
    canvas: { CanvasTransform: "matrix(2, 0, 0, 2, 100, 50)" },
    stacks: [stack("stack_1", [note("a")], 10, 10)],
    areas: [],
    connections: [],
  });
  stores.generalStore.mapID = "m";
  stores.generalStore.mousePosition = { mouse: { x: 300, y: 260 } };
  await settle();
  return { ...stores, ...selection, ...templates, actionManager, anchorMode };
}

const template = (command: string, items: { stacks?: StackData[]; areas?: ReturnType<typeof area>[]; connections?: ReturnType<typeof connection>[] }, box?: unknown) => ({
  templateAndSnippetId: command,
  order: 0,
  type: "template" as const,
  command,
  imageUrl: "",
  content: {
    templateItem: {
      items: { areas: items.areas ?? [], connections: items.connections ?? [], stacks: items.stacks ?? [] },
      boundingBox: box ?? { minPosition: { x: 500, y: 500 }, maxPosition: { x: 700, y: 600 } },
    },
  },
});

describe("applying a template", () => {
  let page: Awaited<ReturnType<typeof load>>;
  beforeEach(async () => {
    page = await load();
    page.setTemplatesAndSnippets([
      // two stacks joined by a connection, bounds' midpoint (600, 550)
      template("/plan", {
        stacks: [stack("t1", [note("tn1", ["tc"]), note("tn2")], 500, 500), stack("t2", [note("tn3", ["tc"])], 700, 600)],
        connections: [connection("tc", end("tn1", "t1"), end("tn3", "t2"))],
      }),
      // an area holding a stack: the area and the stack are both placed once
      template("/zone", { areas: [area("A", { x: 40, y: 40, stacks: ["s_in"] })], stacks: [stack("s_in", [note("n_in")], 60, 60, "A")] }, { minPosition: { x: 40, y: 40 }, maxPosition: { x: 60, y: 60 } }),
      template("/empty", {}),
      snippet("s", "/sig", 1),
    ]);
  });
  afterEach(() => page.anchorMode.reset());

  const content = () => page.ensureMapContent("m")!.value;
  const steps = () => page.actionManager.getManager().getHistory()?.steps ?? [];
  const placed = () => content().stacks.slice(1);
  const selectedIds = () => page.selectedContentsStore.getAllSelected().querriedContentIDs;

  it("places the midpoint 20 up and left of the pointer, new identifiers, the connection between the copies, selected, one step", () => {
    page.extractAndArrangeTemplateItems("/PLAN");
    const [c1, c2] = placed();
    // offset = (80, 85) - (600, 550)
    expect([c1!.position, c2!.position]).toEqual([
      { x: -20, y: 35 },
      { x: 180, y: 135 },
    ]);
    expect([c1!.stackId, c2!.stackId, c1!.items[0]!.itemId]).not.toContain("t1");
    expect(c1!.items.map((i) => i.content.textContent)).toEqual(["tn1", "tn2"]);
    const link = content().connections.at(-1)!;
    expect([link.from.nodeId, link.to.nodeId]).toEqual([c1!.items[0]!.itemId, c2!.items[0]!.itemId]);
    expect(selectedIds().sort()).toEqual([...c1!.items, ...c2!.items].map((i) => i.itemId).sort());
    expect(steps()).toHaveLength(1);
    expect(page.selectedContentsStore.TemplateStore.idsStore).toBeNull();
  });

  it("twice gives two independent copies; one undo removes the last", () => {
    page.extractAndArrangeTemplateItems("/plan");
    page.extractAndArrangeTemplateItems("/plan");
    const ids = placed().map((s) => s.stackId);
    expect(new Set(ids).size).toBe(4);
    expect(steps()).toHaveLength(2);
    page.actionManager.undo();
    expect(placed().map((s) => s.stackId)).toEqual(ids.slice(0, 2));
  });

  it("places an area with the stack it holds", () => {
    page.extractAndArrangeTemplateItems("/zone");
    const newArea = content().areas.at(-1)!;
    // offset = (80, 85) - (50, 50)
    expect([content().areas.length, newArea.position, placed().map((s) => [s.position, s.isContainedInArea])]).toEqual([
      1,
      { x: 70, y: 75 },
      [[{ x: 90, y: 95 }, newArea.areaId]],
    ]);
  });

  it.each(["/empty", "/sig", "/unknown"])("%s places nothing and records no step", (command) => {
    page.anchorMode.activate("command");
    page.extractAndArrangeTemplateItems(command, true);
    expect([placed(), content().areas, steps()]).toEqual([[], [], []]);
    // only a template's command closes the command input
    expect(page.anchorMode.isActive).toBe(command === "/empty" ? false : true);
  });

  it("empties the template buffer even when placing fails", () => {
    page.setTemplatesAndSnippets([template("/bad", { stacks: [{ stackId: "x", items: [{ itemId: "y" }], position: null } as unknown as StackData] })]);
    page.extractAndArrangeTemplateItems("/bad");
    expect(page.selectedContentsStore.TemplateStore.idsStore).toBeNull();
  });
});
