import type { CSSProperties, ReactNode, Ref } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, passthrough, renderNode, slot, variantClasses, type NodeOverride, type Toggle } from "../runtime";
import sty from "./PlasmicSelect__Option.module.css";

export interface PlasmicSelect__OptionProps {
  isSelected?: Toggle<"isSelected">;
  isHighlighted?: Toggle<"isHighlighted">;
  isDisabled?: Toggle<"isDisabled">;
  children?: ReactNode;
  value?: string;
  textValue?: string;
  className?: string;
  style?: CSSProperties;
  ref?: Ref<HTMLLIElement>;
  root?: NodeOverride;
  labelContainer?: NodeOverride;
  [passthrough: `data-${string}` | `aria-${string}` | `on${string}`]: unknown;
}

export function PlasmicSelect__Option(props: PlasmicSelect__OptionProps) {
  const className = clsx(
    PROJECT_CSS,
    sty.root,
    variantClasses(sty, { isSelected: props.isSelected, isHighlighted: props.isHighlighted, isDisabled: props.isDisabled }),
    props.className,
  );
  return renderNode(
    "li",
    { ...passthrough(props as Record<string, unknown>), ref: props.ref, className, style: props.style, "data-plasmic-root": "" },
    props.root,
    renderNode("div", { className: sty.labelContainer }, props.labelContainer, slot(props.children, "Option")),
  );
}
/** Marks the component as an option when a select reads its children. */
PlasmicSelect__Option.selectRole = "option" as const;
