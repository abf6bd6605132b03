import type { CSSProperties, MouseEvent } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, passthrough, renderNode, variantClasses, type NodeOverride } from "../runtime";
import { ArrowLeftSvgIcon } from "./icons/PlasmicIcon__DashboardGlyphs";
import sty from "./PlasmicTopLeftButton.module.css";

export interface PlasmicTopLeftButtonProps {
  context?: "dashboard" | "map";
  onClick?: (event: MouseEvent<HTMLButtonElement>) => void;
  className?: string;
  style?: CSSProperties;
  root?: NodeOverride;
  [passthrough: `data-${string}` | `aria-${string}`]: unknown;
}

/** The logo button: the logo on the dashboard, a back arrow on a map. */
export function PlasmicTopLeftButton(props: PlasmicTopLeftButtonProps) {
  const context = props.context ?? "dashboard";
  const className = clsx(PROJECT_CSS, sty.root, variantClasses(sty, { context }), props.className);
  return renderNode(
    "button",
    {
      "aria-label": context === "map" ? "Back" : "Tessil",
      ...passthrough(props as Record<string, unknown>),
      type: "button",
      onClick: props.onClick,
      className,
      style: props.style,
      "data-plasmic-root": "",
    },
    props.root,
    <>
      <img className={sty.logo} src="/images/tessil-logo-text-large.png" alt="" draggable={false} />
      <ArrowLeftSvgIcon className={sty.arrow} />
    </>,
  );
}
