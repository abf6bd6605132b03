/**
 * The captured page elements of selected things, with clean copies made at capture time so
 * a drag can show its previews at once, and their measurements.
 */
import type { AreaData, ItemData, ParentType, PreviewData, RichTextDocument, Style } from "./types";

export type CaptureKind = "Note" | "Area" | "Preview";

/** A window rectangle, as a plain record. */
export interface Rect {
  x: number;
  y: number;
  width: number;
  height: number;
  left: number;
  top: number;
  right: number;
  bottom: number;
}

export interface SelectedNodeAndProps {
  id: string;
  ref: HTMLElement;
  /** The element as it looks unselected. */
  cloneRef: HTMLElement;
  /** The window rectangle at capture time, its width the unscaled layout width. */
  dimention: Rect;
  style: Style | undefined;
  parentType: ParentType;
  parentId: string;
  connections?: string[];
  note?: ItemData;
  slateContentRef?: RichTextDocument | null;
  isContainedInArea?: string;
  encompassingStack?: string[];
}

const rect = (left: number, top: number, right: number, bottom: number): Rect => ({
  x: left,
  y: top,
  left,
  top,
  right,
  bottom,
  width: right - left,
  height: bottom - top,
});

export class SelectedContentRefStore {
  readonly Note = new Map<string, SelectedNodeAndProps>();
  readonly Area = new Map<string, SelectedNodeAndProps>();
  readonly Preview = new Map<string, SelectedNodeAndProps>();

  add(kind: CaptureKind, id: string, props: SelectedNodeAndProps): void {
    this[kind].set(id, props);
  }

  remove(kind: CaptureKind, id: string): void {
    this[kind].delete(id);
  }

  clear(): void {
    this.Note.clear();
    this.Area.clear();
    this.Preview.clear();
  }

  getNodeWithID(kind: CaptureKind, id: string): SelectedNodeAndProps | undefined {
    return this[kind].get(id);
  }

  /**
   * Captures of a kind in capture order; area title notes only when asked. A count gives
   * up to count + 1 captures: the stack placeholder asks for 5 and draws six.
   */
  getAllNodes(kind: CaptureKind, withTitleNote = false, count?: number): SelectedNodeAndProps[] {
    let nodes = [...this[kind].values()];
    if (kind === "Note" && !withTitleNote) nodes = nodes.filter((node) => node.parentType === "STACK");
    return count === undefined ? nodes : nodes.slice(0, count + 1);
  }

  /**
   * The window rectangle around the captured notes and areas: per stack, from the first
   * captured note's top-left to the last one's bottom and the stack's right edge; areas
   * whole. Elements no longer in the page are skipped; null when nothing is left.
   */
  getSelectedItemBoundingBox(): Rect | null {
    const boxes: Rect[] = [];
    const stacks = new Map<string, HTMLElement[]>();
    for (const node of this.Note.values()) {
      if (!node.ref.isConnected) continue;
      stacks.set(node.parentId, [...(stacks.get(node.parentId) ?? []), node.ref]);
    }
    for (const elements of stacks.values()) {
      const first = elements[0]!.getBoundingClientRect();
      const last = elements.at(-1)!.getBoundingClientRect();
      const stack = elements[0]!.closest(".stack")?.getBoundingClientRect();
      boxes.push(rect(first.left, first.top, stack?.right ?? Math.max(first.right, last.right), last.bottom));
    }
    for (const node of this.Area.values()) {
      if (!node.ref.isConnected) continue;
      const { left, top, right, bottom } = node.ref.getBoundingClientRect();
      boxes.push(rect(left, top, right, bottom));
    }
    if (!boxes.length) return null;
    return rect(
      Math.min(...boxes.map((b) => b.left)),
      Math.min(...boxes.map((b) => b.top)),
      Math.max(...boxes.map((b) => b.right)),
      Math.max(...boxes.map((b) => b.bottom)),
    );
  }
}

/** The window's captures. */
export const selectedContentRef = new SelectedContentRefStore();

/** The element as it looks unselected: no selection ring, no glow. */
function cleanClone(element: HTMLElement): HTMLElement {
  const clone = element.cloneNode(true) as HTMLElement;
  const find = (id: string) => (clone.id === id ? clone : clone.querySelector<HTMLElement>(`#${id}`));
  const shadow = find("selectionShadow");
  if (shadow) shadow.style.boxShadow = "none";
  const glow = find("glow-effect");
  if (glow) glow.style.backgroundColor = "transparent";
  return clone;
}

export interface CaptureOptions {
  parentName: ParentType;
  parentId: string;
  type: CaptureKind;
  isContainedInArea?: string;
}

type ElementHandle = HTMLElement | { current: HTMLElement | null } | null | undefined;

/** Captures a selected note, area or preview from its live element. */
export function updateRefStore(
  handle: ElementHandle,
  entity: ItemData | AreaData | PreviewData,
  { parentName, parentId, type, isContainedInArea }: CaptureOptions,
): void {
  const element = handle && "current" in handle ? handle.current : handle;
  if (!element) return;
  const { left, top, bottom } = element.getBoundingClientRect();
  const base = {
    ref: element,
    cloneRef: cleanClone(element),
    dimention: rect(left, top, left + element.offsetWidth, bottom),
    style: entity.style,
    parentType: parentName,
    parentId,
  };
  if (type === "Note") {
    const item = entity as ItemData;
    selectedContentRef.add("Note", item.itemId, {
      ...base,
      id: item.itemId,
      connections: item.connections,
      note: item,
      slateContentRef: item.content.slateContent,
      isContainedInArea,
    });
  } else if (type === "Area") {
    const area = entity as AreaData;
    selectedContentRef.add("Area", area.areaId, {
      ...base,
      id: area.areaId,
      connections: area.connection,
      encompassingStack: area.encompassingStacks,
    });
  } else {
    selectedContentRef.add("Preview", (entity as PreviewData).previewId, { ...base, id: (entity as PreviewData).previewId });
  }
}
