import type { ManagedMenuProps } from "./menuProps";

/** The menu of a sequence row; drawn by its own module, which fills this in. */
export function SequenceItemsCM(_props: ManagedMenuProps) {
  return null;
}
