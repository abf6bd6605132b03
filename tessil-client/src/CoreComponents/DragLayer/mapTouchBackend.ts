/**
 * The touch back end with one change: which drop targets lie under the pointer is found with
 * one hit test per move, walking up from the element there, instead of one hit test per
 * registered target. Every note and area of a map is a target, so a drag over a map of
 * thousands of notes would otherwise test the point thousands of times on each move.
 */
import type { BackendFactory, DragDropManager, DragDropMonitor, Unsubscribe } from "dnd-core";
import { TouchBackendImpl, type TouchBackendContext, type TouchBackendOptions } from "react-dnd-touch-backend";

const MOVES = ["mousemove", "touchmove"] as const;

export class MapTouchBackend extends TouchBackendImpl {
  private readonly dragMonitor: DragDropMonitor;
  private readonly targetsOf = new Map<Element, Set<string>>();
  private moveRoot: HTMLElement | undefined;

  constructor(manager: DragDropManager, context: TouchBackendContext, options: Partial<TouchBackendOptions>) {
    super(manager, context, options);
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
    for (let node = this.document?.elementFromPoint(point.clientX, point.clientY) ?? null; node; node = node.parentElement) {
      for (const id of this.targetsOf.get(node) ?? []) this.handleMove(event as MouseEvent | TouchEvent, id);
    }
  };
}

export const createMapTouchBackend: BackendFactory = (manager, context, options) =>
  new MapTouchBackend(manager, (context ?? {}) as TouchBackendContext, (options ?? {}) as Partial<TouchBackendOptions>);
