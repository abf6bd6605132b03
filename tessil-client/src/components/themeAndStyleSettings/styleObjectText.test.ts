import { describe, expect, it } from "vitest";
import { editorTextOf, mergeEditedStyle, storedStyleObject, styleTextWithout, CSS_HIDDEN_KEYS } from "./styleObjectText";

const STORED = JSON.stringify({ fontSize: 18, textColor: "#fff", assignedHotkey: ["a"], customWidth: 300, label: "x", indentation: "_2", border: { color: "#000", thickness: "_1" } });

describe("the style object as the row edits it", () => {
  it("the editor shows the object indented by two spaces without the four hidden keys; css keeps the indentation", () => {
    expect(editorTextOf(STORED)).toBe(JSON.stringify({ fontSize: 18, textColor: "#fff", border: { color: "#000", thickness: "_1" } }, null, 2));
    expect(JSON.parse(styleTextWithout(STORED, CSS_HIDDEN_KEYS))).toEqual({ fontSize: 18, textColor: "#fff", indentation: "_2", border: { color: "#000", thickness: "_1" } });
  });

  it.each([["[1,2]"], ['"text"'], ["7"], ["null"], ["{not json"], [""]])("a stored %o counts as empty and shows {}", (stored) => {
    expect([storedStyleObject(stored), editorTextOf(stored)]).toEqual([{}, "{}"]);
  });

  it.each([
    ["18 → 20 changes only fontSize", '{ "fontSize": 20, "textColor": "#fff" }', { fontSize: 20 }],
    ["a deleted line keeps its key", '{ "fontSize": 18 }', {}],
    ["a nested edit merges key by key", '{ "border": { "color": "#f00" } }', { border: { color: "#f00", thickness: "_1" } }],
    ["a new key is added", '{ "faded": true }', { faded: true }],
    ["prototype keys are skipped", '{ "__proto__": { "polluted": 1 }, "constructor": 1, "prototype": 2, "faded": true }', { faded: true }],
  ])("%s", (_case, edited, changed) => {
    const result = mergeEditedStyle(STORED, edited);
    expect(result.ok).toBe(true);
    expect(result.ok && JSON.parse(result.styleObject)).toEqual({ ...JSON.parse(STORED), ...changed });
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
  });

  it.each([["{ fontSize: 20 }"], ["[1]"], ['"text"'], ["20"], ["null"], [""]])("editor text %o is refused", (edited) => {
    expect(mergeEditedStyle(STORED, edited)).toEqual({ ok: false });
  });

  it("merges over a stored object that is not JSON as over an empty one", () => {
    expect(mergeEditedStyle("oops", '{"fontSize":12}')).toEqual({ ok: true, styleObject: '{"fontSize":12}' });
  });
});
