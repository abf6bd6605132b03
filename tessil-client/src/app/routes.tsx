import type { ComponentType } from "react";
import { redirect, type LoaderFunctionArgs, type RouteObject } from "react-router";
import { StartupSplashScreen } from "../components/StartupFeedback/StartupSplashScreen";
import { folderLoader } from "./loaders/folderLoader";
import { loadMap, MAP_ROUTE_ID } from "./loaders/loadMap";
import { overviewLoaders } from "./loaders/overviewLoaders";
import { Root } from "./Root";
import { RootProtectRoute } from "./RootProtectRoute";

/**
 * The host's main window opens on its page document, "/index.html": that path starts the app
 * as the root does.
 */
const PAGE_DOCUMENT = "/index.html";

/**
 * The root path alone (or the page document's) goes to the dashboard, whatever its query;
 * "/dashboard/" does not.
 */
export function rootRedirect({ request }: LoaderFunctionArgs) {
  const { pathname } = new URL(request.url);
  return pathname === "/" || pathname === PAGE_DOCUMENT ? redirect("/dashboard") : null;
}

const FORGOT_PASSWORD = "/desktop-entry?mode=forgotPassword";

/**
 * Old addresses keep working without their old pages, which would need an account context no
 * provider of this tree supplies: each leads to the screen that does the job now.
 */
export const LEGACY_REDIRECTS = {
  "/welcome": "/dashboard",
  "/help": "/dashboard",
  "/signup/verify": "/desktop-entry",
  "/signup/user": "/desktop-entry",
  "/signin/otp": "/desktop-entry",
  "/signin/social": "/desktop-entry",
  "/magic": "/desktop-entry",
  "/forgotpassword": FORGOT_PASSWORD,
  "/resetpassword": FORGOT_PASSWORD,
  "/forgot-password": FORGOT_PASSWORD,
  "/signin/impersonate": "/desktop-entry",
  "/desktop-entry/reset-password": FORGOT_PASSWORD,
} as const satisfies Record<string, string>;

/**
 * Each screen's code loads when its route is first matched, so the splash and entry windows
 * fetch and parse only their own code. The router waits for the module (in parallel with the
 * route's loader) before it renders, so no fallback shows in between.
 */
const screen =
  <M,>(load: () => Promise<M>, pick: (module: M) => ComponentType) =>
  async () => ({ Component: pick(await load()) });

const legacy = (path: keyof typeof LEGACY_REDIRECTS): RouteObject => ({ path, loader: () => redirect(LEGACY_REDIRECTS[path]) });

export const routeTable: RouteObject[] = [
  // The splash window's page: outside the root layout, so it starts no provider and sends no
  // start-up report (the main window's report is the one the host waits for).
  { path: "/splash.html", element: <StartupSplashScreen /> },
  {
    path: "/",
    loader: rootRedirect,
    element: <Root />,
    children: [
      // Matched only so that the root's redirect runs for it.
      { path: PAGE_DOCUMENT },
      {
        element: <RootProtectRoute />,
        children: [
          {
            lazy: screen(() => import("../views/Dashboard/DashboardLayoutV3"), (m) => m.DashboardLayoutV3),
            children: [
              { path: "/dashboard", loader: folderLoader, lazy: screen(() => import("../views/Dashboard/FoldersView"), (m) => m.FoldersView) },
              { path: "/dashboard/overview", loader: overviewLoaders, lazy: screen(() => import("../views/Dashboard/DashboardOverviewPage"), (m) => m.DashboardOverviewPage) },
              { path: "/dashboard/folder/:folderId", loader: folderLoader, lazy: screen(() => import("../views/Dashboard/FoldersView"), (m) => m.FoldersView) },
              legacy("/welcome"),
              legacy("/help"),
            ],
          },
          {
            path: "/map",
            children: [
              {
                id: MAP_ROUTE_ID,
                path: "/map/:mapId",
                loader: loadMap,
                lazy: async () => {
                  const [{ ConnectionProvider }, { MapView }] = await Promise.all([
                    import("../CoreComponents/Connections/ConnectionProvider"),
                    import("../views/MapView/MapView"),
                  ]);
                  return {
                    element: (
                      <ConnectionProvider>
                        <MapView />
                      </ConnectionProvider>
                    ),
                  };
                },
              },
            ],
          },
        ],
      },
      {
        children: [
          legacy("/signup/verify"),
          legacy("/signup/user"),
          legacy("/signin/otp"),
          legacy("/signin/social"),
          legacy("/magic"),
          legacy("/forgotpassword"),
          legacy("/resetpassword"),
          legacy("/forgot-password"),
          legacy("/signin/impersonate"),
          { path: "/desktop-entry", lazy: screen(() => import("../views/DesktopEntry/DesktopEntry"), (m) => m.DesktopEntry) },
          legacy("/desktop-entry/reset-password"),
          { path: "/desktop-entry/magic-link", lazy: screen(() => import("../views/DesktopEntry/DesktopEntry"), (m) => m.DesktopEntryMagicLink) },
        ],
      },
    ],
  },
];
