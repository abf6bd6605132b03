import { PlasmicSliderThumb, type PlasmicSliderThumbProps } from "./plasmic/tessil/PlasmicSliderThumb";

export function SliderThumb(props: PlasmicSliderThumbProps) {
  return <PlasmicSliderThumb {...props} />;
}

export default SliderThumb;
