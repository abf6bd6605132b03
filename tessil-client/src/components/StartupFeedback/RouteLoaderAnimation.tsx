import { StartupSplashScreenMini } from "./SplashScreen";

/** Shown before the page while the router loads the next route's data. */
export function RouteLoaderAnimation() {
  return (
    <div className="h-full w-full" data-testid="route-loader">
      <StartupSplashScreenMini />
    </div>
  );
}
