import type { ContextMenuContext } from "../../stores/types";

/** What the manager hands every menu. */
export interface ManagedMenuProps {
  context: ContextMenuContext;
  /** The state's position: where the menu opens, before placement. */
  rawPosition: { x: number; y: number };
  closeFn: () => void;
}
