// @vitest-environment happy-dom
import { afterEach, describe, expect, it } from "vitest";
import { findMatches, highlightMatches, HIGHLIGHT_CLASS } from "./findInPage";

afterEach(() => document.body.replaceChildren());

/** A page of paragraphs, each one text node, with the bar and an editing note beside them. */
function page(...texts: string[]) {
  const root = document.createElement("div");
  for (const text of texts) {
    const paragraph = document.createElement("p");
    paragraph.append(document.createTextNode(text));
    root.append(paragraph);
  }
  root.insertAdjacentHTML("beforeend", '<div class="search-ui"><span>zq zq</span></div><div contenteditable="true">zq</div><p>   </p>');
  document.body.append(root);
  const nodes = [...root.querySelectorAll("p")].map((p) => p.firstChild!);
  return { root, nodes };
}

const found = (root: Element, query: string) => findMatches(root, query).map((match) => [match.node.data, match.offset, match.text]);

describe("finding", () => {
  it.each<[string, string[], string, (string | number)[][]]>([
    ["every occurrence, without overlaps", ["zqxzqxzq"], "zq", [["zqxzqxzq", 0, "zq"], ["zqxzqxzq", 3, "zq"], ["zqxzqxzq", 6, "zq"]]],
    ["ignoring letter case", ["Banana"], "AN", [["Banana", 1, "an"], ["Banana", 3, "an"]]],
    ["aaa with aa once", ["aaa"], "aa", [["aaa", 0, "aa"]]],
    ["a full stop literally", ["zxz z.x"], "z.x", [["zxz z.x", 4, "z.x"]]],
    ["brackets, stars and backslashes literally", ["a[b]*\\c ab"], "[b]*\\", [["a[b]*\\c ab", 1, "[b]*\\"]]],
    ["markup-looking text as text", ["<b>x</b>"], "<b>", [["<b>x</b>", 0, "<b>"]]],
    ["nothing in the bar, the editor or blank text", ["none"], "zq", []],
    ["an empty text finds nothing", ["abc"], "", []],
  ])("%s", (_case, texts, query, expected) => {
    expect(found(page(...texts).root, query)).toEqual(expected);
  });

  it("a 10,000-character text is searched literally", () => {
    const long = "(.*)".repeat(2500);
    const { root } = page(`x${long}x`, long.slice(1));
    expect(found(root, long).map(([, offset]) => offset)).toEqual([1]);
  });
});

describe("highlighting and putting the page back", () => {
  it("wraps each match, marks the current one, and removal puts the same text nodes back", () => {
    const { root, nodes } = page("zqxzqxzq", "azq", "none");
    const highlights = highlightMatches(findMatches(root, "zq"), 1);
    const marked = [...root.querySelectorAll(`.${HIGHLIGHT_CLASS}`)].map((element) => [element.textContent, element.getAttribute("data-search-index"), element.className]);
    expect(marked).toEqual([
      ["zq", "0", "search-highlight"],
      ["zq", "1", "search-highlight current"],
      ["zq", "2", "search-highlight"],
      ["zq", "3", "search-highlight"],
    ]);
    expect(root.querySelector("p")!.textContent).toBe("zqxzqxzq");
    highlights.remove();
    expect(root.querySelectorAll(`.${HIGHLIGHT_CLASS}`)).toHaveLength(0);
    const paragraphs = [...root.querySelectorAll("p")].slice(0, 3);
    expect(paragraphs.map((p) => [p.childNodes.length, p.firstChild === nodes[paragraphs.indexOf(p)], p.textContent])).toEqual([
      [1, true, "zqxzqxzq"],
      [1, true, "azq"],
      [1, true, "none"],
    ]);
  });

  it("markup-looking text is highlighted as text: no element is made from it", () => {
    const { root } = page("<b>x</b>");
    highlightMatches(findMatches(root, "x"), 0);
    expect(root.querySelectorAll("b")).toHaveLength(0);
    expect(root.querySelector(`.${HIGHLIGHT_CLASS}`)!.textContent).toBe("x");
  });

  it.each<[string, (node: Text, paragraph: HTMLElement) => void, string]>([
    ["its owner rewrote the text", (node) => (node.data = "fresh"), "fresh"],
    ["its owner removed the text node", (node, paragraph) => paragraph.removeChild(node), ""],
    ["the whole paragraph went (its own copy is left whole)", (_node, paragraph) => paragraph.remove(), "zqxzqxzq"],
  ])("when %s under the highlights, removal throws nothing and leaves the owner's text", (_case, change, left) => {
    const { root, nodes } = page("zqxzqxzq");
    const paragraph = root.querySelector("p")!;
    const highlights = highlightMatches(findMatches(root, "zq"), 0);
    change(nodes[0] as Text, paragraph);
    expect(() => highlights.remove()).not.toThrow();
    expect(paragraph.textContent).toBe(left);
    expect(root.querySelectorAll(`.${HIGHLIGHT_CLASS}`)).toHaveLength(0);
  });
});
