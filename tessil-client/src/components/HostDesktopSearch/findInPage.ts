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

/** Text never searched: the bar's, inside existing highlights, and text being edited. */
const SKIPPED = `.${SEARCH_UI_CLASS}, .${HIGHLIGHT_CLASS}, [contenteditable="true"]`;

/**
 * Every occurrence of `query` under `root`, taken literally and ignoring letter case, in
 * document order, without overlaps. Text nodes are tested first and their ancestors only when
 * they hold a match: walking with a filter that looks at every element costs far more on a
 * large map.
 */
export function findMatches(root: Element, query: string): FindMatch[] {
  if (query === "") return [];
  const pattern = new RegExp(escapePattern(query), "gi");
  const walker = root.ownerDocument.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  const matches: FindMatch[] = [];
  for (let node = walker.nextNode() as Text | null; node; node = walker.nextNode() as Text | null) {
    const data = node.data;
    pattern.lastIndex = 0;
    let found = pattern.exec(data);
    if (!found) continue;
    const parent = node.parentElement;
    if (!parent || data.trim() === "" || parent.closest(SKIPPED)) continue;
    for (; found; found = pattern.exec(data)) matches.push({ node, offset: found.index, length: found[0].length, text: found[0] });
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
