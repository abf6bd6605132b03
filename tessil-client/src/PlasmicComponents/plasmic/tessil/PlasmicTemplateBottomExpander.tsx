import type { CSSProperties } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, passthrough, renderNode, variantClasses, type NodeOverride, type Toggle } from "../runtime";
import { ArrowsArrowsVerticalIcon } from "./icons/PlasmicIcon__ArrowsArrowsVertical";
import sty from "./PlasmicTemplateBottomExpander.module.css";

export interface PlasmicTemplateBottomExpanderProps {
  /** Nothing is drawn for snippets. */
  mode?: "template" | "snippet";
  isExpanded?: Toggle<"isExpanded">;
  className?: string;
  style?: CSSProperties;
  root?: NodeOverride;
  button?: NodeOverride;
  icon?: NodeOverride;
  [passthrough: `data-${string}` | `aria-${string}` | `on${string}`]: unknown;
}

/** A dark gradient over the bottom of a template's picture with the expand arrows at its right. */
export function PlasmicTemplateBottomExpander(props: PlasmicTemplateBottomExpanderProps) {
  if (props.mode === "snippet") return null;
  const className = clsx(PROJECT_CSS, sty.root, variantClasses(sty, { isExpanded: props.isExpanded }), props.className);
  return renderNode(
    "div",
    { ...passthrough(props as Record<string, unknown>), className, style: props.style, "data-plasmic-root": "" },
    props.root,
    renderNode("button", { className: sty.button, type: "button", "aria-label": "Expand image" }, props.button, renderNode(ArrowsArrowsVerticalIcon, { className: sty.icon }, props.icon)),
  );
}
