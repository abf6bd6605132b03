import { PlasmicGlowingCircle, type PlasmicGlowingCircleProps } from "./plasmic/tessil/PlasmicGlowingCircle";

export function GlowingCircle(props: PlasmicGlowingCircleProps) {
  return <PlasmicGlowingCircle {...props} />;
}

export default GlowingCircle;
