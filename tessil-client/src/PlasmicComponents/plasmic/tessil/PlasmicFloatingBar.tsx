import type { CSSProperties, ReactNode, Ref } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, passthrough, renderNode, variantClasses, type NodeOverride, type Toggle } from "../runtime";
import sty from "./PlasmicFloatingBar.module.css";

export interface PlasmicFloatingBarProps {
  backgroundStyle?: "greyTransparent" | "dark" | "darkBrownish" | "darker";
  /** Corner radius in pixels. */
  cornerRadius?: "_12" | "_20" | "_32";
  /** Side spacing in pixels. */
  padding?: "_11" | "_22" | "_33";
  /** Lets content stand out of the bar. */
  overflowShow?: Toggle<"overflowShow">;
  children?: ReactNode;
  className?: string;
  style?: CSSProperties;
  ref?: Ref<HTMLDivElement>;
  root?: NodeOverride;
  [passthrough: `data-${string}` | `aria-${string}`]: unknown;
}

/** The rounded bar that carries the action bar and the sequence bar. */
export function PlasmicFloatingBar(props: PlasmicFloatingBarProps) {
  const className = clsx(
    PROJECT_CSS,
    sty.root,
    variantClasses(sty, { backgroundStyle: props.backgroundStyle, cornerRadius: props.cornerRadius, padding: props.padding, overflowShow: props.overflowShow }),
    props.className,
  );
  return renderNode("div", { ...passthrough(props as Record<string, unknown>), ref: props.ref, className, style: props.style, "data-plasmic-root": "" }, props.root, props.children);
}
