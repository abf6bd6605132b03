import { PlasmicSelect__Overlay, type PlasmicSelect__OverlayProps } from "./plasmic/tessil/PlasmicSelect__Overlay";

export function Select__Overlay(props: PlasmicSelect__OverlayProps) {
  return <PlasmicSelect__Overlay {...props} />;
}

export default Select__Overlay;
