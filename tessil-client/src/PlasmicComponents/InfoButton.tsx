import { PlasmicInfoButton, type PlasmicInfoButtonProps } from "./plasmic/tessil/PlasmicInfoButton";

/** The info glyph; its element reference reaches the glyph's box, so it can trigger a tooltip. */
export function InfoButton(props: PlasmicInfoButtonProps) {
  return <PlasmicInfoButton {...props} />;
}

export default InfoButton;
