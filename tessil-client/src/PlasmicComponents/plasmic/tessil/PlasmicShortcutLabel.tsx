import type { CSSProperties, ReactNode, Ref } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, passthrough, renderNode, slot, variantClasses, type NodeOverride, type Toggle } from "../runtime";
import sty from "./PlasmicShortcutLabel.module.css";

export interface PlasmicShortcutLabelProps {
  withBorder?: Toggle<"withBorder">;
  children?: ReactNode;
  className?: string;
  style?: CSSProperties;
  ref?: Ref<HTMLDivElement>;
  root?: NodeOverride;
  [passthrough: `data-${string}` | `aria-${string}` | `on${string}`]: unknown;
}

export function PlasmicShortcutLabel(props: PlasmicShortcutLabelProps) {
  const className = clsx(PROJECT_CSS, sty.root, variantClasses(sty, { withBorder: props.withBorder }), props.className);
  return renderNode(
    "div",
    { ...passthrough(props as Record<string, unknown>), ref: props.ref, className, style: props.style, "data-plasmic-root": "" },
    props.root,
    slot(props.children, "cmd + shift + A"),
  );
}
