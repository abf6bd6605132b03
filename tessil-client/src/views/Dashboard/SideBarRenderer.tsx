import { useState } from "react";
import { useLocation, useNavigate } from "react-router";
import { QuickAccess } from "../../components/quickAccess/QuickAccess";
import { QuickAccessItems } from "../../components/quickAccess/QuickAccessItems";
import { QuickAccessTopSection } from "../../components/quickAccess/QuickAccessTopSection";
import { useQuickAccessData } from "../../components/quickAccess/useQuickAccessData";
import { PlasmicSidebar } from "../../PlasmicComponents/plasmic/tessil/PlasmicSidebar";
import { toggleMapFolderSearchView, toggleQuickAccessModal } from "../../stores/dashboardStore";
import { useResizableSidebar } from "../../utils/hooks/useSidebarResize";
import { AccountSettingsDialog } from "./AccountSettingsDialog";

export const SIDEBAR_WIDTH = { initialWidth: 262, minWidth: 220, maxWidth: 380, edgeThreshold: 20 } as const;

/** The dashboard's resizable sidebar (on the left): pages, settings, quick access and folder search. */
export function SideBarRenderer({ side }: { side: "left" }) {
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const [settingsOpen, setSettingsOpen] = useState(false);
  const { sidebarWidth, sidebarRef, handleMouseDown, handleMouseMove, handleMouseLeave } = useResizableSidebar(SIDEBAR_WIDTH);
  const quickAccess = useQuickAccessData();
  return (
    <aside
      ref={sidebarRef}
      data-testid="dashboard-sidebar"
      data-side={side}
      style={{ width: sidebarWidth, flexShrink: 0, position: "sticky", top: 0, height: "100%" }}
      onMouseDown={handleMouseDown}
      onMouseMove={handleMouseMove}
      onMouseLeave={handleMouseLeave}
    >
      <PlasmicSidebar
        size="big"
        active={pathname === "/dashboard/overview" ? "overview" : "folders"}
        overviewButton={{ onClick: () => void navigate("/dashboard/overview") }}
        foldersButton={{ onClick: () => void navigate("/dashboard") }}
        settingsButton={{ onClick: () => setSettingsOpen(true) }}
        folderSearchButton={{ onClick: toggleMapFolderSearchView }}
        quickAccess={
          <QuickAccess
            topSection={<QuickAccessTopSection />}
            folderItems={<QuickAccessItems kind="folders" items={quickAccess.folders} onSelect={quickAccess.handleSelection} loading={quickAccess.isLoading} />}
            mapItems={<QuickAccessItems kind="maps" items={quickAccess.maps} onSelect={quickAccess.handleSelection} loading={quickAccess.isLoading} />}
            isFolderSectionEmpty={quickAccess.folders.length === 0}
            isMapSectionEmpty={quickAccess.maps.length === 0}
            quickAccessModalShortcut={{ onClick: toggleQuickAccessModal }}
          />
        }
      />
      <AccountSettingsDialog open={settingsOpen} onOpenChange={setSettingsOpen} />
    </aside>
  );
}
