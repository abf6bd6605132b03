import type { CSSProperties, ReactNode } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, passthrough, renderNode, slot, type NodeOverride } from "../runtime";
import sty from "./PlasmicDashboardOverview.module.css";

export interface PlasmicDashboardOverviewProps {
  recentMaps?: ReactNode;
  recentFolders?: ReactNode;
  className?: string;
  style?: CSSProperties;
  root?: NodeOverride;
  [passthrough: `data-${string}` | `aria-${string}`]: unknown;
}

/** The overview page's body: recently accessed maps, then folders. */
export function PlasmicDashboardOverview(props: PlasmicDashboardOverviewProps) {
  const className = clsx(PROJECT_CSS, sty.root, props.className);
  return renderNode(
    "section",
    { ...passthrough(props as Record<string, unknown>), className, style: props.style, "data-plasmic-root": "" },
    props.root,
    <>
      <h2 className={sty.heading}>Recently accessed</h2>
      <div className={sty.grid} data-testid="recent-maps">
        {slot(props.recentMaps, null)}
      </div>
      <div className={sty.grid} data-testid="recent-folders">
        {slot(props.recentFolders, null)}
      </div>
    </>,
  );
}
