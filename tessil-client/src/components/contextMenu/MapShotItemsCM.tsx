import type { ManagedMenuProps } from "./menuProps";

/** The menu of a mapshot card; drawn by its own module, which fills this in. */
export function MapShotItemsCM(_props: ManagedMenuProps) {
  return null;
}
