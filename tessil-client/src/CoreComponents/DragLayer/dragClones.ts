/**
 * The see-through copies a drag shows of everything selected. Each copy sits inside the
 * content layer beside its source, so it shares the source's size and zoom without any
 * measuring; while the pointer moves only its transform changes.
 */
import { cDragpreviewStyle } from "../../stores/constants";
import type { SelectedContentRefStore } from "../../stores/selectedContentRef";
import type { SelectedContent } from "../../stores/selectionTypes";

export interface DragClone {
  element: HTMLElement;
  /** The copy's own left and top border widths, read once when the drag starts. */
  borderLeft: number;
  borderTop: number;
}

/** What one drag made: the copies, and the sources whose inline opacity the end clears. */
export interface DragClones {
  clones: DragClone[];
  sources: HTMLElement[];
  /** Ancestors whose paint containment is lifted for the drag, with their own inline value. */
  uncontained: { element: HTMLElement; contain: string }[];
}

export const DRAG_CLONE_CLASS = "drag-clone";
const NOTE_CLONE_Z = "10";
const PREVIEW_CLONE_Z = "100";

/**
 * A copy must not answer lookups by identifier nor take hits: the drop is decided by what
 * lies under the pointer, and the copies follow the pointer.
 */
function seeThrough(element: HTMLElement, left: number | undefined, top: number | undefined, zIndex?: string): HTMLElement {
  element.removeAttribute("id");
  element.classList.add(DRAG_CLONE_CLASS);
  const { style } = element;
  style.position = "absolute";
  if (left !== undefined) style.left = `${left}px`;
  if (top !== undefined) style.top = `${top}px`;
  if (zIndex) style.zIndex = zIndex;
  style.opacity = cDragpreviewStyle.opacity;
  style.pointerEvents = "none";
  style.transform = "";
  return element;
}

/** A fresh deep copy without identifiers, inner ones included (a stack copy holds notes). */
export function freshCopy(element: HTMLElement): HTMLElement {
  const copy = element.cloneNode(true) as HTMLElement;
  copy.removeAttribute("id");
  for (const inner of copy.querySelectorAll("[id]")) inner.removeAttribute("id");
  return copy;
}

const CLIPS_PAINT = /paint|content|strict/;

/**
 * A note's copy sits inside its stack, and a stack may contain its paint (it then draws
 * faster while the map pans); the copy dragged out of it would be cut off. Such ancestors draw
 * unclipped for the drag. Read first, then written, so the page's style is worked out once.
 */
function liftPaintContainment(wrappers: readonly HTMLElement[]): DragClones["uncontained"] {
  const seen = new Set<Element>();
  const clipping: HTMLElement[] = [];
  for (const wrapper of wrappers) {
    for (let node: HTMLElement | null = wrapper; node && node !== node.ownerDocument.body && !seen.has(node); node = node.parentElement) {
      seen.add(node);
      if (CLIPS_PAINT.test(getComputedStyle(node).contain)) clipping.push(node);
    }
  }
  return clipping.map((element) => {
    const lifted = { element, contain: element.style.contain };
    element.style.contain = "none";
    return lifted;
  });
}

const isNoteEntry = (entry: SelectedContent) => entry.type === "Note" || entry.type === "Image" || entry.type === "Button";

/**
 * Makes the copies for a drag, once, for each selected identifier in listing order. Things
 * without a capture get none; a preview without one ends the copying for all that follow.
 */
export function makeDragClones(selection: readonly SelectedContent[], captures: SelectedContentRefStore): DragClones {
  const appended: HTMLElement[] = [];
  const sources: HTMLElement[] = [];
  const wrappers: HTMLElement[] = [];
  for (const entry of selection) {
    const id = entry.contentID;
    if (isNoteEntry(entry)) {
      const capture = captures.getNodeWithID("Note", id);
      // Area title notes move with their area.
      const wrapper = capture?.parentType === "STACK" ? capture.ref.parentElement : null;
      if (!capture || !wrapper) continue;
      wrapper.append(seeThrough(capture.cloneRef, 0, 0, NOTE_CLONE_Z));
      appended.push(capture.cloneRef);
      sources.push(wrapper);
      wrappers.push(wrapper);
    } else if (entry.type === "Area") {
      const capture = captures.getNodeWithID("Area", id);
      const parent = capture?.ref.parentElement;
      if (!capture || !parent) continue;
      parent.append(seeThrough(capture.cloneRef, capture.ref.offsetLeft, capture.ref.offsetTop));
      appended.push(capture.cloneRef);
      const document = capture.ref.ownerDocument;
      for (const stack of document.querySelectorAll<HTMLElement>(`[data-contained-area-id="${CSS.escape(id)}"]`)) {
        if (!stack.parentElement || stack.classList.contains(DRAG_CLONE_CLASS)) continue;
        const copy = seeThrough(freshCopy(stack), stack.offsetLeft, stack.offsetTop);
        stack.parentElement.append(copy);
        appended.push(copy);
      }
    } else if (entry.type === "Preview") {
      const capture = captures.getNodeWithID("Preview", id);
      if (!capture) break;
      const parent = capture.ref.parentElement;
      if (!parent) continue;
      const copy = seeThrough(freshCopy(capture.ref), undefined, undefined, PREVIEW_CLONE_Z);
      parent.append(copy);
      appended.push(copy);
      sources.push(capture.ref);
    }
  }
  // Read after all are in the page: one style pass for every copy.
  const clones = appended.map((element) => {
    const computed = getComputedStyle(element);
    return { element, borderLeft: parseFloat(computed.borderLeftWidth) || 0, borderTop: parseFloat(computed.borderTopWidth) || 0 };
  });
  return { clones, sources, uncontained: liftPaintContainment(wrappers) };
}

/** The pointer's travel (window pixels) shown inside the content layer at zoom `zoom`. */
export function moveDragClones(clones: readonly DragClone[], dx: number, dy: number, zoom: number): void {
  for (const { element, borderLeft, borderTop } of clones) {
    element.style.transform = `translate(${(borderLeft + dx) / zoom}px, ${(borderTop + dy) / zoom}px)`;
  }
}

/** The end of a drag, with or without a drop. */
export function removeDragClones(made: DragClones): void {
  for (const { element } of made.clones) element.remove();
  for (const source of made.sources) source.style.opacity = "";
  for (const { element, contain } of made.uncontained) element.style.contain = contain;
  made.clones.length = 0;
  made.sources.length = 0;
  made.uncontained.length = 0;
}
