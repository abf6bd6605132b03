import { isUserLoggedIn } from "quillo-common-components";
import { useLayoutEffect, useState } from "react";
import { Outlet } from "react-router";
import { useLargeItemsSyncing } from "../hooks/dashboard/useLargeItemsSyncing";
import { useLogout } from "../hooks/useLogout";
import { startShortcutConfig } from "./startup";

function SignedIn() {
  useLargeItemsSyncing();
  return <Outlet />;
}

/**
 * The guard of the signed-in routes: checked once per mount. A session that ends later is
 * met by the web-service client's reaction to an answer 401.
 */
export function RootProtectRoute() {
  const [ready, setReady] = useState(false);
  const logout = useLogout();
  useLayoutEffect(() => {
    if (isUserLoggedIn()) setReady(true);
    else void logout();
    startShortcutConfig();
    // Once per mount: the guard does not follow later changes of the session.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  return ready ? <SignedIn /> : null;
}
