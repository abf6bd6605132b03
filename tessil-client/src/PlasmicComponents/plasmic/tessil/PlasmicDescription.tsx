import type { CSSProperties, ReactNode } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, passthrough, renderNode, slot, type NodeOverride } from "../runtime";
import sty from "./PlasmicDescription.module.css";

export interface PlasmicDescriptionProps {
  children?: ReactNode;
  id?: string;
  className?: string;
  style?: CSSProperties;
  root?: NodeOverride;
  [passthrough: `data-${string}` | `aria-${string}`]: unknown;
}

export function PlasmicDescription(props: PlasmicDescriptionProps) {
  return renderNode(
    "div",
    {
      ...passthrough(props as Record<string, unknown>),
      className: clsx(PROJECT_CSS, sty.root, props.className),
      style: props.style,
      "data-plasmic-root": "",
    },
    props.root,
    slot(props.children, "Description…"),
  );
}
