import type { CSSProperties, Ref } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, isOn, passthrough, renderNode, variantClasses, type NodeOverride, type Toggle } from "../runtime";
import { ChevronRightSvgIcon } from "./icons/PlasmicIcon__ChevronRightSvg";
import { SystemInfoCircle2Icon } from "./icons/PlasmicIcon__SystemInfoCircle2";
import sty from "./PlasmicInfoButton.module.css";

export interface PlasmicInfoButtonProps {
  /** A chevron to the right instead of the info circle. */
  isExpandable?: Toggle<"isExpandable">;
  className?: string;
  style?: CSSProperties;
  ref?: Ref<HTMLDivElement>;
  root?: NodeOverride;
  [passthrough: `data-${string}` | `aria-${string}`]: unknown;
}

/** A box holding one glyph: the info circle, or a chevron when expandable. */
export function PlasmicInfoButton(props: PlasmicInfoButtonProps) {
  const className = clsx(PROJECT_CSS, sty.root, variantClasses(sty, { isExpandable: props.isExpandable }), props.className);
  const Glyph = isOn("isExpandable", props.isExpandable) ? ChevronRightSvgIcon : SystemInfoCircle2Icon;
  return renderNode(
    "div",
    { ...passthrough(props as Record<string, unknown>), ref: props.ref, className, style: props.style, "data-plasmic-root": "" },
    props.root,
    <Glyph className={sty.glyph} />,
  );
}
