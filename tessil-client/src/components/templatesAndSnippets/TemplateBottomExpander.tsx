import { PlasmicTemplateBottomExpander } from "../../PlasmicComponents/plasmic/tessil/PlasmicTemplateBottomExpander";
import type { TemplateKind } from "../../CoreComponents/Templates/templatesAndSnippets";

export interface TemplateBottomExpanderProps {
  mode: TemplateKind;
  isExpanded: boolean;
  bottomExpanderButtonOnClick: () => void;
}

/** The expand control over the bottom of a template's picture; a click toggles the expansion. */
export function TemplateBottomExpander({ mode, isExpanded, bottomExpanderButtonOnClick }: TemplateBottomExpanderProps) {
  return <PlasmicTemplateBottomExpander data-testid="template-expander" mode={mode} isExpanded={isExpanded} onClick={bottomExpanderButtonOnClick} />;
}

export default TemplateBottomExpander;
