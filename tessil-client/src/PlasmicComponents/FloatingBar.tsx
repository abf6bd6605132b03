import { PlasmicFloatingBar, type PlasmicFloatingBarProps } from "./plasmic/tessil/PlasmicFloatingBar";

export function FloatingBar(props: PlasmicFloatingBarProps) {
  return <PlasmicFloatingBar {...props} />;
}

export default FloatingBar;
