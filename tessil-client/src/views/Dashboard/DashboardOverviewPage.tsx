import { useLoaderData } from "react-router";
import type { LoaderResponse } from "../../app/loaders/folderLoader";
import { PlasmicDashboardOverview } from "../../PlasmicComponents/plasmic/tessil/PlasmicDashboardOverview";
import { LargeItemComplexRenderer } from "./LargeItem/LargeItemComplexRenderer";
import { useDashboardSelection } from "./selection/useDashboardSelection";
import sty from "./dashboardPages.module.css";

const EMPTY: never[] = [];

/** The overview page: the recently accessed maps, then the recent folders with the root pseudo-folder first. */
export function DashboardOverviewPage() {
  const { maps = EMPTY, folders = EMPTY } = useLoaderData<LoaderResponse>();
  const { handleItemSelection } = useDashboardSelection(folders, maps);
  return (
    <main data-testid="dashboard-overview" className={`${sty.page} ${sty.overview} ${sty.fadeIn}`}>
      <PlasmicDashboardOverview
        recentMaps={<LargeItemComplexRenderer items={maps} itemType="map" onItemSelect={handleItemSelection} />}
        recentFolders={<LargeItemComplexRenderer items={folders} itemType="folder" onItemSelect={handleItemSelection} />}
      />
    </main>
  );
}
