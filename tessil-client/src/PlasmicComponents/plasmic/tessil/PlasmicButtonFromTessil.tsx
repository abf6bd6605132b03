import { joinStyleModules } from "../runtime";
import { renderButton, type ButtonUseCase, type PlasmicButtonProps } from "./PlasmicButton";
import base from "./PlasmicButton.module.css";
import own from "./PlasmicButtonFromTessil.module.css";
import { renderNode, type NodeOverride } from "../runtime";

export type ButtonFromTessilUseCase = ButtonUseCase | "plusButton";

export interface PlasmicButtonFromTessilProps extends PlasmicButtonProps<ButtonFromTessilUseCase> {
  svg?: NodeOverride;
}

const sty = joinStyleModules(base, own);

const look = {
  sty,
  defaultChildren: "button text",
  extraNodes: (props: Record<string, unknown>) =>
    renderNode(
      "svg",
      { className: sty.svg, viewBox: "0 0 24 24", fill: "none", stroke: "currentColor", strokeWidth: 2, "aria-hidden": true },
      props.svg as NodeOverride,
      <path d="M12 5v14M5 12h14" strokeLinecap="round" />,
    ),
};

/** The brand-styled button: the general button's looks plus the plus-sign use case. */
export function PlasmicButtonFromTessil(props: PlasmicButtonFromTessilProps) {
  return renderButton(look, props);
}
