import type { CSSProperties, MouseEvent, ReactNode } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, passthrough, renderNode, slot, variantClasses, type NodeOverride } from "../runtime";
import { PlasmicFancyButton } from "./PlasmicFancyButton";
import { PlasmicSidebarButton } from "./PlasmicSidebarButton";
import { SidebarFolderSvgIcon, SidebarOverviewSvgIcon } from "./icons/PlasmicIcon__DashboardGlyphs";
import sty from "./PlasmicSidebar.module.css";

type Click = { onClick?: (event: MouseEvent<HTMLButtonElement>) => void };

export interface PlasmicSidebarProps {
  size?: "big" | "medium" | "small";
  /** Which of the overview and folders entries is the page shown. */
  active?: "overview" | "folders";
  quickAccess?: ReactNode;
  className?: string;
  style?: CSSProperties;
  root?: NodeOverride;
  overviewButton?: NodeOverride & Click;
  foldersButton?: NodeOverride & Click;
  settingsButton?: NodeOverride & Click;
  folderSearchButton?: NodeOverride & Click;
  [passthrough: `data-${string}` | `aria-${string}`]: unknown;
}

/** The left sidebar: overview, folders and settings, the quick-access panel and the folder search. */
export function PlasmicSidebar(props: PlasmicSidebarProps) {
  const className = clsx(PROJECT_CSS, sty.root, variantClasses(sty, { size: props.size }), props.className);
  return renderNode(
    "nav",
    { "aria-label": "Dashboard", ...passthrough(props as Record<string, unknown>), className, style: props.style, "data-plasmic-root": "" },
    props.root,
    <>
      <div className={sty.nav}>
        {renderNode(PlasmicSidebarButton, { icon: <SidebarOverviewSvgIcon />, children: "Overview", isActive: props.active === "overview" }, props.overviewButton)}
        {renderNode(PlasmicSidebarButton, { icon: <SidebarFolderSvgIcon />, children: "Folders", isActive: props.active === "folders" }, props.foldersButton)}
        {renderNode(PlasmicSidebarButton, {}, props.settingsButton)}
      </div>
      <div className={sty.quickAccess}>{slot(props.quickAccess, null)}</div>
      <div className={sty.folderSearch}>{renderNode(PlasmicFancyButton, { type: "searchFolders", size: props.size }, props.folderSearchButton)}</div>
    </>,
  );
}
