import { useEffect, type ReactNode } from "react";
import { LayoutToggle } from "quillo-common-components";
import { PlasmicDashboardContent } from "../../PlasmicComponents/plasmic/tessil/PlasmicDashboardContent";
import { generalStore } from "../../stores/generalStore";
import type { FolderTree } from "../../stores/types";
import { getMostFrequentIcons } from "../../utils/folderTree";
import { useFlag } from "../../utils/featureFlags/featureFlags";
import { Breadcrumbs } from "./Breadcrumbs";
import { useInlineCreation } from "./creation/useInlineCreation";
import sty from "./dashboardPages.module.css";

export interface DashboardContentProps {
  folderGrid: ReactNode;
  mapGrid: ReactNode;
  noMapsAndFolders: boolean;
  hideCreation: boolean;
  /** The whole folder tree, for the breadcrumbs. */
  tree: FolderTree | undefined;
  /** The content shown: a tree whose root holds the shown folders and maps. */
  content: FolderTree | undefined;
  /** The folder shown, where the creation controls create; null at the root. */
  folderId?: string | null;
}

const sameList = (a: readonly string[], b: readonly string[]) => a.length === b.length && a.every((value, i) => value === b[i]);

/** The folder page's body; it keeps the frequently used icons to the content shown. */
export function DashboardContent({ tree, folderGrid, mapGrid, noMapsAndFolders, hideCreation, content, folderId = null }: DashboardContentProps) {
  const creation = useInlineCreation(folderId, content);
  const layoutToggle = useFlag("layoutToggleButton");
  useEffect(() => {
    const icons = getMostFrequentIcons(content);
    // Written only when it differs, so readers of the icons do not re-render for nothing.
    if (!sameList(icons, generalStore.frequentlUsedIcons)) generalStore.frequentlUsedIcons = icons;
  }, [content]);
  return (
    <PlasmicDashboardContent
      data-testid="dashboard-content"
      className={sty.fadeIn}
      noMapsAndFolders={noMapsAndFolders}
      hideMapAndFolderCreationButtons={hideCreation}
      breadcrumbs={<Breadcrumbs tree={tree} />}
      mapCreation={creation.map}
      folderCreation={creation.folder}
      layoutSwitch={layoutToggle ? <LayoutToggle color="green" /> : null}
      folders={folderGrid}
      maps={mapGrid}
    />
  );
}
