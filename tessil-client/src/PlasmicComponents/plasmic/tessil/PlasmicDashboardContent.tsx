import type { CSSProperties, ReactNode } from "react";
import { clsx } from "clsx";
import { PROJECT_CSS, passthrough, renderNode, slot, variantClasses, type NodeOverride, type Toggle } from "../runtime";
import sty from "./PlasmicDashboardContent.module.css";

export interface PlasmicDashboardContentProps {
  noMapsAndFolders?: Toggle<"noMapsAndFolders">;
  hideMapAndFolderCreationButtons?: Toggle<"hideMapAndFolderCreationButtons">;
  breadcrumbs?: ReactNode;
  mapCreation?: ReactNode;
  folderCreation?: ReactNode;
  layoutSwitch?: ReactNode;
  folders?: ReactNode;
  maps?: ReactNode;
  className?: string;
  style?: CSSProperties;
  root?: NodeOverride;
  [passthrough: `data-${string}` | `aria-${string}`]: unknown;
}

/** The folder page's body: breadcrumbs, creation controls and layout switch, then the folder and map grids. */
export function PlasmicDashboardContent(props: PlasmicDashboardContentProps) {
  const variants = { noMapsAndFolders: props.noMapsAndFolders, hideMapAndFolderCreationButtons: props.hideMapAndFolderCreationButtons };
  const className = clsx(PROJECT_CSS, sty.root, variantClasses(sty, variants), props.className);
  return renderNode(
    "section",
    { ...passthrough(props as Record<string, unknown>), className, style: props.style, "data-plasmic-root": "" },
    props.root,
    <>
      {slot(props.breadcrumbs, null)}
      <div className={sty.topRow}>
        <div className={sty.creation}>
          {slot(props.mapCreation, null)}
          {slot(props.folderCreation, null)}
        </div>
        <div className={sty.layoutSwitch}>{slot(props.layoutSwitch, null)}</div>
      </div>
      <div className={sty.grid} data-testid="folder-grid">
        {slot(props.folders, null)}
      </div>
      <div className={sty.grid} data-testid="map-grid">
        {slot(props.maps, null)}
      </div>
      <p className={sty.empty}>No maps or Folders, use the buttons above</p>
    </>,
  );
}
