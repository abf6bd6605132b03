import { PlasmicShortcutLabel, type PlasmicShortcutLabelProps } from "./plasmic/tessil/PlasmicShortcutLabel";

export function ShortcutLabel(props: PlasmicShortcutLabelProps) {
  return <PlasmicShortcutLabel {...props} />;
}

export default ShortcutLabel;
