import type { CSSProperties, MouseEvent } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, passthrough, renderNode, variantClasses, type NodeOverride } from "../runtime";
import sty from "./PlasmicGlowingCircle.module.css";

export interface PlasmicGlowingCircleProps {
  color?: "red" | "yellow";
  onClick?: (event: MouseEvent<HTMLDivElement>) => void;
  className?: string;
  style?: CSSProperties;
  root?: NodeOverride;
  inner?: NodeOverride;
  [passthrough: `data-${string}` | `aria-${string}`]: unknown;
}

/** An 8 px glowing dot with a smaller dot inside it. */
export function PlasmicGlowingCircle(props: PlasmicGlowingCircleProps) {
  const className = clsx(PROJECT_CSS, sty.root, variantClasses(sty, { color: props.color }), props.className);
  return renderNode(
    "div",
    { ...passthrough(props as Record<string, unknown>), onClick: props.onClick, className, style: props.style, "data-plasmic-root": "" },
    props.root,
    renderNode("div", { className: sty.inner }, props.inner),
  );
}
