import type { CSSProperties, MouseEvent, ReactNode } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, passthrough, renderNode, slot, variantClasses, type NodeOverride, type Toggle } from "../runtime";
import { SidebarSettingsSvgIcon } from "./icons/PlasmicIcon__DashboardGlyphs";
import sty from "./PlasmicSidebarButton.module.css";

export interface PlasmicSidebarButtonProps {
  isActive?: Toggle<"isActive">;
  icon?: ReactNode;
  children?: ReactNode;
  onClick?: (event: MouseEvent<HTMLButtonElement>) => void;
  className?: string;
  style?: CSSProperties;
  root?: NodeOverride;
  [passthrough: `data-${string}` | `aria-${string}`]: unknown;
}

/** One entry of the sidebar: an icon and a label. */
export function PlasmicSidebarButton(props: PlasmicSidebarButtonProps) {
  const className = clsx(PROJECT_CSS, sty.root, variantClasses(sty, { isActive: props.isActive }), props.className);
  return renderNode(
    "button",
    { ...passthrough(props as Record<string, unknown>), type: "button", onClick: props.onClick, className, style: props.style, "data-plasmic-root": "" },
    props.root,
    <>
      <span className={sty.icon}>{slot(props.icon, <SidebarSettingsSvgIcon />)}</span>
      <span className={sty.label}>{slot(props.children, "Settings")}</span>
    </>,
  );
}
