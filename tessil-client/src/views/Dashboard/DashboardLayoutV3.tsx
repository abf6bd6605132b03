import { Suspense, useEffect, useState } from "react";
import { Outlet } from "react-router";
import { StartupSplashScreen } from "../../components/StartupFeedback/StartupSplashScreen";
import { DashboardHeader } from "./DashboardHeader";
import { SideBarRenderer } from "./SideBarRenderer";
import { useClickOutsideLargeItem } from "./selection/useClickOutsideLargeItem";
import sty from "./DashboardLayoutV3.module.css";

/** At or below this inner height (px) the window has no room for the sidebar. */
export const SIDEBAR_MIN_WINDOW_HEIGHT = 480;

function useRoomForSidebar(): boolean {
  const [room, setRoom] = useState(() => window.innerHeight > SIDEBAR_MIN_WINDOW_HEIGHT);
  useEffect(() => {
    const onResize = () => setRoom(window.innerHeight > SIDEBAR_MIN_WINDOW_HEIGHT);
    onResize();
    window.addEventListener("resize", onResize);
    return () => window.removeEventListener("resize", onResize);
  }, []);
  return room;
}

/** The dashboard's frame around its pages; the full splash stands in while a part suspends. */
export function DashboardLayoutV3() {
  const sidebar = useRoomForSidebar();
  useClickOutsideLargeItem();
  return (
    <Suspense fallback={<StartupSplashScreen />}>
      <div data-testid="dashboard-layout" className={sty.screen}>
        <div className={sty.column}>
          <DashboardHeader />
          <div className={sty.row}>
            {sidebar && <SideBarRenderer side="left" />}
            <Outlet />
          </div>
        </div>
        <div className={sty.grain} aria-hidden data-testid="grain-overlay" />
      </div>
    </Suspense>
  );
}
