import { Suspense } from "react";
import { Outlet } from "react-router";
import { StartupSplashScreen } from "../../components/StartupFeedback/StartupSplashScreen";

/** The dashboard's frame around its pages; the full splash stands in while a part suspends. */
export function DashboardLayoutV3() {
  return (
    <Suspense fallback={<StartupSplashScreen />}>
      <div data-testid="dashboard-layout" className="h-full w-full">
        <Outlet />
      </div>
    </Suspense>
  );
}
