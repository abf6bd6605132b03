import type { ManagedMenuProps } from "./menuProps";

/** The menu of a quick-access row; drawn by its own module, which fills this in. */
export function QuickAccessItemsCM(_props: ManagedMenuProps) {
  return null;
}
