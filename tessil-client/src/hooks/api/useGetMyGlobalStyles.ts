/** The user's themes and global style shortcuts, read once per page while someone is signed in. */
import { isUserLoggedIn } from "quillo-common-components";
import { QUERYKEYS } from "../../api/queryKeys";
import type { GlobalStyleShortcutsResponseProps } from "../../CoreComponents/Hotkeys/themeHotkeys";
import { useGet } from "./useGet";

export function useGetMyGlobalStyles() {
  // Never stale and not read again on mount: the writes of the style settings update the cache.
  return useGet<GlobalStyleShortcutsResponseProps>([QUERYKEYS.STYLE], "/api/user/globalStyle", {
    staleTime: Infinity,
    refetchOnMount: false,
    enabled: isUserLoggedIn(),
  });
}
