import { PlasmicContextMenu, type PlasmicContextMenuProps } from "./plasmic/tessil/PlasmicContextMenu";

export type ContextMenuProps = PlasmicContextMenuProps;

export function ContextMenu(props: ContextMenuProps) {
  return <PlasmicContextMenu {...props} />;
}

export default ContextMenu;
