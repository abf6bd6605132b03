import type { MouseEvent } from "react";
import { PlasmicSuggestedCommand, type PlasmicSuggestedCommandProps } from "./plasmic/tessil/PlasmicSuggestedCommand";

export interface SuggestedCommandProps extends Omit<PlasmicSuggestedCommandProps, "onClick"> {
  handleOnClick?: (event: MouseEvent<HTMLDivElement>) => void;
}

/** A row of the command box; a click runs `handleOnClick`. */
export function SuggestedCommand({ handleOnClick, ...props }: SuggestedCommandProps) {
  return <PlasmicSuggestedCommand {...props} onClick={handleOnClick} />;
}

export default SuggestedCommand;
