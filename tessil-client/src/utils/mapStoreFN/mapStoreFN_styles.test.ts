// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from "vitest";
import { settle, startPage } from "../../test/freshStores";
import { area, comparable, note, stack } from "../../test/mapFixture";
import type { Style } from "../../stores/types";

const TITLE = "item_t:AREA-titleNote";

async function load() {
  const stores = await startPage();
  const selection = await import("../../stores/selectionStore");
  const { actionManager } = await import("../../CoreComponents/CMS/actionManager");
  const { themeStore } = await import("../../stores/themeStore");
  const { anchorMode } = await import("../../stores/modeStore");
  const styles = await import("./mapStoreFN_styles");
  const buttons = await import("./useMultiOptionButton");
  return { ...stores, ...selection, ...styles, ...buttons, actionManager, themeStore, anchorMode };
}

let page: Awaited<ReturnType<typeof load>>;

/** Notes n1, n2, n3 in stack s1 with the given styles, and an area whose title note has its own. */
async function mapWith(styles: Record<"n1" | "n2" | "n3" | "title", Style | undefined>) {
  const withStyle = (id: string, style: Style | undefined) => ({ ...note(id), style: style ?? {} });
  page.updateCmcsAndCmssWithLoadedMapData("m", {
    mapId: "m",
    name: "m",
    stacks: [stack("stack_1", [withStyle("n1", styles.n1), withStyle("n2", styles.n2), withStyle("n3", styles.n3)])],
    areas: [area("A", { titleNote: withStyle(TITLE, styles.title) })],
  });
  page.generalStore.mapID = "m";
  await settle();
}

const select = (...ids: string[]) => {
  for (const id of ids) {
    const inArea = id === TITLE;
    page.selectedContentsStore.select({ contentID: id, type: "Note", parentType: inArea ? "AREA" : "STACK", parentID: inArea ? "A" : "stack_1" }, false);
  }
};
const content = () => page.ensureMapContent("m")!.value;
const styleOf = (id: string): Style | undefined =>
  id === TITLE ? content().areas[0]!.titleNote!.style : content().stacks[0]!.items.find((item) => item.itemId === id)!.style;
const steps = () => page.actionManager.getManager().getHistory("m")?.steps.length ?? 0;

beforeEach(async () => {
  page = await load();
});

type Ops = ReturnType<typeof page.itemStyleOperations>;
interface Case {
  name: string;
  styles: Partial<Record<"n1" | "n2" | "n3" | "title", Style>>;
  selected: string[];
  run: (ops: Ops) => void;
  /** The fields of interest after the operation, per note. */
  expected: Partial<Record<"n1" | "n2" | "n3" | "title", Partial<Style>>>;
  pick: (keyof Style)[];
}

const CASES: Case[] = [
  { name: "alignment right next → justify", styles: { n1: { textAlignment: "right" } }, selected: ["n2", "n1"], run: (o) => o.applyTextAlignment("ArrowRight"), expected: { n1: { textAlignment: "justify" }, n2: { textAlignment: "justify" }, n3: {} }, pick: ["textAlignment"] },
  { name: "alignment justify next → left", styles: { n2: { textAlignment: "justify" } }, selected: ["n2"], run: (o) => o.applyTextAlignment("ArrowRight"), expected: { n2: { textAlignment: "left" } }, pick: ["textAlignment"] },
  { name: "alignment unset prev → left", styles: {}, selected: ["n1"], run: (o) => o.applyTextAlignment("ArrowLeft"), expected: { n1: { textAlignment: "left" } }, pick: ["textAlignment"] },
  { name: "alignment unset next → center", styles: {}, selected: ["n1"], run: (o) => o.applyTextAlignment("ArrowRight"), expected: { n1: { textAlignment: "center" } }, pick: ["textAlignment"] },
  { name: "alignment outside the cycle → left", styles: { n1: { textAlignment: "middle" as never } }, selected: ["n1"], run: (o) => o.applyTextAlignment("ArrowRight"), expected: { n1: { textAlignment: "left" } }, pick: ["textAlignment"] },
  {
    name: "alignment reads the last selected note in a stack, ignoring a title note selected after it",
    styles: { n1: { textAlignment: "center" }, title: { textAlignment: "justify" } },
    selected: ["n1", TITLE],
    run: (o) => o.applyTextAlignment("ArrowRight"),
    expected: { n1: { textAlignment: "right" }, title: { textAlignment: "right" }, n2: {} },
    pick: ["textAlignment"],
  },
  { name: "font size 69 next → 72 for every selected note", styles: { n1: { fontSize: 10 }, n2: { fontSize: 69 } }, selected: ["n1", "n2"], run: (o) => o.applyFontSize("increment"), expected: { n1: { fontSize: 72 }, n2: { fontSize: 72 } }, pick: ["fontSize"] },
  { name: "font size 11 prev → 8", styles: { n1: { fontSize: 11 } }, selected: ["n1"], run: (o) => o.applyFontSize("decrement"), expected: { n1: { fontSize: 8 } }, pick: ["fontSize"] },
  { name: "font size unset takes the theme's 18 → 22", styles: {}, selected: ["n1"], run: (o) => o.applyFontSize("increment"), expected: { n1: { fontSize: 22 } }, pick: ["fontSize"] },
  { name: "font size reads a title note selected last", styles: { title: { fontSize: 30 } }, selected: ["n1", TITLE], run: (o) => o.applyFontSize("increment"), expected: { n1: { fontSize: 34 }, title: { fontSize: 34 } }, pick: ["fontSize"] },
  {
    name: "indentation steps each note from its own level, title notes unchanged",
    styles: { n1: { indentation: "_7" }, n2: { indentation: "_1" }, title: { indentation: "_3" } },
    selected: ["n1", "n2", TITLE],
    run: (o) => o.forwardIndentation(),
    expected: { n1: { indentation: "_0" }, n2: { indentation: "_2" }, n3: {}, title: { indentation: "_3" } },
    pick: ["indentation"],
  },
  { name: "indentation prev at _0 stays _0", styles: { n1: { indentation: "_0" }, n2: { indentation: "_4" } }, selected: ["n1", "n2"], run: (o) => o.backwardIndentation(), expected: { n1: { indentation: "_0" }, n2: { indentation: "_3" } }, pick: ["indentation"] },
  { name: "fade follows the first selected note: both end unfaded", styles: { n1: { faded: true } }, selected: ["n1", "n2"], run: (o) => o.applyFade(), expected: { n1: { faded: false }, n2: { faded: false } }, pick: ["faded"] },
  {
    name: "drop shadow 20 → 15, switched on, for a note without a border record",
    styles: {},
    selected: ["n1"],
    run: (o) => o.applyDropShadow(20),
    expected: { n1: { border: { hasDropShadow: true, dropShadowIntensity: 15 } } },
    pick: ["border"],
  },
  {
    name: "drop shadow default 2 → 3, switched off when the last note has one",
    styles: { n1: { border: { thickness: "_2" } }, n2: { border: { hasDropShadow: true, dropShadowIntensity: 9 } } },
    selected: ["n1", "n2"],
    run: (o) => o.applyDropShadow(),
    expected: { n1: { border: { thickness: "_2", hasDropShadow: false, dropShadowIntensity: 3 } }, n2: { border: { hasDropShadow: false, dropShadowIntensity: 3 } } },
    pick: ["border"],
  },
  { name: "task flips from the last selected note", styles: { n2: { isTask: true } }, selected: ["n1", "n2"], run: (o) => o.changeItemToTask(), expected: { n1: { isTask: false }, n2: { isTask: false } }, pick: ["isTask"] },
  {
    name: "headline overrides border, colours, fade and alignment",
    styles: { n1: { border: { thickness: "_3" }, textColor: "#111", fillColor: "#222", faded: true, textAlignment: "center", indentation: "_1" } },
    selected: ["n1"],
    run: (o) => o.makeItemHeadline(),
    expected: { n1: { fontSize: 28, textColor: "#fff", formattingOfTheEntireNote: { isBold: true }, assignedHotkey: ["mod+alt+Digit4"], indentation: "_1" } },
    pick: ["fontSize", "textColor", "formattingOfTheEntireNote", "assignedHotkey", "indentation", "border", "fillColor", "faded", "textAlignment"],
  },
  { name: "glowy border switches on", styles: {}, selected: ["n1"], run: (o) => o.applyGlowyBorder(), expected: { n1: { isGlowing: true } }, pick: ["isGlowing"] },
  { name: "glowy border pressed again switches off", styles: { n1: { isGlowing: true } }, selected: ["n1"], run: (o) => o.applyGlowyBorder(), expected: { n1: { isGlowing: false } }, pick: ["isGlowing"] },
];

const picked = (style: Style | undefined, keys: (keyof Style)[]) =>
  Object.fromEntries(keys.filter((key) => style?.[key] !== undefined).map((key) => [key, style![key]]));

describe("styling operations", () => {
  it.each(CASES)("$name, one undoable step", async ({ styles, selected, run, expected, pick }) => {
    await mapWith({ n1: styles.n1, n2: styles.n2, n3: styles.n3, title: styles.title });
    page.themeStore.fontSize = "18";
    select(...selected);
    const before = comparable(content());
    run(page.itemStyleOperations("m", () => {}));
    for (const [id, style] of Object.entries(expected)) {
      expect([id, picked(styleOf(id === "title" ? TITLE : id), pick)]).toEqual([id, style]);
    }
    expect(steps()).toBe(1);
    page.actionManager.undo();
    expect(comparable(content())).toEqual(before);
  });

  it("the headline pressed twice gives the same style", async () => {
    await mapWith({ n1: { fillColor: "#222" }, n2: undefined, n3: undefined, title: undefined });
    select("n1");
    const ops = page.itemStyleOperations("m", () => {});
    ops.makeItemHeadline();
    const once = styleOf("n1");
    ops.makeItemHeadline();
    expect(styleOf("n1")).toEqual(once);
  });

  it("nothing selected, or no note to read: no step and nothing changes", async () => {
    await mapWith({ n1: undefined, n2: undefined, n3: undefined, title: { faded: true } });
    const ops = page.itemStyleOperations("m", () => {});
    const before = comparable(content());
    for (const run of [ops.applyFade, ops.changeItemToTask, () => ops.applyTextAlignment("ArrowRight"), () => ops.applyFontSize("increment"), ops.forwardIndentation, ops.makeItemHeadline, ops.applyGlowyBorder]) run();
    // A title note alone: the operations that read a note in a stack find none.
    select(TITLE);
    for (const run of [ops.applyFade, ops.changeItemToTask, () => ops.applyTextAlignment("ArrowRight"), () => ops.applyDropShadow(5)]) run();
    expect(comparable(content())).toEqual(before);
    expect(steps()).toBe(0);
  });

  it("indentation redraws the connections after the step", async () => {
    await mapWith({ n1: undefined, n2: undefined, n3: undefined, title: undefined });
    select("n1");
    const redraw = vi.fn(() => expect(styleOf("n1")?.indentation).toBe("_1"));
    page.itemStyleOperations("m", redraw).forwardIndentation();
    expect(redraw).toHaveBeenCalledOnce();
  });

  it("setNextStyleValue refuses a style value it does not step", () => {
    expect(() => page.setNextStyleValue("m", "border" as never, "next")).toThrow(
      new Error("use only supported style - go to MapStoreFN_styles and add property to use"),
    );
  });
});

describe("a user style shortcut on the selection", () => {
  it("skips a __proto__ key and applies the rest, with its override option", async () => {
    const { handleGlobalStyleHotkeys } = await import("../../CoreComponents/Hotkeys/themeHotkeys");
    await mapWith({ n1: { textColor: "#111", fontSize: 9 }, n2: undefined, n3: undefined, title: undefined });
    select("n1");
    const styleObject = '{"__proto__":{"polluted":true},"fillColor":"#f00","override":false}';
    handleGlobalStyleHotkeys({ name: "x", shortcut: "mod+KeyJ", alternativeShortcut: null, styleObject, isActive: true });
    expect(styleOf("n1")).toEqual({ textColor: "#111", fontSize: 9, fillColor: "#f00" });
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
  });
});

describe("the anchored pop-ups", () => {
  it.each([
    ["nothing selected: nothing shows", [] as string[], ["BORDER"], { isActive: false, anchorComponent: "CLOSE" }],
    ["the same target again closes it", ["n1"], ["BORDER", "BORDER"], { isActive: false, anchorComponent: "CLOSE" }],
    ["another target replaces the shown one", ["n1"], ["borderWeightSelector", "TEXT"], { isActive: true, anchorComponent: "TEXT" }],
    ["fill", ["n1"], ["FILL"], { isActive: true, anchorComponent: "FILL" }],
  ] as const)("%s", async (_, selected, presses, expected) => {
    await mapWith({ n1: undefined, n2: undefined, n3: undefined, title: undefined });
    select(...selected);
    const ops = page.itemStyleOperations("m", () => {});
    const trigger = {
      BORDER: ops.triggerBorderColorSelection,
      TEXT: ops.triggerTextColorSelection,
      FILL: ops.triggerFillColorSelection,
      borderWeightSelector: ops.triggerBorderThicknessSelection,
    };
    for (const target of presses) trigger[target]();
    expect({ isActive: page.anchorMode.isActive, anchorComponent: page.anchorMode.anchorComponent }).toEqual(expected);
  });
});

describe("the multi-option button keys", () => {
  it("arrows move the focus round the buttons, Enter clicks the focused one, other keys are not handled", () => {
    document.body.innerHTML = `<div id="box"><button role="multi-option-button">B</button><span></span><button role="multi-option-button">I</button><button>other</button><button role="multi-option-button">U</button></div>`;
    const box = document.getElementById("box")!;
    const [bold, italic, underline] = [...box.querySelectorAll<HTMLButtonElement>('[role="multi-option-button"]')];
    const focusedName = () => (document.activeElement as HTMLElement | null)?.textContent;
    expect(page.moveFocusInButtons(box, "Enter")).toBe(false);
    expect([page.moveFocusInButtons(box, "ArrowRight"), focusedName()]).toEqual([true, "B"]);
    page.moveFocusInButtons(box, "ArrowLeft");
    expect(focusedName()).toBe("U");
    page.moveFocusInButtons(box, "ArrowRight");
    page.moveFocusInButtons(box, "ArrowRight");
    expect(focusedName()).toBe("I");
    const clicked = vi.fn();
    italic!.addEventListener("click", clicked);
    expect(page.moveFocusInButtons(box, "Enter")).toBe(true);
    expect(clicked).toHaveBeenCalledOnce();
    expect(page.moveFocusInButtons(box, "ArrowDown")).toBe(false);
    expect(page.stateOfItem({ style: { formattingOfTheEntireNote: { isBold: true } } })).toEqual({ isBold: true, isItalic: false, isUnderlined: false, isStrikeThrough: false });
    void bold;
    void underline;
  });
});
