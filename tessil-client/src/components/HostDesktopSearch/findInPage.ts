/**
 * Finding a text in the page and marking each occurrence, without taking the page's text
 * apart for good. The page's text nodes belong to React and the note editor, which keep
 * references to them: a highlight splits a text node in place (the original node stays where
 * it was, holding the text before the first match) and removing the highlights merges the
 * pieces back into that same node. Page text is only ever handled as text.
 */

export const HIGHLIGHT_CLASS = "search-highlight";
export const CURRENT_CLASS = "current";
/** Marks the find bar, whose own text is never searched. */
export const SEARCH_UI_CLASS = "search-ui";

export interface FindMatch {
  node: Text;
  /** Where the match starts in the node's text. */
  offset: number;
  length: number;
  text: string;
}

const escapePattern = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

/** Elements whose text is never searched: the bar, existing highlights, text being edited. */
function skipsSubtree(element: Element): boolean {
  return (
    element.classList.contains(SEARCH_UI_CLASS) ||
    element.classList.contains(HIGHLIGHT_CLASS) ||
    element.getAttribute("contenteditable") === "true"
  );
}

/** Every occurrence of `query` under `root`, taken literally and ignoring letter case, in document order, without overlaps. */
export function findMatches(root: Element, query: string): FindMatch[] {
  if (query === "") return [];
  const pattern = new RegExp(escapePattern(query), "gi");
  const walker = root.ownerDocument.createTreeWalker(root, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT, {
    acceptNode: (node) => {
      if (node.nodeType === Node.ELEMENT_NODE) return skipsSubtree(node as Element) ? NodeFilter.FILTER_REJECT : NodeFilter.FILTER_SKIP;
      return node.parentElement && (node as Text).data.trim() !== "" ? NodeFilter.FILTER_ACCEPT : NodeFilter.FILTER_SKIP;
    },
  });
  const matches: FindMatch[] = [];
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const text = node as Text;
    pattern.lastIndex = 0;
    for (let found = pattern.exec(text.data); found; found = pattern.exec(text.data)) {
      matches.push({ node: text, offset: found.index, length: found[0].length, text: found[0] });
    }
  }
  return matches;
}

/** A text node that highlights split: the node itself, the text it was left with, and the pieces after it. */
interface SplitNode {
  original: Text;
  leftWith: string;
  pieces: Node[];
}

export interface Highlights {
  /** The highlight elements, by match index. */
  elements: HTMLElement[];
  /** Puts every split text node back as it was. */
  remove(): void;
}

export const NO_HIGHLIGHTS: Highlights = { elements: [], remove: () => {} };

/**
 * Wraps every match in a highlight element (`data-search-index` its position, the class
 * "current" on the match at `current`). The matches must come from one `findMatches` over
 * the page as it still is.
 */
export function highlightMatches(matches: readonly FindMatch[], current: number): Highlights {
  const elements: HTMLElement[] = [];
  const splits: SplitNode[] = [];
  let index = 0;
  while (index < matches.length) {
    const original = matches[index]!.node;
    const split: SplitNode = { original, leftWith: "", pieces: [] };
    let rest = original;
    let consumed = 0;
    for (; index < matches.length && matches[index]!.node === original; index++) {
      const match = matches[index]!;
      const matched = rest.splitText(match.offset - consumed);
      const after = matched.splitText(match.length);
      const highlight = original.ownerDocument.createElement("span");
      highlight.className = index === current ? `${HIGHLIGHT_CLASS} ${CURRENT_CLASS}` : HIGHLIGHT_CLASS;
      highlight.dataset.searchIndex = String(index);
      matched.replaceWith(highlight);
      highlight.appendChild(matched);
      elements[index] = highlight;
      split.pieces.push(highlight, after);
      rest = after;
      consumed = match.offset + match.length;
    }
    split.leftWith = original.data;
    splits.push(split);
  }
  return { elements, remove: () => splits.forEach(restore) };
}

function restore({ original, leftWith, pieces }: SplitNode): void {
  const parent = original.parentNode;
  // When the owner has rewritten the node or moved its pieces, what it holds now is its text;
  // only the pieces left over go.
  const intact = parent !== null && original.data === leftWith && pieces.every((piece) => piece.parentNode === parent);
  if (intact) original.data = leftWith + pieces.map((piece) => piece.textContent ?? "").join("");
  for (const piece of pieces) piece.parentNode?.removeChild(piece);
}

/** Replaces highlight elements that no record knows of (none, normally) by their text. */
export function sweepHighlights(root: Element): void {
  const touched = new Set<Node>();
  for (const stray of root.querySelectorAll(`.${HIGHLIGHT_CLASS}`)) {
    const parent = stray.parentNode;
    if (!parent) continue;
    parent.replaceChild(root.ownerDocument.createTextNode(stray.textContent ?? ""), stray);
    touched.add(parent);
  }
  for (const parent of touched) parent.normalize();
}
