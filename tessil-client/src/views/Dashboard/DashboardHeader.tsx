import { PlasmicDashboardHeader } from "../../PlasmicComponents/plasmic/tessil/PlasmicDashboardHeader";
import { toggleMapTextSearchModal } from "../../stores/dashboardStore";
import { accountViews } from "./accountViews";
import { useAccountViewItems } from "./accountViewItems";

/** The dashboard's top bar. */
export function DashboardHeader() {
  const viewItems = useAccountViewItems();
  const { AvatarMenu } = accountViews;
  return (
    <PlasmicDashboardHeader
      data-testid="dashboard-header"
      searchBar={{ onClick: toggleMapTextSearchModal }}
      avatar={
        // The avatar menu's clicks are its own: they never reach the header.
        <div data-testid="avatar-area" onClick={(event) => event.stopPropagation()}>
          <AvatarMenu viewItems={viewItems} />
        </div>
      }
    />
  );
}
