import { logout } from "quillo-common-components";

/** Signs out: the session is removed, the other windows close and this one shows the entry page. */
export function useLogout() {
  return async () => {
    await logout();
  };
}
