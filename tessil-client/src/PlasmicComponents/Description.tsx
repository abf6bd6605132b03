import { PlasmicDescription, type PlasmicDescriptionProps } from "./plasmic/tessil/PlasmicDescription";

export function Description(props: PlasmicDescriptionProps) {
  return <PlasmicDescription {...props} />;
}

export default Description;
