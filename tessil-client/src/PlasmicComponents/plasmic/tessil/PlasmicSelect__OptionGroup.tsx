import type { CSSProperties, ReactNode } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, passthrough, renderNode, slot, variantClasses, type NodeOverride, type Toggle } from "../runtime";
import { PlasmicSelect__Option } from "./PlasmicSelect__Option";
import sty from "./PlasmicSelect__OptionGroup.module.css";

export interface PlasmicSelect__OptionGroupProps {
  noTitle?: Toggle<"noTitle">;
  isFirst?: Toggle<"isFirst">;
  title?: ReactNode;
  children?: ReactNode;
  className?: string;
  style?: CSSProperties;
  root?: NodeOverride;
  separator?: NodeOverride;
  titleContainer?: NodeOverride;
  optionsContainer?: NodeOverride;
  [passthrough: `data-${string}` | `aria-${string}`]: unknown;
}

const defaultOptions = (
  <>
    <PlasmicSelect__Option value="option1" />
    <PlasmicSelect__Option value="option2" />
  </>
);

export function PlasmicSelect__OptionGroup(props: PlasmicSelect__OptionGroupProps) {
  const className = clsx(
    PROJECT_CSS,
    sty.root,
    variantClasses(sty, { noTitle: props.noTitle, isFirst: props.isFirst }),
    props.className,
  );
  return renderNode(
    "li",
    { ...passthrough(props as Record<string, unknown>), className, style: props.style, role: "presentation", "data-plasmic-root": "" },
    props.root,
    <>
      {renderNode("div", { className: sty.separator, role: "separator" }, props.separator)}
      {renderNode("div", { className: sty.titleContainer, role: "presentation" }, props.titleContainer, slot(props.title, "Group Name"))}
      {renderNode("ul", { className: sty.optionsContainer, role: "group" }, props.optionsContainer, slot(props.children, defaultOptions))}
    </>,
  );
}
/** Marks the component as a group when a select reads its children. */
PlasmicSelect__OptionGroup.selectRole = "group" as const;
