import type { CSSProperties, ReactNode, Ref } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, passthrough, renderNode, variantClasses, type NodeOverride } from "../runtime";
import sty from "./PlasmicSelect__Overlay.module.css";

export interface PlasmicSelect__OverlayProps {
  relativePlacement?: "top" | "bottom" | "left" | "right";
  children?: ReactNode;
  className?: string;
  style?: CSSProperties;
  ref?: Ref<HTMLDivElement>;
  root?: NodeOverride;
  [passthrough: `data-${string}` | `aria-${string}`]: unknown;
}

export function PlasmicSelect__Overlay(props: PlasmicSelect__OverlayProps) {
  const className = clsx(
    PROJECT_CSS,
    sty.root,
    variantClasses(sty, { relativePlacement: props.relativePlacement }),
    props.className,
  );
  return renderNode(
    "div",
    { ...passthrough(props as Record<string, unknown>), ref: props.ref, className, style: props.style, "data-plasmic-root": "" },
    props.root,
    props.children,
  );
}
