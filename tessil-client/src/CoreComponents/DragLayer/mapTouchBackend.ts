/**
 * The touch back end with one change: what lies under the pointer is found with one hit test
 * per move, walking up from the element there. The library tests the point once per
 * registered drop target and then lists every element at the point; every note and area of a
 * map is a target, so on a map of thousands of notes each move would cost thousands of hit
 * tests. A target takes a drop only when it holds the element under the pointer, so the
 * element's ancestors are all the library needs.
 */
import type { BackendFactory, DragDropManager, DragDropMonitor, Unsubscribe } from "dnd-core";
import { TouchBackendImpl, type TouchBackendContext, type TouchBackendOptions } from "react-dnd-touch-backend";

const MOVES = ["mousemove", "touchmove"] as const;

/**
 * The element under a point and its ancestors, innermost first. A move's hover pass finds
 * them and leaves them for the library's own pass over the same move, which takes them once.
 */
class PointHits {
  document: Document | undefined;
  private left: { x: number; y: number; chain: HTMLElement[] } | undefined;

  private at(x: number, y: number): HTMLElement[] {
    const chain: HTMLElement[] = [];
    for (let node = this.document?.elementFromPoint(x, y) ?? null; node; node = node.parentElement) chain.push(node as HTMLElement);
    return chain;
  }

  find(x: number, y: number): HTMLElement[] {
    const chain = this.at(x, y);
    this.left = { x, y, chain };
    return chain;
  }

  take(x: number, y: number): HTMLElement[] {
    const left = this.left;
    this.left = undefined;
    return left?.x === x && left.y === y ? left.chain : this.at(x, y);
  }
}

export class MapTouchBackend extends TouchBackendImpl {
  private readonly dragMonitor: DragDropMonitor;
  private readonly hits: PointHits;
  private readonly targetsOf = new Map<Element, Set<string>>();
  private moveRoot: HTMLElement | undefined;

  constructor(manager: DragDropManager, context: TouchBackendContext, options: Partial<TouchBackendOptions>) {
    const hits = new PointHits();
    super(manager, context, { ...options, getDropTargetElementsAtPoint: (x, y) => hits.take(x, y) });
    hits.document = this.document;
    this.hits = hits;
    this.dragMonitor = manager.getMonitor();
  }

  override setup(): void {
    super.setup();
    // The body, as the library's own listeners: after the document's capture phase resets the
    // hovered list and before its bubbling phase reads it.
    this.moveRoot = this.document?.body;
    for (const type of MOVES) this.moveRoot?.addEventListener(type, this.hoverTargetsAtPoint, { passive: false });
  }

  override teardown(): void {
    for (const type of MOVES) this.moveRoot?.removeEventListener(type, this.hoverTargetsAtPoint);
    this.moveRoot = undefined;
    super.teardown();
  }

  override connectDropTarget(targetId: string, node: HTMLElement): Unsubscribe {
    this.targetNodes.set(targetId, node);
    const ids = this.targetsOf.get(node) ?? new Set<string>();
    ids.add(targetId);
    this.targetsOf.set(node, ids);
    return () => {
      this.targetNodes.delete(targetId);
      ids.delete(targetId);
      if (!ids.size && this.targetsOf.get(node) === ids) this.targetsOf.delete(node);
    };
  }

  private readonly hoverTargetsAtPoint = (event: Event): void => {
    if (!this.dragMonitor.isDragging()) return;
    const point = "touches" in event ? (event as TouchEvent).touches[0] : (event as MouseEvent);
    if (!point) return;
    for (const node of this.hits.find(point.clientX, point.clientY)) {
      for (const id of this.targetsOf.get(node) ?? []) this.handleMove(event as MouseEvent | TouchEvent, id);
    }
  };
}

export const createMapTouchBackend: BackendFactory = (manager, context, options) =>
  new MapTouchBackend(manager, (context ?? {}) as TouchBackendContext, (options ?? {}) as Partial<TouchBackendOptions>);
