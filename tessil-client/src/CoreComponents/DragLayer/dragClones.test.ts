// @vitest-environment happy-dom
import { beforeEach, describe, expect, it } from "vitest";
import { SelectedContentRefStore, type SelectedNodeAndProps } from "../../stores/selectedContentRef";
import type { SelectedContent } from "../../stores/selectionTypes";
import { makeDragClones, moveDragClones, removeDragClones } from "./dragClones";

/*
 * The content layer: notes n1, n2 in wrappers inside stack s1; title note t1 of area A1;
 * area A1 holding stack s2 (one note); preview P1 and P2.
 */
const LAYER = `
  <div id="layer">
    <div id="s1" data-contained-area-id="none" style="contain: paint">
      <div class="wrap"><div id="n1">n1</div></div>
      <div class="wrap"><div id="n2">n2</div></div>
    </div>
    <div class="wrap"><div id="t1">t1</div></div>
    <div class="area-holder"><div id="A1" style="border: 3px solid red">A1</div></div>
    <div id="s2" data-contained-area-id="A1"><div class="wrap"><div id="n3">n3</div></div></div>
    <div id="P1">P1</div>
    <div id="P2">P2</div>
  </div>`;

let captures: SelectedContentRefStore;
const el = (id: string) => document.getElementById(id)!;

function capture(kind: "Note" | "Area" | "Preview", id: string, parentType: SelectedNodeAndProps["parentType"] = "STACK") {
  const ref = el(id);
  const cloneRef = ref.cloneNode(true) as HTMLElement;
  captures.add(kind, id, { id, ref, cloneRef, dimention: {} as never, style: undefined, parentType, parentId: "" });
}

const entry = (contentID: string, type: SelectedContent["type"]): SelectedContent => ({ contentID, type, parentType: "STACK", parentID: "" });
const texts = (made: ReturnType<typeof makeDragClones>) => made.clones.map((c) => c.element.textContent?.trim());

beforeEach(() => {
  document.body.innerHTML = LAYER;
  captures = new SelectedContentRefStore();
});

describe("the drag copies", () => {
  it("are made for captured notes of stacks, areas with their stacks and previews, in listing order", () => {
    capture("Note", "n2");
    capture("Note", "t1", "AREA");
    capture("Area", "A1");
    capture("Preview", "P1");
    const selection = [entry("n2", "Note"), entry("n1", "Note"), entry("t1", "Note"), entry("A1", "Area"), entry("P1", "Preview"), entry("c1", "connection")];
    const made = makeDragClones(selection, captures);

    // n1 has no capture and t1 is a title note: neither gets a copy
    expect(texts(made)).toEqual(["n2", "A1", "n3", "P1"]);
    const [note, areaCopy, stackCopy, previewCopy] = made.clones.map((c) => c.element);
    expect(note!.parentElement).toBe(el("n2").parentElement);
    expect(note!.style).toMatchObject({ position: "absolute", left: "0px", top: "0px", zIndex: "10", opacity: "0.6", pointerEvents: "none" });
    expect(areaCopy!.parentElement!.className).toBe("area-holder");
    expect(stackCopy!.parentElement!.id).toBe("layer");
    expect(previewCopy!.style.zIndex).toBe("100");
    // copies answer no lookup by identifier, inner ones included
    expect([...document.querySelectorAll("#n2, #A1, #s2, #n3, #P1")]).toHaveLength(5);
    expect(made.clones.every((c) => !c.element.id && !c.element.querySelector("[id]"))).toBe(true);
    // the note's wrapper and the preview are remembered for the end
    expect(made.sources).toEqual([el("n2").parentElement, el("P1")]);
  });

  it.each([
    ["a captured preview goes on", ["P1", "n1"], ["P1", "n1"]],
    ["a preview without a capture stops the copies after it", ["P2", "n1"], []],
  ])("%s", (_, ids, expected) => {
    capture("Preview", "P1");
    capture("Note", "n1");
    const selection = ids.map((id) => entry(id, id.startsWith("P") ? "Preview" : "Note"));
    expect(texts(makeDragClones(selection, captures))).toEqual(expected);
  });

  it("follow the pointer divided by the zoom, each with its own border, and go at the end", () => {
    capture("Note", "n1");
    capture("Area", "A1");
    const made = makeDragClones([entry("n1", "Note"), entry("A1", "Area")], captures);
    el("n1").parentElement!.style.opacity = "0.3";

    moveDragClones(made.clones, 200, -40, 2);
    expect(made.clones.map((c) => c.element.style.transform)).toEqual([
      "translate(100px, -20px)",
      "translate(101.5px, -18.5px)",
      "translate(100px, -20px)",
    ]);

    const copies = made.clones.map((c) => c.element);
    removeDragClones(made);
    expect(copies.every((copy) => !copy.isConnected)).toBe(true);
    expect(el("n1").parentElement!.style.opacity).toBe("");
    expect(made).toEqual({ clones: [], sources: [], uncontained: [] });
  });

  it("lift the paint containment of a note's stack for the drag, so its copy is not cut off outside it", () => {
    capture("Note", "n1");
    const made = makeDragClones([entry("n1", "Note")], captures);
    expect(el("s1").style.contain).toBe("none");
    expect(made.uncontained.map((lifted) => lifted.element)).toEqual([el("s1")]);
    removeDragClones(made);
    expect(el("s1").style.contain).toBe("paint");
  });

  it("start again where the pointer is on the next drag", () => {
    capture("Note", "n1");
    const first = makeDragClones([entry("n1", "Note")], captures);
    moveDragClones(first.clones, 50, 50, 1);
    removeDragClones(first);
    const second = makeDragClones([entry("n1", "Note")], captures);
    expect(second.clones[0]!.element.style.transform).toBe("");
  });
});
