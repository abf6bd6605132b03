import type { CSSProperties, ReactNode } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, passthrough, renderNode, slot, variantClasses, type NodeOverride } from "../runtime";
import sty from "./PlasmicLabel.module.css";

export interface PlasmicLabelProps {
  size?: "sm" | "lg";
  requirementIndicator?: "optional" | "required";
  children?: ReactNode;
  htmlFor?: string;
  id?: string;
  className?: string;
  style?: CSSProperties;
  root?: NodeOverride;
  text?: NodeOverride;
  required?: NodeOverride;
  optional?: NodeOverride;
  [passthrough: `data-${string}` | `aria-${string}` | `on${string}`]: unknown;
}

export function PlasmicLabel(props: PlasmicLabelProps) {
  const className = clsx(PROJECT_CSS, sty.root, variantClasses(sty, { size: props.size }), props.className);
  const indicator = props.requirementIndicator;
  return renderNode(
    "label",
    { ...passthrough(props as Record<string, unknown>), htmlFor: props.htmlFor, className, style: props.style, "data-plasmic-root": "" },
    props.root,
    <>
      {renderNode("span", { className: sty.text }, props.text, slot(props.children, "Label"))}
      {indicator === "required" && renderNode("span", { className: sty.required, "aria-hidden": true }, props.required, "*")}
      {indicator === "optional" && renderNode("span", { className: sty.optional }, props.optional, "(optional)")}
    </>,
  );
}
