import { PlasmicLabel, type PlasmicLabelProps } from "./plasmic/tessil/PlasmicLabel";

export function Label(props: PlasmicLabelProps) {
  return <PlasmicLabel {...props} />;
}

export default Label;
