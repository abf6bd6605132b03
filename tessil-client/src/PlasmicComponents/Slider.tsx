import { PlasmicSlider, type PlasmicSliderProps } from "./plasmic/tessil/PlasmicSlider";

export function Slider(props: PlasmicSliderProps) {
  return <PlasmicSlider {...props} />;
}

export default Slider;
