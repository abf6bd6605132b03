import type { ManagedMenuProps } from "./menuProps";

/** The menu of a dashboard card; drawn by its own module, which fills this in. */
export function LargeItemsCM(_props: ManagedMenuProps) {
  return null;
}
