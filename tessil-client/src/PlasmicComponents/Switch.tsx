import { PlasmicSwitch, type PlasmicSwitchProps } from "./plasmic/tessil/PlasmicSwitch";

export function Switch(props: PlasmicSwitchProps) {
  return <PlasmicSwitch {...props} />;
}

export default Switch;
