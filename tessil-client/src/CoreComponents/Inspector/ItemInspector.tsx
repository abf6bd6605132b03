export interface ItemInspectorProps {
  /** The entity the inspector shows: the last selected one. */
  lastSelectedID: string;
}

/** The item inspector the anchored pop-up shows for the "inspector" target; drawn by the inspector's own module. */
export function ItemInspector(_props: ItemInspectorProps) {
  return null;
}
